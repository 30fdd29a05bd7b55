// The service's settings file as the Translation Servers dialog writes it:
// whatever a file read from disk holds, writing its sections and reading
// them back gives the same sections, so that the dialog never changes or
// loses a server, key or hand-written section it did not touch. Only
// sections whose every value is empty ("[x]" with "key =") are left out.
//
// Input: the file's bytes.
#include "fuzz/check.h"
#include "protocol/serviceconf.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace tolkoran;

namespace {
bool SaysSomething(const ConfSection& s) {
    return !s.kind.empty() || !s.url.empty() || !s.key.empty() || !s.others.empty();
}

bool Same(const std::vector<ConfSection>& a, const std::vector<ConfSection>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].section != b[i].section || a[i].kind != b[i].kind || a[i].url != b[i].url ||
            a[i].key != b[i].key || a[i].others != b[i].others)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ConfSection> sections;
    std::string error;
    if (!ReadServiceConf(in, sections, error))
        return 0;
    sections.erase(std::remove_if(sections.begin(), sections.end(),
                                  [](const ConfSection& s) { return !SaysSomething(s); }),
                   sections.end());
    std::istringstream written(WriteServiceConf(sections));
    std::vector<ConfSection> reread;
    Check(ReadServiceConf(written, reread, error), "the written file cannot be read");
    Check(Same(sections, reread), "sections do not round-trip");
    return 0;
}
