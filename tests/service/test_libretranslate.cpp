// The service in front of LibreTranslate. LibreTranslate cannot be
// installed from Debian, so a stand-in written here answers on a loopback
// socket the way its API is documented: GET /languages, POST /translate with
// a JSON body, GET /frontend/settings with the file types it takes, POST
// /translate_file with a multipart form whose answer names the translated
// file's URL, GET /download_file/NAME, and its JSON errors with their
// statuses. Both ways of naming Chinese are served: "zh-Hans"/"zh-Hant" and
// the older "zh"/"zt".
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"
#include "testsupport.h"
#include "zipfixture.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/remote/client.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <thread>

namespace {

using namespace harness;
using nlohmann::json;

// What a multipart/form-data request holds: its fields, and its file's
// name and bytes. Read here on its own, not with the service's parser.
struct FormRequest {
    // A field sent twice keeps its last value, since ReadForm assigns by name.
    std::map<std::string, std::string> fields;
    std::string fileName, file;
    // Set by a part that carries a file name, even an empty one, so that TranslateFile can tell a
    // form without a file from a file without a name. The two get different errors.
    bool hasFile = false;
};

// Walks the body from delimiter to delimiter and sorts each part into a field or the file. A
// request that is not multipart gives an empty form, and a body that breaks off gives the parts
// read up to there; it is for TranslateFile to refuse what is missing.
FormRequest ReadForm(const std::string& headers, const std::string& body) {
    FormRequest form;
    std::smatch match;
    if (!std::regex_search(headers, match,
                           std::regex("Content-Type: multipart/form-data; boundary=([^\r]+)")))
        return form;
    // In the body each boundary is preceded by two dashes that the Content-Type header does not
    // show.
    const std::string delimiter = "--" + match[1].str();
    std::size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        const std::size_t start = at + delimiter.size();
        // Two dashes right behind a delimiter mark the closing one, with no part after it.
        if (body.compare(start, 2, "--") == 0)
            break;
        const std::size_t head = body.find("\r\n\r\n", start);
        // When no blank line was found, head is npos and this search gives npos too, so the single
        // check below covers both before any arithmetic is done with them.
        const std::size_t next = body.find("\r\n" + delimiter, head);
        if (head == std::string::npos || next == std::string::npos)
            break;
        // Kept in a variable of its own because the matches below point into it and are read after
        // the search.
        const std::string partHeaders = body.substr(start, head - start);
        // The four bytes of the blank line are skipped, and the line break before the next
        // delimiter belongs to that delimiter, not to the data. With head at 50 and the data "Hi",
        // the data starts at 54, next is 56, and the length is 56 - 50 - 4 = 2.
        const std::string data = body.substr(head + 4, next - head - 4);
        std::smatch name, file;
        std::regex_search(partHeaders, name, std::regex("name=\"([^\"]*)\""));
        // The file is recognised by its file name alone. Its form name is not checked, and it does
        // not show up among the fields.
        if (std::regex_search(partHeaders, file, std::regex("filename=\"([^\"]*)\""))) {
            form.hasFile = true;
            form.fileName = file[1].str();
            form.file = data;
        } else if (!name.empty()) {
            form.fields[name[1].str()] = data;
        }
        // Steps over the line break only, so that the position is again that of a delimiter, as
        // the start of the loop expects.
        at = next + 2;
    }
    return form;
}

// The file types the stand-in's /frontend/settings lists: all that
// LibreTranslate translates, a few, none (file translation switched off),
// or no settings at all (an older server: 404).
enum class FileTypes { All, Few, Off, NoSettings };

// The stand-in. Its "translation" is the target code, a colon and the text,
// so that a test sees what the server was asked for. Texts starting with
// "status NNN" get that status with LibreTranslate's error message for it.
// A file's translation is a new file: an HTML page with the target code in
// front, a Word document holding only the target code. A document's words
// choose a failure: "status 500", "answer not json", "answer without url",
// "url URL" (the translated file said to be at URL), "download missing",
// "download huge", "download not a document", "slow".
class LibreStandIn {
public:
    LibreStandIn(bool olderCodes, std::string key, FileTypes fileTypes = FileTypes::All)
        : older_(olderCodes), key_(std::move(key)), fileTypes_(fileTypes),
          server_([this](const ReceivedRequest& request) { return Handle(request); }) {}
    std::string url() const { return server_.url(); }
    // The JSON bodies of the /translate requests, in order, including those that were then refused
    // for their key, language or length. The result is a copy made under the lock, so a test may
    // keep it while the server goes on answering.
    std::vector<json> Translations() {
        std::lock_guard<std::mutex> lock(mutex_);
        return translations_;
    }
    // The /translate_file requests, in order.
    std::vector<FormRequest> FileRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return fileRequests_;
    }
    // The paths of the downloads asked for, and what each answered with.
    std::vector<std::string> Downloads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return downloads_;
    }
    // The bytes stored for a download path, or an empty string for a path that has none. A test
    // comparing a reply with this should first make sure that it is not empty, or that a download
    // happened.
    std::string Served(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return files_.count(path) ? files_.at(path) : std::string();
    }

