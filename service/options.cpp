#include "service/options.h"

#include "protocol/pairs.h"
#include "protocol/port.h"
#include "service/remote.h"

#include <boost/program_options.hpp>

#include <functional>
#include <sstream>

namespace tolkoran::service {

namespace po = boost::program_options;

namespace {

using Setter = std::function<bool(ServiceOptions&, const std::string&, std::string&)>;

struct Option {
    const char* name;
    const char* value; // name of the value in the help, or nullptr for a switch
    const char* help;
    Setter set;
};

// A whole number from `min` to `max`, or an error naming the option.
bool Number(const std::string& option, const std::string& text, long min, long max, long& value,
            std::string& error) {
    std::size_t used = 0;
    // std::stol would also take leading blanks and a plus sign.
    bool ok = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-');
    if (ok) {
        try {
            value = std::stol(text, &used);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok && used == text.size() && value >= min && value <= max)
        return true;
    error = "--" + option + " needs a number from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not \"" + text + "\"";
    return false;
}

Setter Milliseconds(const char* option, std::chrono::milliseconds ServiceOptions::*field) {
    return [option, field](ServiceOptions& o, const std::string& text, std::string& error) {
        long n = 0;
        if (!Number(option, text, 100, 3600000, n, error))
            return false;
        o.*field = std::chrono::milliseconds(n);
        return true;
    };
}

template <class Member>
Setter Count(const char* option, long min, long max, Member member) {
    return [option, min, max, member](ServiceOptions& o, const std::string& text,
                                      std::string& error) {
        long n = 0;
        if (!Number(option, text, min, max, n, error))
            return false;
        member(o, n);
        return true;
    };
}

bool AddRemote(ServiceOptions& o, const std::string& kind, const std::string& url,
               const std::string& option, std::string& error) {
    if (!IsRemoteKind(kind)) {
        error = "--" + option + " needs KIND=URL with KIND apy or libretranslate, not \"" +
                kind + "\"";
        return false;
    }
    if (!ParseRemoteUrl(url, error)) {
        error = "--" + option + ": " + error;
        return false;
    }
    o.remotes.push_back({kind, url, {}, option});
    return true;
}

const std::vector<Option>& Table() {
    static const std::vector<Option> table = {
        {"listen", "ADDR", "address to listen on (default 127.0.0.1)",
         [](ServiceOptions& o, const std::string& v, std::string&) {
             o.server.address = v;
             return true;
         }},
        {"port", "N", "port (default 47080; 0 picks a free one)",
         [](ServiceOptions& o, const std::string& v, std::string& error) {
             const auto port = ParsePort(v, true);
             if (!port)
                 error = "--port needs a number from 0 to 65535, not \"" + v + "\"";
             else
                 o.server.port = *port;
             return port.has_value();
         }},
        {"modes", "DIR",
         "Apertium mode files (default /usr/share/apertium/modes); an empty folder means no "
         "local Apertium pairs",
         [](ServiceOptions& o, const std::string& v, std::string&) {
             o.engine.modesDir = v;
             return true;
         }},
        {"opencc-data", "DIR", "OpenCC configurations (default: OpenCC's own folder)",
         [](ServiceOptions& o, const std::string& v, std::string&) {
             o.openccDir = v;
             return true;
         }},
        {"time-limit-ms", "N",
         "limit per piece of text before a pipeline is restarted (default 20000)",
         Count("time-limit-ms", 100, 3600000,
               [](ServiceOptions& o, long n) { o.engine.timeLimit = std::chrono::milliseconds(n); })},
        {"renew-after", "N", "requests before a pipeline is replaced (default 2000)",
         Count("renew-after", 1, 100000000,
               [](ServiceOptions& o, long n) { o.engine.renewAfter = static_cast<int>(n); })},
        {"pipelines", "N",
         "pipelines per translation direction at most (default 2); beyond the first, one "
         "starts only while requests queue and a core is free",
         Count("pipelines", 1, 64,
               [](ServiceOptions& o, long n) { o.engine.pipelinesPerMode = static_cast<int>(n); })},
        {"pipeline-idle-s", "N",
         "stop a direction's pipelines after N seconds unused (default 600; 0: never); the "
         "default pair's first pipelines keep running",
         Count("pipeline-idle-s", 0, 31536000,
               [](ServiceOptions& o, long n) { o.engine.pipelineIdle = std::chrono::seconds(n); })},
        {"remote", "KIND=URL",
         "also translate with a remote server, behind the local engines; KIND is apy or "
         "libretranslate, URL http[s]://HOST[:PORT][/PATH]; may be given several times, "
         "earlier ones first",
         [](ServiceOptions& o, const std::string& v, std::string& error) {
             const auto eq = v.find('=');
             if (eq == std::string::npos) {
                 error = "--remote needs KIND=URL, not \"" + v + "\"";
                 return false;
             }
             return AddRemote(o, v.substr(0, eq), v.substr(eq + 1), "remote", error);
         }},
        {"apy", "URL", "the same as --remote apy=URL (e.g. http://127.0.0.1:2737)",
         [](ServiceOptions& o, const std::string& v, std::string& error) {
             return AddRemote(o, "apy", v, "apy", error);
         }},
        {"apy-connect-timeout-ms", "N",
         "time to reach a remote server, TLS handshake included (default 5000)",
         Milliseconds("apy-connect-timeout-ms", &ServiceOptions::remoteConnectTimeout)},
        {"apy-timeout-ms", "N", "time for a remote server's whole answer (default 30000)",
         Milliseconds("apy-timeout-ms", &ServiceOptions::remoteTimeout)},
        {"max-connections", "N",
         "open connections at most (default 1024, fewer when the process may not open that "
         "many files); near it, new connections close the idle ones",
         Count("max-connections", 1, 100000,
               [](ServiceOptions& o, long n) { o.server.maxConnections = static_cast<int>(n); })},
        {"header-timeout-ms", "N",
         "time to receive a request's whole header, from the connection's start or the "
         "request's first byte (default 10000)",
         Count("header-timeout-ms", 100, 3600000,
               [](ServiceOptions& o,
                  long n) { o.server.headerTimeout = std::chrono::milliseconds(n); })},
        {"idle-timeout-ms", "N",
         "time a kept-alive connection may wait for its next request (default 60000)",
         Count("idle-timeout-ms", 100, 3600000,
               [](ServiceOptions& o, long n) { o.server.idleTimeout = std::chrono::milliseconds(n); })},
        {"body-timeout-ms", "N", "time to receive a request body (default 30000)",
         Count("body-timeout-ms", 100, 3600000,
               [](ServiceOptions& o, long n) { o.server.bodyTimeout = std::chrono::milliseconds(n); })},
        {"version", nullptr, "show the version",
         [](ServiceOptions& o, const std::string&, std::string&) {
             o.version = true;
             return true;
         }},
        {"help,h", nullptr, "show this help",
         [](ServiceOptions& o, const std::string&, std::string&) {
             o.help = true;
             return true;
         }},
    };
    return table;
}

po::options_description Description() {
    po::options_description description("Options", 79, 40);
    for (const Option& option : Table()) {
        if (option.value)
            description.add_options()(option.name, po::value<std::string>()->value_name(option.value),
                                      option.help);
        else
            description.add_options()(option.name, option.help);
    }
    return description;
}

} // namespace

bool IsRemoteKind(std::string_view kind) {
    return kind == "apy" || kind == "libretranslate";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    ServiceOptions options;
    options.server.port = kDefaultServicePort;
    options.server.address = std::string(kDefaultServiceAddress);
    po::parsed_options parsed(nullptr);
    try {
        parsed = po::command_line_parser(argc, argv)
                     .options(Description())
                     .style(po::command_line_style::unix_style &
                            ~po::command_line_style::allow_guessing)
                     .run();
    } catch (const po::error& e) {
        result.error = e.what();
        return result;
    }
    // In the order written, so that remote engines keep theirs.
    for (const po::option& given : parsed.options) {
        if (given.unregistered || given.position_key >= 0) {
            result.error = "unknown argument \"" +
                           (given.original_tokens.empty() ? given.string_key
                                                          : given.original_tokens.front()) +
                           "\"";
            return result;
        }
        for (const Option& option : Table()) {
            const std::string_view name(option.name);
            if (name.substr(0, name.find(',')) != given.string_key)
                continue;
            const std::string value = given.value.empty() ? std::string() : given.value.front();
            if (!option.set(options, value, result.error))
                return result;
        }
    }
    result.options = std::move(options);
    return result;
}

std::string Usage() {
    std::ostringstream text;
    text << R"(Usage: tolkoran-service [options]

Answers the Tolkoran program's translate requests (POST /translate_t with
the form keys "langpair" and "text"): offline with Apertium and OpenCC, and with the
remote servers (Apertium APy, LibreTranslate) named on the command line and
in $XDG_CONFIG_HOME/tolkoran/service.conf. In a browser, http://ADDR:PORT/
shows a form for the same translations; GET /pairs lists which engine
translates each pair.

)" << Description()
         << R"(
On start it prints "listening on ADDR:PORT" once it accepts connections.
)";
    return text.str();
}

} // namespace tolkoran::service
