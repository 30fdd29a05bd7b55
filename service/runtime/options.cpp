/*
 * Fills a ServiceOptions from the command line and makes the help text from the same table of
 * options. Description builds that table; the notifiers and switches in it write straight into the
 * ServiceOptions passed to it, so that object has to stay in place while the table is in use.
 * ParseCommandLine lets Program_options split the arguments, then parses and notifies them one by
 * one in the order written. Numbers pass through validate and Range, remote servers through
 * AddRemote. A value that is refused throws po::error, which ParseCommandLine turns into the
 * message of its result.
 */
#include "service/runtime/options.h"

#include "protocol/pairs.h"
#include "protocol/serviceconf.h"
#include "service/remote/client.h"

#include <boost/program_options.hpp>

#include <charconv>
#include <functional>
#include <optional>
#include <sstream>

namespace tolkoran::service {

namespace po = boost::program_options;

namespace {

// A whole number as written. Boost's own conversion (lexical_cast) would take
// a plus sign, and a minus sign into an unsigned type, so the text is read
// here (validate below); each option's notifier checks the range and names
// the option in its error.
struct Number {
    // Kept as typed so that Range can quote it in its error, even when no number came of it.
    std::string text;
    std::optional<long> value; // none when the text is not a number a long holds
};

// Program_options' hook for a value type of its own.
// NOLINTNEXTLINE(readability-identifier-naming): the name Program_options looks up
void validate(boost::any& out, const std::vector<std::string>& values, Number*, int) {
    // Throws, as a po::error, unless there is exactly one value.
    Number number{po::validators::get_single_string(values), std::nullopt};
    const std::string& text = number.text;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "80x" reads as 80 but stops at the x, while "+80" and "
    // 80" read nothing. A number too large for a long sets ec. In these cases value stays none.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size())
        number.value = value;
    // Stored even without a number, so that the notifier still runs and can name the option, which
    // is not known here.
    out = number;
}

// A number from `min` to `max` for `option`, handed to `set`.
po::typed_value<Number>* Range(const char* option, const char* valueName, long min, long max,
                               std::function<void(long)> set) {
    // The lambda keeps the pointer option, not a copy of its text, so callers have to pass
    // something that outlives the table, as the string literals below do.
    return po::value<Number>()->value_name(valueName)->notifier(
        [option, min, max, set = std::move(set)](const Number& number) {
            // Both ends are allowed: for --port, 0 and 65535 pass, while 65536, -1 and "abc"
            // throw. As set runs only after this check, the callers' casts to int and unsigned
            // short cannot cut a value off, provided the range given fits the field's type.
            if (!number.value || *number.value < min || *number.value > max)
                throw po::error("--" + std::string(option) + " needs a number from " +
                                std::to_string(min) + " to " + std::to_string(max) +
                                ", not \"" + number.text + "\"");
            set(*number.value);
        });
}

// The field is held by reference and written when the option is notified. From a tenth of a second
// to an hour is accepted, so 0 is an error here and not a way to say "no limit".
po::typed_value<Number>* Milliseconds(const char* option, std::chrono::milliseconds& field) {
    return Range(option, "N", 100, 3600000,
                 [&field](long n) { field = std::chrono::milliseconds(n); });
}

// Makes no check of its own; a set that refuses the text throws po::error itself, as the one for
// --remote does.
po::typed_value<std::string>* Text(const char* valueName, std::function<void(const std::string&)> set) {
    return po::value<std::string>()->value_name(valueName)->notifier(std::move(set));
}

// Appends the server only when both kind and URL pass, so a throw leaves the list as it was.
void AddRemote(ServiceOptions& o, const std::string& kind, const std::string& url,
               const std::string& option) {
    std::string error;
    // MakeRemote in runtime.cpp takes every kind other than apy for LibreTranslate, so an unknown
    // one has to be stopped here.
    if (!IsRemoteKind(kind))
        throw po::error("--" + option + " needs KIND=URL with KIND apy or libretranslate, not \"" +
                        kind + "\"");
    // The parsed result is dropped and only the text kept. MakeRemote parses it again and
    // dereferences the result without a check, relying on this one.
    if (!ParseRemoteUrl(url, error))
        throw po::error("--" + option + ": " + error);
    // The key stays empty, as no option sets it, and the option's name stands where a
    // configuration section's name would.
    o.remotes.push_back({kind, url, {}, option});
}

// The options, with notifiers that set them in `o`.
po::options_description Description(ServiceOptions& o) {
    // Lines of 79 columns, at least 40 of them for the descriptions.
    po::options_description description("Options", 79, 40);
    // The defaults in these texts are only words: the values come from ServiceOptions'
    // initializers and from ParseCommandLine, so a change has to be made in both places. An option
    // that is not given leaves its field alone.
    description.add_options()
        ("listen", Text("ADDR", [&o](const std::string& v) { o.server.address = v; }),
         "address to listen on (default 127.0.0.1)")
        ("port", Range("port", "N", 0, 65535,
                       [&o](long n) { o.server.port = static_cast<unsigned short>(n); }),
         "port (default 47080; 0 picks a free one)")
        ("modes", Text("DIR", [&o](const std::string& v) { o.engine.modesDir = v; }),
         "Apertium mode files (default /usr/share/apertium/modes); an empty folder means no "
         "local Apertium pairs")
        ("opencc-data", Text("DIR", [&o](const std::string& v) { o.openccDir = v; }),
         "OpenCC configurations (default: OpenCC's own folder)")
        ("dictionaries", Text("DIR", [&o](const std::string& v) { o.dictionariesDir = v; }),
         "dictd-format dictionaries, folders separated by ':' (default /usr/share/dictd and the "
         "service's own share/tolkoran/dictionaries); an empty value means none")
        ("hunspell", Text("DIR", [&o](const std::string& v) { o.hunspellDir = v; }),
         "Hunspell dictionaries for finding words' base forms (default /usr/share/hunspell)")
        ("time-limit-ms", Milliseconds("time-limit-ms", o.engine.timeLimit),
         "limit per piece of text before a pipeline is restarted (default 20000)")
        ("renew-after", Range("renew-after", "N", 1, 100000000,
                              [&o](long n) { o.engine.renewAfter = static_cast<int>(n); }),
         "requests before a pipeline is replaced (default 2000)")
        ("pipelines", Range("pipelines", "N", 1, 64,
                            [&o](long n) { o.engine.pipelinesPerMode = static_cast<int>(n); }),
         "pipelines per translation direction at most (default 2); beyond the first, one "
         "starts only while requests queue and a core is free")
        ("pipeline-idle-s", Range("pipeline-idle-s", "N", 0, 31536000,
                                  [&o](long n) { o.engine.pipelineIdle = std::chrono::seconds(n); }),
         "stop a direction's pipelines after N seconds unused (default 600; 0: never); the "
         "default pair's first pipelines keep running")
        ("remote", Text("KIND=URL",
                        [&o](const std::string& v) {
                            // Split at the first '=', so the URL may hold others: in "apy=URL" eq
                            // is 3, the kind is the first three characters and the URL starts at
                            // 4.
                            const auto eq = v.find('=');
                            // Without this, npos + 1 would wrap to 0 and the whole text would
                            // serve as both kind and URL.
                            if (eq == std::string::npos)
                                throw po::error("--remote needs KIND=URL, not \"" + v + "\"");
                            AddRemote(o, v.substr(0, eq), v.substr(eq + 1), "remote");
                        }),
         "also translate with a remote server, behind the local engines; KIND is apy or "
         "libretranslate, URL http[s]://HOST[:PORT][/PATH]; may be given several times, "
         "earlier ones first")
        ("apy", Text("URL", [&o](const std::string& v) { AddRemote(o, "apy", v, "apy"); }),
         "the same as --remote apy=URL (e.g. http://127.0.0.1:2737)")
        ("apy-connect-timeout-ms", Milliseconds("apy-connect-timeout-ms", o.remoteConnectTimeout),
         "time to reach a remote server, TLS handshake included (default 5000)")
        ("apy-timeout-ms", Milliseconds("apy-timeout-ms", o.remoteTimeout),
         "time for a remote server's whole answer (default 30000); ten times that for a "
         "document")
        ("max-connections", Range("max-connections", "N", 1, 100000,
                                  [&o](long n) { o.server.maxConnections = static_cast<int>(n); }),
         "open connections at most (default 1024, fewer when the process may not open that "
         "many files); near it, new connections close the idle ones")
        ("header-timeout-ms", Milliseconds("header-timeout-ms", o.server.headerTimeout),
         "time to receive a request's whole header, from the connection's start or the "
         "request's first byte (default 10000)")
        ("idle-timeout-ms", Milliseconds("idle-timeout-ms", o.server.idleTimeout),
         "time a kept-alive connection may wait for its next request (default 60000)")
        ("body-timeout-ms", Milliseconds("body-timeout-ms", o.server.bodyTimeout),
         "time to receive a request body (default 30000)")
        ("body-idle-timeout-ms", Milliseconds("body-idle-timeout-ms", o.server.bodyIdleTimeout),
         "time a request body may send nothing (default 10000)")
        ("version", po::bool_switch(&o.version), "show the version")
        ("help,h", po::bool_switch(&o.help), "show this help");
    return description;
}

} // namespace

// The match is exact, so "APY" is refused. A kind added here also needs its own branch in
// MakeRemote.
bool IsRemoteKind(std::string_view kind) {
    return kind == "apy" || kind == "libretranslate";
}

// Sets either options or error, and stops at the first error. --help and --version only set their
// flags; acting on them is left to the caller.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    ServiceOptions options;
    // Set before any notifier runs, so that --port and --listen override them.
    options.server.port = kDefaultServicePort;
    options.server.address = std::string(kDefaultServiceAddress);
    const po::options_description description = Description(options);
    try {
        // Splits the arguments without setting anything. With guessing off, a shortened name such
        // as --time is an error instead of standing for --time-limit-ms.
        const po::parsed_options parsed =
            po::command_line_parser(argc, argv)
                .options(description)
                .style(po::command_line_style::unix_style & ~po::command_line_style::allow_guessing)
                .run();
        // Each value is read and handed to its notifier in the order written
        // (not through a variables_map, which sorts by name): remote engines
        // keep their order, and an option given again overrides.
        for (const po::option& given : parsed.options) {
            // A bare word such as "start" comes back with a position and no name, so it has to be
            // refused before the lookup by name below.
            if (given.unregistered || given.position_key >= 0) {
                result.error = "unknown argument \"" +
                               (given.original_tokens.empty() ? given.string_key
                                                              : given.original_tokens.front()) +
                               "\"";
                return result;
            }
            const po::value_semantic& semantic = *description.find(given.string_key, false).semantic();
            // A new one for each option: the library's validators for text and switches refuse an
            // any that already holds a value, so a second --remote would fail with a shared one.
            boost::any value;
            semantic.parse(value, given.value, true);
            semantic.notify(value);
        }
    } catch (const po::error& e) {
        // Reached from the parser and from the notifiers alike. Values already written to the
        // local options are dropped with it.
        result.error = e.what();
        return result;
    }
    // Comes after the loop because the table's notifiers refer to this object; none runs from here
    // on.
    result.options = std::move(options);
    return result;
}

std::string Usage() {
    // Only gives the notifiers something to refer to: printing the table runs none of them.
    ServiceOptions unused;
    std::ostringstream text;
    text << R"(Usage: tolkoran-service [options]

Answers the Tolkoran program's translate requests (POST /translate_t with
the form keys "langpair" and "text"): offline with Apertium and OpenCC, and with the
remote servers (Apertium APy, LibreTranslate) named on the command line and
in )" << ServiceConfPath()
         << R"( (read again when it changes, and on SIGHUP).
In a browser, http://ADDR:PORT/ shows a form for the same translations;
GET /pairs lists which engine translates each pair.

)" << Description(unused)
         << R"(
On start it prints "listening on ADDR:PORT" once it accepts connections.
With TOLKORAN_SERVICE_SECRET in the environment every request must carry the
secret (Authorization: Bearer SECRET, or the cookie set by the form's address
written to $XDG_RUNTIME_DIR/tolkoran/service); without it every local user can
use the service.
SIGTERM or SIGINT ends it.
)";
    return text.str();
}

} // namespace tolkoran::service