private:
    std::string Hans() const { return older_ ? "zh" : "zh-Hans"; }
    std::string Hant() const { return older_ ? "zt" : "zh-Hant"; }

    // Each language can be translated into all the others but not into itself: 14 codes, each with
    // 13 targets. That is what makes the service offer every pair.
    json Languages() const {
        const std::vector<std::string> codes = {"en", "ar", "nl", "fr", "de", "el", "it", "ja",
                                                "ko", "pt", "ru", "es", Hans(), Hant()};
        json list = json::array();
        for (const std::string& code : codes) {
            json targets = json::array();
            for (const std::string& target : codes)
                if (target != code)
                    targets.push_back(target);
            list.push_back({{"code", code}, {"name", code}, {"targets", targets}});
        }
        return list;
    }

    // Asks the same list that /languages sends, so the names of the other style are refused: with
    // the older codes, "zh-Hans" gets a 400 saying that it is not supported.
    bool Known(const std::string& code) const {
        for (const json& language : Languages())
            if (language["code"] == code)
                return true;
        return false;
    }

    // Serves both the settings page and the check of an upload, so the two cannot disagree.
    // NoSettings has the full list as well: such a server takes the files, it only does not say
    // so. For Off the list is empty, but TranslateFile refuses before it would look at it.
    std::vector<std::string> FileFormats() const {
        switch (fileTypes_) {
        case FileTypes::All:
        case FileTypes::NoSettings:
            return {".txt", ".odt", ".odp", ".docx", ".pptx", ".epub", ".html", ".srt", ".pdf"};
        case FileTypes::Few:
            return {".txt", ".docx"};
        default:
            return {};
        }
    }

    static std::string Answer(int status, const json& body) {
        return Raw(status, "application/json", body.dump());
    }

    // Builds the whole response by hand. The length is counted in bytes from the body, so a caller
    // cannot get it wrong. Anything in `extra` has to be complete header lines, each with its line
    // break, because the next header follows directly.
    static std::string Raw(int status, const std::string& type, const std::string& body,
                           const std::string& extra = {}) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
               "Connection: close\r\n\r\n" + body;
    }

    // Chooses the answer by the request line, which is compared without a protocol version.
    // Requests that are neither for settings nor for files go to the other Handle, which knows the
    // text API and the 404.
    std::string Handle(const ReceivedRequest& request) {
        if (!request.complete)
            return Answer(400, {{"error", "Invalid request"}});
        if (request.line == "GET /frontend/settings")
            return Settings();
        if (request.line == "POST /translate_file")
            return TranslateFile(request.headers, request.body);
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix. Cutting four characters drops "GET " and leaves the path with its leading slash,
        // the form in which files_ has its keys.
        if (request.line.rfind("GET /download_file/", 0) == 0)
            return Download(request.line.substr(4));
        return Handle(request.line, request.headers, request.body);
    }

    // The key check of every translating request, with its answers.
    std::string KeyRefusal(const json& key) const {
        // An empty result means that the request may go on. A server without a key does not look
        // at what was sent.
        if (key_.empty())
            return {};
        // Null stands for a key that was not sent at all, which is a 400; a key that was sent but
        // differs is a 403. Callers therefore have to pass null, not an empty string, for a
        // missing field.
        if (key.is_null())
            return Answer(400, {{"error", "Invalid request: missing api_key parameter. "
                                          "Visit the server's page to get an API key"}});
        if (key != key_)
            return Answer(403, {{"error", "Invalid API key"}});
        return {};
    }

    // NoSettings answers with an HTML 404 instead of JSON, so the service has to cope with both
    // the status and the body. The character limit given here is the one that the text road
    // enforces further down.
    std::string Settings() const {
        if (fileTypes_ == FileTypes::NoSettings)
            return Raw(404, "text/html; charset=utf-8",
                       "<!doctype html>\n<title>404 Not Found</title>\n<h1>Not Found</h1>");
        return Answer(200, {{"charLimit", 2000},
                            {"frontendTimeout", 500},
                            {"apiKeys", !key_.empty()},
                            {"keyRequired", false},
                            {"suggestions", false},
                            {"filesTranslation", fileTypes_ != FileTypes::Off},
                            {"supportedFilesFormat", FileFormats()},
                            {"language",
                             {{"source", {{"code", "auto"}, {"name", "Auto Detect"}}},
                              {"target", {{"code", "en"}, {"name", "English"}}}}}});
    }

    // Records the form, then checks the key, the switch for file translation, the form's parts,
    // the extension and the languages, in that order. Only a request that passes them all has its
    // words searched for a failure to play. On success the translated file is stored and the
    // answer names only its URL; the bytes leave later, through Download.
    std::string TranslateFile(const std::string& headers, const std::string& body) {
        const FormRequest form = ReadForm(headers, body);
        {
            // The record is made before any refusal, so that tests can count what was sent and not
            // only what was accepted. The lock ends here, because the handler may sleep further
            // down and tests must be able to read meanwhile.
            std::lock_guard<std::mutex> lock(mutex_);
            fileRequests_.push_back(form);
        }
        // Gives null for a field that is not in the form, which is how KeyRefusal tells a missing
        // key from a wrong one.
        const auto field = [&](const char* name) {
            return form.fields.count(name) ? json(form.fields.at(name)) : json();
        };
        if (const std::string refusal = KeyRefusal(field("api_key")); !refusal.empty())
            return refusal;
        if (fileTypes_ == FileTypes::Off)
            return Answer(403, {{"error", "Files translation are disabled on this server."}});
        const std::string source = field("source").is_string() ? form.fields.at("source") : "";
        const std::string target = field("target").is_string() ? form.fields.at("target") : "";
        if (!form.hasFile)
            return Answer(400, {{"error", "Invalid request: missing file parameter"}});
        // A missing language and an empty one are treated alike here. The source is looked at
        // first, so when both are missing the error names the source.
        for (const auto& [name, value] : {std::pair<const char*, std::string>{"source", source},
                                          {"target", target}})
            if (value.empty())
                return Answer(400, {{"error", std::string("Invalid request: missing ") + name +
                                                  " parameter"}});
        if (form.fileName.empty())
            return Answer(400, {{"error", "Invalid request: empty file"}});
        const std::size_t dot = form.fileName.rfind('.');
        // The dot is part of the extension: "report.docx" gives ".docx". A name without a dot
        // gives an empty extension, which no list holds, so it is refused just below, and the code
        // that cuts the name at the dot is reached only when there is one. "page.htm" is refused
        // too, since only ".html" is listed.
        const std::string extension = dot == std::string::npos ? "" : form.fileName.substr(dot);
        const std::vector<std::string> formats = FileFormats();
        if (std::find(formats.begin(), formats.end(), extension) == formats.end())
            return Answer(400, {{"error", "Invalid request: file format not supported"}});
        if (!Known(source))
            return Answer(400, {{"error", source + " is not supported"}});
        if (!Known(target))
            return Answer(400, {{"error", target + " is not supported"}});

        // The words are searched for in the raw bytes, anywhere in the file. A compressed document
        // would hide them, so tests that choose a failure send HTML or a StoredDocx.
        const std::string& file = form.file;
        // Longer than the 4 seconds that the test of the "slow" document allows, so the service
        // gives up first.
        if (file.find("slow") != std::string::npos)
            std::this_thread::sleep_for(std::chrono::seconds(6));
        if (file.find("status 500") != std::string::npos)
            return Answer(500, {{"error", "[Errno 28] No space left on device"}});
        if (file.find("answer not json") != std::string::npos)
            return Raw(200, "text/html", "<html><body>Welcome to our network</body></html>");
        if (file.find("answer without url") != std::string::npos)
            return Answer(200, json::object());
        std::smatch named;
        if (std::regex_search(file, named, std::regex("url ([^<]+)")))
            return Answer(200, {{"translatedFileUrl", named[1].str()}});

        // As LibreTranslate names it: a unique prefix, the name made safe,
        // the target code before the extension.
        std::string stem = form.fileName.substr(0, dot);
        // The cast is needed because isalnum is undefined for negative values, which the bytes of
        // UTF-8 letters can be where char is signed. "my file" becomes "my_file".
        for (char& c : stem)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
                c = '_';
        // The first upload, "report.docx" into German, is stored as "1f0e1.report_de.docx". The
        // prefix holds no dot before its last character, and Download relies on that when it cuts
        // the prefix off at the first dot.
        const std::string stored = std::to_string(++stored_) + "f0e1." + stem + "_" + target +
                                   extension;
        std::string translated;
        if (extension == ".docx")
            translated = zipfixture::Make(
                zipfixture::Docx("<w:document><w:t>" + target + "</w:t></w:document>"));
        else
            translated = "<p>" + target + ":</p>" + file;
        // One MiB more than the 32 MiB that the service accepts according to the test of this
        // case.
        if (file.find("download huge") != std::string::npos)
            translated = std::string(33 * 1024 * 1024, 'x');
        // Replaces the bytes but not the stored name, so a .docx upload comes back as a web page
        // still labelled as a Word document.
        if (file.find("download not a document") != std::string::npos)
            translated = "<html><body>Please log in</body></html>";
        // Without the entry the answer still names a URL, and only the download fails.
        if (file.find("download missing") == std::string::npos) {
            std::lock_guard<std::mutex> lock(mutex_);
            files_["/download_file/" + stored] = translated;
        }
        // The URL repeats the host and port that the client put in its Host header, so the file
        // appears on the very server that was asked. The service fetches from nowhere else.
        std::smatch host;
        std::regex_search(headers, host, std::regex("Host: ([^\r]+)"));
        return Answer(200, {{"translatedFileUrl",
                             "http://" + host[1].str() + "/download_file/" + stored}});
    }

    // Notes the path before looking it up, so that a failed download counts as asked for. The file
    // is copied under the lock and the response is built after it is released.
    std::string Download(const std::string& path) {
        std::string file;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            downloads_.push_back(path);
            if (!files_.count(path))
                return Answer(500, {{"error", "The server encountered an internal error and was "
                                              "unable to complete your request."}});
            file = files_.at(path);
        }
        // The name it is offered under: the stored one without its prefix.
        const std::string name = path.substr(path.find('.') + 1);
        // The size check keeps the subtraction from wrapping around for short names. The type
        // follows from the name and not from the bytes, which is how a page that is no document
        // can go out as one.
        const bool docx = name.size() > 5 && name.compare(name.size() - 5, 5, ".docx") == 0;
        return Raw(200,
                   docx ? "application/vnd.openxmlformats-officedocument.wordprocessingml."
                          "document"
                        : "text/html; charset=utf-8",
                   file, "Content-Disposition: attachment; filename=" + name + "\r\n");
    }

    // The text side of the API, checked in this order: path, content type, JSON, key, languages,
    // length, and last the statuses that a text asks for. A text with several faults gets the
    // first error in that order.
    std::string Handle(const std::string& line, const std::string& headers,
                       const std::string& body) {
        if (line == "GET /languages")
            return Answer(200, Languages());
        if (line != "POST /translate")
            return Answer(404, {{"error", "Not Found"}});
        if (headers.find("Content-Type: application/json") == std::string::npos)
            return Answer(400, {{"error", "Invalid request: missing q parameter"}});
        // With exceptions off, broken JSON gives a discarded value. That is not an object, so it
        // gets the same 400 as a missing q.
        const json request = json::parse(body, nullptr, false);
        if (!request.is_object() || !request.contains("q"))
            return Answer(400, {{"error", "Invalid request: missing q parameter"}});
        {
            // Recorded ahead of the key check, so tests also see requests that are then refused.
            std::lock_guard<std::mutex> lock(mutex_);
            translations_.push_back(request);
        }
        // The test with contains() is needed because reading a missing key from a const JSON
        // object with [] is undefined.
        if (const std::string refusal =
                KeyRefusal(request.contains("api_key") ? request["api_key"] : json());
            !refusal.empty())
            return refusal;
        const std::string q = request.value("q", "");
        const std::string source = request.value("source", "");
        const std::string target = request.value("target", "");
        if (!Known(source))
            return Answer(400, {{"error", source + " is not supported"}});
        if (!Known(target))
            return Answer(400, {{"error", target + " is not supported"}});
        // Counted in bytes, not characters. 2500 letters "a" give "request (2500) exceeds text
        // limit (2000)", and exactly 2000 still pass.
        if (q.size() > 2000)
            return Answer(400, {{"error", "Invalid request: request (" +
                                              std::to_string(q.size()) +
                                              ") exceeds text limit (2000)"}});
        // Here the words count only at the start of the text, unlike in documents, where they may
        // stand anywhere.
        if (q.rfind("status 429", 0) == 0)
            return Answer(429, {{"error", "Slowdown: 1 per 1 minute"}});
        if (q.rfind("status 500", 0) == 0)
            return Answer(500, {{"error", "Cannot translate text: model not loaded"}});
        return Answer(200, {{"translatedText", target + ":" + q}});
    }

    bool older_;
    std::string key_;
    FileTypes fileTypes_;
    // Guards the three lists and files_, which the handler fills while tests read them.
    std::mutex mutex_;
    std::vector<json> translations_;
    std::vector<FormRequest> fileRequests_;
    // Also holds paths for which there was no file.
    std::vector<std::string> downloads_;
    std::map<std::string, std::string> files_; // by download path
    // Raised for each stored translation, so the same document sent twice gets two paths and the
    // first result is not overwritten.
    int stored_ = 0;
    StandInServer server_; // last: it stops before the state its answers use goes
};

