// tolkoran-ocr: reads text from pictures for the desktop program, which
// starts it on first use and keeps it running, so that Tesseract and its
// language data are loaded once and never on the program's start path.
// Requests come on standard input and answers go to standard output (see
// ocrwire.h); Tesseract's own messages go to standard error.
#include "ocr/ocrwire.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {
using tolkoran::ocr::Answer;
using tolkoran::ocr::Status;

bool ReadExactly(std::string& into, std::size_t count) {
    into.resize(count);
    return count == 0 || std::fread(into.data(), 1, count, stdin) == count;
}

// Reads a length-prefixed part. A part above `limit` is read and thrown
// away, so the next request is still found; `tooLong` then says so.
bool ReadPart(std::string& into, std::uint32_t limit, bool* tooLong) {
    std::string prefix;
    if (!ReadExactly(prefix, 4))
        return false;
    const std::uint32_t length = tolkoran::ocr::ReadLength(reinterpret_cast<const unsigned char*>(prefix.data()));
    *tooLong = length > limit;
    if (!*tooLong)
        return ReadExactly(into, length);
    into.clear();
    char chunk[65536];
    for (std::uint32_t left = length; left > 0;) {
        const std::size_t want = left < sizeof chunk ? left : sizeof chunk;
        if (std::fread(chunk, 1, want, stdin) != want)
            return false;
        left -= static_cast<std::uint32_t>(want);
    }
    return true;
}

void Send(const Answer& answer) {
    const std::string bytes = tolkoran::ocr::EncodeAnswer(answer);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Where the language data is: TESSDATA_PREFIX as Tesseract reads it, else
// Debian's folder.
std::string DataFolder() {
    const char* prefix = std::getenv("TESSDATA_PREFIX");
    std::string folder = prefix && *prefix ? prefix : TOLKORAN_TESSDATA;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

class Reader {
public:
    Answer Read(const std::string& language, const std::string& png) {
        if (!tolkoran::ocr::IsLanguageName(language))
            return {Status::Error, "the language name is not one Tesseract knows"};
        if (std::string problem = tolkoran::ocr::SizeProblem(png); !problem.empty())
            return {Status::Error, problem};
        tesseract::TessBaseAPI* api = Engine(language);
        if (!api)
            return m_missing;
        PixPtr pix(pixReadMem(reinterpret_cast<const l_uint8*>(png.data()), png.size()));
        if (!pix)
            return {Status::Error, "the picture is damaged and cannot be read"};
        const auto width = static_cast<std::uint32_t>(pixGetWidth(pix.get()));
        const auto height = static_cast<std::uint32_t>(pixGetHeight(pix.get()));
        PixPtr gray(pixConvertTo8(pix.get(), 0));
        if (!gray)
            return {Status::Error, "the picture's colours cannot be read"};
        // Screen text is small for Tesseract, which reads best at about 30
        // pixels a line: a picture of up to a full HD screen is read at
        // twice its size.
        constexpr std::uint64_t kScaleUpPixels = 1920ull * 1080ull;
        if (std::uint64_t{width} * height <= kScaleUpPixels)
            if (Pix* larger = pixScaleGrayLI(gray.get(), 2.0F, 2.0F))
                gray.reset(larger);
        api->SetPageSegMode(tolkoran::ocr::ChooseLayout(width, height) ==
                                    tolkoran::ocr::Layout::SingleBlock
                                ? tesseract::PSM_SINGLE_BLOCK
                                : tesseract::PSM_AUTO);
        api->SetImage(gray.get());
        // A screen's pixels have no resolution; Tesseract's default guess
        // warns on every request.
        api->SetSourceResolution(192);
        std::unique_ptr<char[]> text(api->GetUTF8Text());
        api->Clear();
        if (!text)
            return {Status::Error, "the text could not be recognised"};
        return {Status::Text, tolkoran::ocr::TidyText(text.get())};
    }

    void Load(const std::string& language) { Engine(language); }

private:
    // The engine for `language`, loaded once and kept; null when its data
    // is missing or cannot be read (m_missing then says which).
    tesseract::TessBaseAPI* Engine(const std::string& language) {
        if (auto found = m_engines.find(language); found != m_engines.end())
            return found->second.get();
        const std::string folder = DataFolder();
        for (std::size_t start = 0; start <= language.size();) {
            std::size_t end = language.find('+', start);
            if (end == std::string::npos)
                end = language.size();
            const std::string part = language.substr(start, end - start);
            struct stat info {};
            if (stat((folder + part + ".traineddata").c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                m_missing = {Status::MissingLanguage, tolkoran::ocr::DebianPackage(part)};
                return nullptr;
            }
            start = end + 1;
        }
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(folder.c_str(), language.c_str(), tesseract::OEM_DEFAULT) != 0) {
            m_missing = {Status::Error, "the recognition data for " + language + " cannot be read"};
            return nullptr;
        }
        return (m_engines[language] = std::move(api)).get();
    }

    std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>> m_engines;
    Answer m_missing;
};
} // namespace

int main(int argc, char** argv) {
    Reader reader;
    // "--load LANGUAGE": the program starts the helper before it is needed;
    // the language's data is loaded while no request waits for it.
    if (argc == 3 && std::string_view(argv[1]) == "--load" && tolkoran::ocr::IsLanguageName(argv[2]))
        reader.Load(argv[2]);
    for (;;) {
        std::string language;
        std::string png;
        bool languageTooLong = false;
        bool pictureTooLong = false;
        if (!ReadPart(language, tolkoran::ocr::kMaxLanguageBytes, &languageTooLong) ||
            !ReadPart(png, tolkoran::ocr::kMaxPictureBytes, &pictureTooLong))
            return 0; // the program closed the pipe (or died mid-request)
        if (languageTooLong)
            Send({Status::Error, "the language name is not one Tesseract knows"});
        else if (pictureTooLong)
            Send({Status::Error, "the picture is too large"});
        else
            Send(reader.Read(language, png));
    }
}
