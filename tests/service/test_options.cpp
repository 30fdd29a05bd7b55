// The service's command line and its configuration file.
#include "service/runtime/config.h"
#include "service/runtime/options.h"

#include "testsupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace tolkoran::service;

namespace {

// Puts the program name in front as argv[0], so that the tests list only the arguments that follow
// it.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tolkoran-service");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Joins the engines as "kind=url" with spaces between, so that one string comparison covers their
// number, kinds, addresses and order.
std::string Remotes(const ServiceOptions& options) {
    std::string out;
    for (const RemoteSpec& remote : options.remotes)
        out += (out.empty() ? "" : " ") + remote.kind + "=" + remote.url;
    return out;
}

// A file in a fresh folder, removed with it.
class TempFile {
public:
    // The default mode is 0600 because a file that others can read adds a message of its own,
    // which would upset the exact message counts below. The mode is set with chmod since a stream
    // creates its file under the umask.
    explicit TempFile(const std::string& text, mode_t mode = 0600) {
        // An array and not a pointer to the literal, because mkdtemp writes the folder's final
        // name over the X's in place.
        char dir[] = "/tmp/tolkoran-conf-XXXXXX";
        dir_ = ::mkdtemp(dir);
        path_ = dir_ + "/service.conf";
        // The unnamed stream closes at the end of this statement, so the whole text is in the file
        // before anyone reads it.
        std::ofstream(path_) << text;
        ::chmod(path_.c_str(), mode);
    }
    ~TempFile() {
        // The file goes first, since rmdir removes only an empty folder.
        std::remove(path_.c_str());
        ::rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_;
};

} // namespace

TEST_CASE("command line options and their values") {
    const CommandLine defaults = Parse({});
    // REQUIRE ends the test case here if parsing failed, so the lines below never look into empty
    // options.
    REQUIRE(defaults.options);
    CHECK(defaults.options->server.address == "127.0.0.1");
    CHECK(defaults.options->server.port == 47080);
    CHECK(defaults.options->remotes.empty());

    // Mixes both spellings of a value, "--renew-after=7" and "--port 0", and includes values at
    // the edge of their range: port 0 is the lowest allowed and 64 pipelines the most.
    const CommandLine all =
        Parse({"--listen", "::1", "--port", "0", "--modes", "/m", "--time-limit-ms", "100",
               "--renew-after=7", "--pipelines", "64", "--max-connections", "3",
               "--header-timeout-ms", "3600000", "--body-timeout-ms", "500",
               "--idle-timeout-ms", "700", "--apy-connect-timeout-ms", "250", "--apy-timeout-ms", "1000", "--opencc-data",
               "/o"});
    REQUIRE(all.options);
    const ServiceOptions& o = *all.options;
    CHECK(o.server.address == "::1");
    CHECK(o.server.port == 0);
    CHECK(o.engine.modesDir == "/m");
    CHECK(o.engine.timeLimit.count() == 100);
    CHECK(o.engine.renewAfter == 7);
    CHECK(o.engine.pipelinesPerMode == 64);
    CHECK(o.server.maxConnections == 3);
    CHECK(o.server.headerTimeout.count() == 3600000);
    CHECK(o.server.bodyTimeout.count() == 500);
    CHECK(o.server.idleTimeout.count() == 700);
    CHECK(o.remoteConnectTimeout.count() == 250);
    CHECK(o.remoteTimeout.count() == 1000);
    CHECK(o.openccDir == "/o");
    CHECK(Parse({"--help"}).options->help);
    CHECK(Parse({"-h"}).options->help);
    CHECK(Usage().find("--remote KIND=URL") != std::string::npos);
}

TEST_CASE("remote engines keep the command line's order") {
    // "--apy URL" means the same as "--remote apy=URL" and takes its place in the same list, so
    // the one given between two --remote options comes out second.
    const CommandLine line =
        Parse({"--remote", "libretranslate=https://lt.example.org", "--apy",
               "http://127.0.0.1:2737", "--remote", "apy=http://[::1]:2738/apy"});
    REQUIRE(line.options);
    CHECK(Remotes(*line.options) == "libretranslate=https://lt.example.org "
                                    "apy=http://127.0.0.1:2737 apy=http://[::1]:2738/apy");
}

TEST_CASE("bad command lines are refused with the option named") {
    struct Row {
        std::vector<const char*> args;
        const char* says;
    };
    // Each text is only a part the error must contain. The numbers are refused as a whole if
    // anything but digits is in them, such as a leading space, a sign or the "x" of "12x". The
    // value of twenty nines is too large even for 64 bits and must give an error instead of
    // wrapping round.
    const std::vector<Row> rows = {
        {{"--port", "65536"}, "--port needs a number from 0 to 65535, not \"65536\""},
        {{"--port", "-1"}, "--port needs a number"},
        {{"--port", " 80"}, "--port needs a number"},
        {{"--pipelines", "0"}, "--pipelines needs a number from 1 to 64, not \"0\""},
        {{"--time-limit-ms", "+500"}, "--time-limit-ms needs a number"},
        {{"--renew-after", "12x"}, "--renew-after needs a number"},
        {{"--apy-timeout-ms", "99999999999999999999"}, "--apy-timeout-ms needs a number"},
        {{"--remote", "http://x"}, "--remote needs KIND=URL"},
        {{"--remote", "deepl=https://x"}, "KIND apy or libretranslate, not \"deepl\""},
        {{"--remote", "apy=ftp://x"}, "does not start with http:// or https://"},
        {{"--apy", "http://host:0"}, "no number from 1 to 65535"},
        {{"--port"}, "port"},
        {{"--bogus"}, "bogus"},
        {{"stray"}, "stray"},
        {{"--key", "secret"}, "key"}, // a key is never taken from the command line
    };
    for (const Row& row : rows) {
        const std::string context = row.args.front();
        CAPTURE(context);
        const CommandLine line = Parse(row.args);
        // A refused line gives no options at all, so a caller cannot start with the part that was
        // read before the mistake.
        CHECK_FALSE(line.options);
        CHECK(line.error.find(row.says) != std::string::npos);
    }
}

TEST_CASE("configuration file: engines in order, bad sections left out") {
    // Six sections, of which three survive. Spaces around "=" are optional, and a section ends
    // where the next header begins, with or without an empty line between.
    const TempFile file("; remote engines\n"
                        "[engine libre]\n"
                        "kind = libretranslate\n"
                        "url = https://translate.example.org\n"
                        "key = s3cret\n"
                        "\n"
                        "[engine apy]\n"
                        "kind=apy\n"
                        "url=http://127.0.0.1:2737/\n"
                        "[engine nokind]\n"
                        "url = http://x\n"
                        "[engine badurl]\n"
                        "kind = apy\n"
                        "url = 127.0.0.1:2737\n"
                        "[engine extra]\n"
                        "kind = apy\n"
                        "url = http://y\n"
                        "colour = blue\n"
                        "[other]\n"
                        "kind = apy\n");
    const ConfigFile config = ReadConfigFile(file.path());
    REQUIRE(config.remotes.size() == 3);
    CHECK(config.remotes[0].name == "libre");
    CHECK(config.remotes[0].kind == "libretranslate");
    CHECK(config.remotes[0].url == "https://translate.example.org");
    CHECK(config.remotes[0].key == "s3cret");
    CHECK(config.remotes[1].name == "apy");
    CHECK(config.remotes[1].url == "http://127.0.0.1:2737/");
    // An unknown key costs only a message and its engine stays, whereas a missing kind or a
    // malformed address drops the whole section.
    CHECK(config.remotes[2].name == "extra");
    const std::vector<std::string> says = {"[engine nokind] needs kind = apy",
                                           "[engine badurl]: the server address",
                                           "unknown key \"colour\"", "[other] is not [engine NAME]"};
    // The messages are compared by index, so they must come in the order of the sections in the
    // file, one for each problem.
    REQUIRE(config.messages.size() == says.size());
    for (std::size_t i = 0; i < says.size(); ++i) {
        CAPTURE(config.messages[i]);
        CHECK(config.messages[i].find(says[i]) != std::string::npos);
        // Position 0 means that the message begins with the path of the file it is about.
        CHECK(config.messages[i].find(file.path()) == 0);
    }
}

TEST_CASE("configuration file: missing, unreadable by syntax, readable by others") {
    // A file that does not exist is no mistake: it gives no message, unlike the paths below that
    // exist but cannot be used.
    CHECK(ReadConfigFile("/nonexistent/tolkoran/service.conf").messages.empty());

    // A section name used twice spoils the whole file. The first [engine a] is complete and would
    // be accepted alone, yet no engine is kept.
    const TempFile broken("[engine a]\nkind = apy\nurl = http://x\n[engine a]\nkind = apy\n");
    const ConfigFile duplicate = ReadConfigFile(broken.path());
    CHECK(duplicate.remotes.empty());
    REQUIRE(duplicate.messages.size() == 1);
    CHECK(duplicate.messages[0].find("the file is not used") != std::string::npos);

    // Neither a FIFO (which would hold the start) nor a folder or device is read.
    for (const std::string other : {"fifo", "/dev/zero", "/tmp"}) {
        CAPTURE(other);
        // The FIFO is made next to the configuration file, inside the folder of "broken"; the
        // other two entries are used as paths just as they stand.
        const std::string path = other == "fifo" ? broken.path() + ".fifo" : other;
        if (other == "fifo")
            REQUIRE(::mkfifo(path.c_str(), 0600) == 0);
        const ConfigFile refused = ReadConfigFile(path);
        CHECK(refused.remotes.empty());
        REQUIRE(refused.messages.size() == 1);
        CHECK(refused.messages[0].find("not a regular file") != std::string::npos);
        // It has to go before "broken" is destroyed, whose rmdir would fail on a folder that still
        // holds the FIFO.
        if (other == "fifo")
            ::unlink(path.c_str());
    }

    // The header lacks its closing bracket, which gives one message for the file and not a further
    // one for the lines after it.
    const TempFile garbage("[engine a\nkind = apy\n");
    CHECK(ReadConfigFile(garbage.path()).messages.size() == 1);

    // Mode 0644 lets group and others read the key. That brings a message with the remedy, but the
    // engine is still used.
    const TempFile open("[engine a]\nkind = libretranslate\nurl = http://x\nkey = k\n", 0644);
    const ConfigFile shared = ReadConfigFile(open.path());
    CHECK(shared.remotes.size() == 1);
    REQUIRE(shared.messages.size() == 1);
    CHECK(shared.messages[0].find("can be read by other users") != std::string::npos);
    CHECK(shared.messages[0].find("chmod 600") != std::string::npos);
}

TEST_CASE("configuration file path follows XDG_CONFIG_HOME") {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the first setenv, which may invalidate what getenv returned.
    // After that the two pointers serve only to tell whether a variable was set.
    const std::string config = savedConfig ? savedConfig : "", home = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    CHECK(DefaultConfigPath() == "/cfg/tolkoran/service.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/u", 1);
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME just as
    // it does below with the variable unset.
    CHECK(DefaultConfigPath() == "/home/u/.config/tolkoran/service.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    CHECK(DefaultConfigPath() == "/home/u/.config/tolkoran/service.conf");
    // The checks above are CHECK and not REQUIRE, so a failed one still reaches this restoring. If
    // XDG_CONFIG_HOME was unset at the start, the unsetenv has already put that back.
    if (savedConfig)
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
}
