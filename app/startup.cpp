#include "app/startup.h"

#include <cstring>

namespace tolkoran {

bool IsBackgroundStart(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--background") == 0;
}

} // namespace tolkoran