// XDG_CONFIG_HOME for the services started while it lives, holding a
// service.conf with `text`.
class ConfigHome {
public:
    // Has to be built before the service that is to read it, because the variable is set for the
    // whole test process and inherited at the start. Only one may live at a time, since a second
    // would replace the variable of the first. The temporary stream is closed at the end of its
    // statement, so the text is in the file before anything can start.
    explicit ConfigHome(const std::string& text) {
        char dir[] = "/tmp/tolkoran-xdg-XXXXXX";
        dir_ = ::mkdtemp(dir);
        ::mkdir((dir_ + "/tolkoran").c_str(), 0700);
        file_ = dir_ + "/tolkoran/service.conf";
        std::ofstream(file_) << text;
        ::chmod(file_.c_str(), 0600);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    // Goes from the inside out, because rmdir removes only empty directories. The variable is not
    // put back to its old value but pointed at a path that does not exist, so services started
    // later find no configuration from here or from the user.
    ~ConfigHome() {
        std::remove(file_.c_str());
        ::rmdir((dir_ + "/tolkoran").c_str());
        ::rmdir(dir_.c_str());
        ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    }

private:
    std::string dir_, file_;
};

// The reason of an error page: its error box, else its paragraph.
std::string Reason(const Reply& reply) {
    if (const auto box = tolkoran::CutErrorBox(reply.body))
        return tolkoran::DecodeText(*box);
    // With no opening tag, the second search starts at npos and fails too. For "<p>No</p>" the
    // tags are at 0 and 5, so the text starts at 3 and is 5 - 0 - 3 = 2 characters long. The fixed
    // "<no reason>" makes a failed comparison readable.
    const auto from = reply.body.find("<p>");
    const auto to = reply.body.find("</p>", from);
    return from == std::string::npos || to == std::string::npos
               ? "<no reason>"
               : tolkoran::DecodeText(reply.body.substr(from + 3, to - from - 3));
}

// Opens a connection of its own for each call. An answer that is not JSON gives a discarded value
// instead of an exception, so callers should check the type or the size before they index it.
json Pairs(unsigned short port) {
    Connection c(port);
    c.Send("GET /pairs HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
    return json::parse(c.Receive().body, nullptr, false);
}

// The pair table once the server's language list has come in: the service
// asks for it in the background after it starts listening, so a slow start
// (a sanitizer build) may answer /pairs before. Bounded wait.
json PairsOnceListed(unsigned short port) {
    // The position in the service's own pair table is used as the index into the /pairs answer, so
    // the two have to be in the same order. One pair stands for the whole list.
    const auto enDe = static_cast<std::size_t>(tolkoran::FindLangPair("en|de"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    json pairs = Pairs(port);
    // An answer that is not an array, or is too short, ends the wait at once instead of using up
    // the 20 seconds. The last table read is returned either way, so the caller has to check
    // whether the pair did become available.
    while (std::chrono::steady_clock::now() < deadline && pairs.is_array() &&
           pairs.size() > enDe && pairs[enDe]["available"] != true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pairs = Pairs(port);
    }
    return pairs;
}

// Uploads a document the way a browser's form does. The part without a file name is a plain field;
// the file part may carry any name, including one with a directory, since some rows test what
// becomes of it.
Reply PostDocument(unsigned short port, const std::string& pair, const std::string& fileName,
                   const std::string& bytes) {
    const tolkoran::MultipartBody form =
        tolkoran::MultipartForm({{"langpair", pair, std::nullopt}, {"file", bytes, fileName}});
    Connection c(port);
    c.Send("POST /translateDoc HTTP/1.1\r\n" + OwnHost(port) + "Content-Type: " + form.contentType +
           "\r\nContent-Length: " + std::to_string(form.body.size()) + "\r\n\r\n" + form.body);
    return c.Receive();
}

// The line break in front of the name ties the match to the start of a header line, so "Type"
// would not find "Content-Type". Case is ignored, as header names have none. A missing header and
// an empty one both give an empty string.
std::string Header(const Reply& reply, const std::string& name) {
    std::smatch match;
    return std::regex_search(reply.headers, match,
                             std::regex("\r\n" + name + ": ([^\r]*)", std::regex::icase))
               ? match[1].str()
               : std::string();
}

// An error page and nothing else: no document, no translation.
void CheckErrorPage(const Reply& reply) {
    CHECK(Header(reply, "Content-Type") == "text/html; charset=utf-8");
    // With this header a browser would save the page as if it were the translated document.
    CHECK(Header(reply, "Content-Disposition").empty());
    CHECK(tolkoran::CutErrorBox(reply.body));
    CHECK_FALSE(tolkoran::CutResultBox(reply.body));
}

const std::string kDocx = zipfixture::Make(zipfixture::Docx("<w:document>The house</w:document>"));
// A Word document whose text is stored as it is, so that the stand-in
// finds its words in the bytes.
std::string StoredDocx(const std::string& text) {
    std::vector<zipfixture::Entry> entries = zipfixture::Docx("<w:document>" + text + "</w:document>");
    for (zipfixture::Entry& entry : entries)
        entry.stored = true;
    return zipfixture::Make(entries);
}
const char* const kDocxType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

// A service in front of `libre` (with `key` in its configuration, if any)
// once the server's languages are in. `extra` goes on its command line.
struct LibreService {
    LibreService(const LibreStandIn& libre, const std::string& key,
                 std::vector<std::string> extra = {})
        : config("[engine libre]\nkind = libretranslate\nurl = " + libre.url() +
                 (key.empty() ? std::string() : "\nkey = " + key) + "\n"),
          service([&] {
              // The modes go in front, and the options of the test follow them. `extra` is taken
              // by value because it is changed here.
              extra.insert(extra.begin(), {"--modes", EmptyModes()});
              return Service(extra);
          }()) {
        REQUIRE(service.port() != 0);
        REQUIRE(PairsOnceListed(service.port())[tolkoran::FindLangPair("en|de")]["available"] ==
                true);
    }
    unsigned short port() const { return service.port(); }
    // The order of these two matters: members are built in the order they are declared, so the
    // configuration is in place when the service starts. They are destroyed in reverse, so the
    // service is gone before its directory is removed.
    ConfigHome config;
    Service service;
};

} // namespace

TEST_CASE("LibreTranslate gives every pair, with Chinese named as the server names it") {
    // Each naming gets its own server and service, as the codes are learned from the server's
    // list.
    for (const bool older : {false, true}) {
        CAPTURE(older);
        LibreStandIn libre(older, "");
        ConfigHome config("[engine libre]\nkind = libretranslate\nurl = " + libre.url() + "\n");
        Service service({"--modes", EmptyModes()});
        REQUIRE(service.port() != 0);
        const json pairs = PairsOnceListed(service.port());
        REQUIRE(pairs.size() == tolkoran::kLangPairCount);
        for (const json& pair : pairs) {
            const std::string code = pair["code"];
            CAPTURE(code);
            CHECK(pair["available"] == true);
            // The two pairs between the Chinese scripts are done locally, so they name another
            // engine and are not asked for a server address.
            const bool chinese = code == "zh-CN|zh-TW" || code == "zh-TW|zh-CN";
            CHECK(pair["engine"] == (chinese ? "opencc" : "libretranslate"));
            // Documents go through the local engines and the server alike.
            CHECK(pair["documents"] == true);
            if (!chinese)
                CHECK(pair["server"] == libre.url());
        }
        struct Row {
            const char* pair;
            const char* text;
            std::string expected;
            const char* source; // as sent to the server
        };
        // Both strings have to outlive the rows, because a row keeps a bare pointer into hans.
        const std::string hans = older ? "zh" : "zh-Hans", hant = older ? "zt" : "zh-Hant";
        const Row rows[] = {
            {"en|de", "Hello world", "de:Hello world", "en"},
            {"en|zh-CN", "Hello", hans + ":Hello", "en"},
            {"en|zh-TW", "Hello", hant + ":Hello", "en"},
            {"zh|en", "\xE4\xBD\xA0\xE5\xA5\xBD", "en:\xE4\xBD\xA0\xE5\xA5\xBD", hans.c_str()},
            {"ru|en", "  a < b & \"c\"\r\n\r\nd\r\n", "  en:  a < b & \"c\"\r\n\r\nd\r\n", "ru"},
        };
        for (const Row& row : rows) {
            CAPTURE(std::string(row.pair));
            const Reply reply = Translate(service.port(), row.pair, row.text);
            CHECK(reply.status == 200);
            CHECK(ProgramResult(reply) == row.expected);
            // Each row sends one text, so the last request recorded belongs to this row.
            const json sent = libre.Translations().back();
            CHECK(sent["source"] == row.source);
            // As plain text, "<" and "&" are ordinary characters to the server and not markup.
            CHECK(sent["format"] == "text");
            CHECK_FALSE(sent.contains("api_key"));
        }
        // OpenCC, not the server, does the Chinese scripts.
        CHECK(ProgramResult(Translate(service.port(), "zh-CN|zh-TW", "\xE6\xB1\x89\xE8\xAF\xAD")) ==
              "\xE6\xBC\xA2\xE8\xAA\x9E");
    }
}

TEST_CASE("LibreTranslate's errors reach the user as the reason") {
    LibreStandIn libre(false, "right-key");
    struct Row {
        const char* key; // in the configuration file; "" for none
        std::string text;
        int status;     // the service's answer
        // What stands between the server's address and the final full stop, which the comparison
        // adds.
        const char* says;
    };
    // Whatever status the server gives, be it 400, 403, 429 or 500, the user's own request gets a
    // 502, and the server's status appears only in the words. The last row shows that the same
    // server does translate when key and text are right.
    const Row rows[] = {
        {"", "Hello", 502,
         "answered 400: Invalid request: missing api_key parameter. Visit the server's page to "
         "get an API key"},
        {"wrong-key", "Hello", 502, "answered 403: Invalid API key"},
        {"right-key", "status 429", 502, "answered 429: Slowdown: 1 per 1 minute"},
        {"right-key", "status 500", 502, "answered 500: Cannot translate text: model not loaded"},
        {"right-key", std::string(2500, 'a'), 502,
         "answered 400: Invalid request: request (2500) exceeds text limit (2000)"},
        {"right-key", "Hello", 200, ""},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.key));
        CAPTURE(row.text.substr(0, 20));
        // An empty key leaves out the whole line instead of writing an empty value.
        ConfigHome config("[engine libre]\nkind = libretranslate\nurl = " + libre.url() +
                          (*row.key ? std::string("\nkey = ") + row.key : std::string()) + "\n");
        Service service({"--modes", EmptyModes()});
        REQUIRE(service.port() != 0);
        const Reply reply = Translate(service.port(), "en|de", row.text);
        CHECK(reply.status == row.status);
        if (row.status == 200) {
            CHECK(ProgramResult(reply) == "de:Hello");
            CHECK(libre.Translations().back()["api_key"] == "right-key");
            continue;
        }
        CHECK(Reason(reply) ==
              "The LibreTranslate server at " + libre.url() + " " + row.says + ".");
        CHECK_FALSE(tolkoran::CutResultBox(reply.body));
        // The pair stays: these errors concern the request, not the server.
        CHECK(Pairs(service.port())[tolkoran::FindLangPair("en|de")]["available"] == true);
    }
}

TEST_CASE("a server that is down answers with its reason and is tried again") {
    const std::string nobody = [] {
        LibreStandIn gone(false, "");
        return gone.url(); // nothing listens there once it is gone
    }();
    ConfigHome config("[engine gone]\nkind = libretranslate\nurl = " + nobody + "\n");
    Service service({"--modes", EmptyModes(), "--apy-connect-timeout-ms", "500"});
    REQUIRE(service.port() != 0);
    const std::string reason =
        "The LibreTranslate server at " + nobody + " cannot be reached (Connection refused).";
    // Repeated so that the answer after a failure is seen to be the same as the first, with the
    // full reason each time.
    for (int round = 0; round < 3; ++round) {
        const Reply reply = Translate(service.port(), "en|de", "Hello");
        CHECK(reply.status == 502);
        CHECK(Reason(reply) == reason);
    }
    const json pairs = Pairs(service.port());
    const json& enDe = pairs[tolkoran::FindLangPair("en|de")];
    CHECK(enDe["available"] == false);
    CHECK(enDe["engine"] == "libretranslate");
    CHECK(enDe["reason"] == reason);
    // OpenCC's pairs stay available, and the form marks the others.
    CHECK(pairs[tolkoran::FindLangPair("zh-CN|zh-TW")]["available"] == true);
    Connection c(service.port());
    c.Send("GET / HTTP/1.1\r\nHost: localhost:" + std::to_string(service.port()) + "\r\n\r\n");
    const std::string form = c.Receive().body;
    CHECK(form.find("<option value=\"en|de\" class=unavailable title=\"The LibreTranslate") !=
          std::string::npos);
    // The tag closing right behind the value shows that this option has neither the class nor the
    // title of an unavailable one.
    CHECK(form.find("<option value=\"zh-CN|zh-TW\">") != std::string::npos);
}

TEST_CASE("documents go to LibreTranslate's translate_file and come back from its download") {
    struct Setup {
        bool older;
        const char* key; // the server's and the service's; "" for none
    };
    // Two runs cover both namings of Chinese as well as a server with and without a key.
    for (const Setup& setup : {Setup{false, ""}, Setup{true, "right-key"}}) {
        CAPTURE(setup.older);
        LibreStandIn libre(setup.older, setup.key);
        const LibreService service(libre, setup.key);
        struct Row {
            const char* pair;
            std::string fileName, bytes;
            const char* sentName; // the name the server gets
            std::string source, target;
            const char* contentType;
            const char* offeredAs;
        };
        const std::string hant = setup.older ? "zt" : "zh-Hant";
        // The name offered to the user is built from the upload's name and the pair, not from what
        // the server calls its file. "dir/page.htm" is sent as "page.html" but comes back as
        // "page.en.htm": the directory goes and the user's own extension stays. "zh-TW" appears in
        // the name even where the server was told "zt".
        const Row rows[] = {
            {"en|de", "report.docx", kDocx, "report.docx", "en", "de", kDocxType,
             "report.de.docx"},
            // The server tells formats by the extension: the content's goes.
            {"en|de", "report", kDocx, "report.docx", "en", "de", kDocxType, "report.de.docx"},
            {"ru|en", "dir/page.htm", "<p>The house</p>", "page.html", "ru", "en",
             "text/html; charset=utf-8", "page.en.htm"},
            {"en|zh-TW", "page.html", "<html><body>Hi</body></html>", "page.html", "en", hant,
             "text/html; charset=utf-8", "page.zh-TW.html"},
        };
        for (const Row& row : rows) {
            CAPTURE(row.fileName);
            const std::size_t before = libre.Downloads().size();
            const Reply reply = PostDocument(service.port(), row.pair, row.fileName, row.bytes);
            // Stops the test on failure, because the checks below read the last recorded upload;
            // the reason from the error page is printed with it.
            REQUIRE_MESSAGE(reply.status == 200, Reason(reply));
            // Sent as a form with the server's codes, the key only when there is one.
            const FormRequest sent = libre.FileRequests().back();
            CHECK(sent.fileName == row.sentName);
            CHECK(sent.file == row.bytes);
            CHECK(sent.fields.at("source") == row.source);
            CHECK(sent.fields.at("target") == row.target);
            CHECK(sent.fields.count("api_key") == (*setup.key ? 1 : 0));
            if (*setup.key)
                CHECK(sent.fields.at("api_key") == setup.key);
            // What the download gave is the answer, byte for byte.
            const std::vector<std::string> downloads = libre.Downloads();
            REQUIRE(downloads.size() == before + 1);
            const std::string served = libre.Served(downloads.back());
            REQUIRE_FALSE(served.empty());
            CHECK(reply.body == served);
            // Guards against the upload being handed back untranslated.
            CHECK(reply.body != row.bytes);
            CHECK(Header(reply, "Content-Type") == row.contentType);
            CHECK(Header(reply, "Content-Disposition") ==
                  std::string("attachment; filename=\"") + row.offeredAs + "\"");
        }
        // Text files still take the text road, through /translate.
        const Reply text = PostDocument(service.port(), "en|de", "notes.txt", "Hello");
        CHECK(text.status == 200);
        CHECK(text.body == "de:Hello");
        // The count is still that of the rows, so the text file did not go to /translate_file.
        CHECK(libre.FileRequests().size() == std::size(rows));
    }
}

TEST_CASE("LibreTranslate's document errors become an error page with the reason") {
    LibreStandIn libre(false, "right-key");
    // Where no download may go: another port of this machine.
    LibreStandIn elsewhere(false, "");
    // A document gets ten times --apy-timeout-ms: 4 s here.
    const LibreService service(libre, "right-key", {"--apy-timeout-ms", "400"});
    // The digits behind the last colon of the URL. Rows that change only the host or only the
    // scheme keep this port, so that nothing else differs from the real server's address.
    const std::string port = libre.url().substr(libre.url().rfind(':') + 1);
    struct Row {
        const char* name;
        std::string fileName, bytes;
        int status;
        std::string says; // behind "The LibreTranslate server at URL "
        bool sent;        // whether the document went to /translate_file
        bool fetched;     // whether a download was asked for
    };
    const std::string defaultTypes =
        "it takes .txt, .odt, .odp, .docx, .pptx, .epub, .html, .srt and .pdf.";
    const Row rows[] = {
        {"its JSON error", "x.html", "<p>status 500</p>", 502,
         "answered 500: [Errno 28] No space left on device.", true, false},
        {"an answer that is no JSON", "x.html", "<p>answer not json</p>", 502,
         "sent an answer that cannot be read.", true, false},
        {"no translatedFileUrl", "x.html", "<p>answer without url</p>", 502,
         "sent an answer without the translated file's address.", true, false},
        {"a failed download", "x.html", "<p>download missing</p>", 502,
         "did not hand over the translated file: it answered 500: The server encountered an "
         "internal error and was unable to complete your request.",
         true, true},
        {"a download over 32 MiB", "x.html", "<p>download huge</p>", 502,
         "did not hand over the translated file: it sent an answer larger than 32 MiB.", true,
         true},
        {"a download that is not the document", "x.docx", StoredDocx("download not a document"),
         502, "sent back a file that is not a Word document (.docx).", true, true},
        {"a download on another port", "x.html", "<p>url " + elsewhere.url() + "/f.html</p>", 502,
         "named its translated file at " + elsewhere.url() +
             "/f.html, which is not on that server; the service fetches files only from the "
             "server itself.",
         true, false},
        {"a download on another host", "x.html",
         "<p>url http://127.0.0.2:" + port + "/download_file/f.html</p>", 502,
         "named its translated file at http://127.0.0.2:" + port +
             "/download_file/f.html, which is not on that server; the service fetches files "
             "only from the server itself.",
         true, false},
        {"a download over another scheme", "x.html",
         "<p>url https://127.0.0.1:" + port + "/download_file/f.html</p>", 502,
         "named its translated file at https://127.0.0.1:" + port +
             "/download_file/f.html, which is not on that server; the service fetches files "
             "only from the server itself.",
         true, false},
        {"a format it does not take", "x.rtf", "{\\rtf1\\ansi The house.}", 415,
         "does not translate an RTF document (.rtf); " + defaultTypes, false, false},
        {"no answer in time", "x.html", "<p>slow</p>", 504,
         "did not translate the document in time (did not answer within ", true, false},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        const std::size_t sent = libre.FileRequests().size();
        const std::size_t fetched = libre.Downloads().size();
        const Reply reply = PostDocument(service.port(), "en|de", row.fileName, row.bytes);
        CHECK(reply.status == row.status);
        CheckErrorPage(reply);
        const std::string reason = Reason(reply);
        // Compares only the beginning, for the sake of the row whose reason ends in a duration.
        // The whole reason is printed when it differs.
        CHECK_MESSAGE(reason.rfind("The LibreTranslate server at " + libre.url() + " " + row.says,
                                   0) == 0,
                      reason);
        CHECK(libre.FileRequests().size() == sent + (row.sent ? 1 : 0));
        CHECK(libre.Downloads().size() == fetched + (row.fetched ? 1 : 0));
    }
    CHECK(elsewhere.FileRequests().empty());
    CHECK(elsewhere.Downloads().empty());
    CHECK(elsewhere.Translations().empty());
}

TEST_CASE("the key and the file types of a LibreTranslate server decide what is sent") {
    struct Row {
        const char* name;
        FileTypes types;
        const char* key; // the service's; the server wants "right-key"
        std::string fileName, bytes;
        int status;
        std::string says; // behind "The LibreTranslate server at URL "; "" for a success
        bool sent;
    };
    // The rows with a bad key count as sent, because the server refuses them only after the
    // upload. Types that are not listed, and a server with file translation off, are refused by
    // the service itself: 415 and 501, with no upload. Without settings the service falls back on
    // the documented types, so HTML passes and RTF does not.
    const Row rows[] = {
        {"no key", FileTypes::All, "", "x.docx", kDocx, 502,
         "answered 400: Invalid request: missing api_key parameter. Visit the server's page to "
         "get an API key.",
         true},
        {"a wrong key", FileTypes::All, "wrong-key", "x.docx", kDocx, 502,
         "answered 403: Invalid API key.", true},
        {"a type it lists", FileTypes::Few, "right-key", "x.docx", kDocx, 200, "", true},
        {"a type it does not list", FileTypes::Few, "right-key", "x.html", "<p>Hi</p>", 415,
         "does not translate an HTML page (.html); it takes .txt and .docx.", false},
        {"no settings: the documented types", FileTypes::NoSettings, "right-key", "x.html",
         "<p>Hi</p>", 200, "", true},
        {"no settings, a type not documented", FileTypes::NoSettings, "right-key", "x.rtf",
         "{\\rtf1\\ansi Hi}", 415,
         "does not translate an RTF document (.rtf); it takes .txt, .odt, .odp, .docx, .pptx, "
         ".epub, .html, .srt and .pdf.",
         false},
        {"file translation switched off", FileTypes::Off, "right-key", "x.docx", kDocx, 501,
         "has its file translation switched off; only plain text files (.txt) can be "
         "translated with it.",
         false},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        LibreStandIn libre(false, "right-key", row.types);
        const LibreService service(libre, row.key);
        const Reply reply = PostDocument(service.port(), "en|de", row.fileName, row.bytes);
        CHECK(reply.status == row.status);
        CHECK(libre.FileRequests().size() == (row.sent ? 1u : 0u));
        if (row.status == 200) {
            REQUIRE(libre.Downloads().size() == 1);
            CHECK(reply.body == libre.Served(libre.Downloads().back()));
            CHECK(reply.body != row.bytes);
            continue;
        }
        CheckErrorPage(reply);
        CHECK(Reason(reply) == "The LibreTranslate server at " + libre.url() + " " + row.says);
    }
}

TEST_CASE("a LibreTranslate server gone since it listed its languages") {
    // Held by pointer so that it can be ended while the service goes on running.
    auto libre = std::make_unique<LibreStandIn>(false, "");
    const std::string url = libre->url();
    // Its constructor waits for the languages, so the service believes the pair available when the
    // server disappears. The failure is then met while sending the document, not while listing the
    // languages.
    const LibreService service(*libre, "");
    libre.reset(); // nothing listens there any more
    const Reply reply = PostDocument(service.port(), "en|de", "x.docx", kDocx);
    CHECK(reply.status == 502);
    CheckErrorPage(reply);
    CHECK(Reason(reply) ==
          "The LibreTranslate server at " + url + " cannot be reached (Connection refused).");
}

int main(int argc, char** argv) {
    // The tests start the service as a program of its own, so without its path none can run, and
    // the exit status is 2.
    if (!TakeServicePath(argc, argv))
        return 2;
    return RunTests(argc, argv);
}
