// tolkoran-service: answers the Tolkoran program's translate requests with
// offline Apertium translations, or with those of an Apertium APy server.
#include "protocol/pairs.h"
#include "service/apy.h"
#include "service/engine.h"
#include "service/server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

const char kUsage[] =
    R"(Usage: tolkoran-service [options]

Answers the Tolkoran program's translate requests (POST or GET /translate_t
with "langpair" and "text") with offline Apertium translations. In a browser,
http://ADDR:PORT/ shows a form for the same translations.

Options:
  --listen ADDR          address to listen on (default 127.0.0.1)
  --port N               port (default 47080; 0 picks a free one)
  --modes DIR            Apertium mode files (default /usr/share/apertium/modes)
  --time-limit-ms N      limit per piece of text before a pipeline is
                         restarted (default 20000)
  --renew-after N        requests before a pipeline is replaced (default 2000)
  --pipelines N          pipelines per translation direction at most
                         (default 2)
  --pipeline-idle-s N    stop a direction's pipelines after N seconds
                         unused (default 600; 0: never); the default
                         pair's first pipelines keep running
  --apy URL              translate with the Apertium APy server at URL
                         (http://HOST[:PORT][/PATH], e.g. http://127.0.0.1:2737)
                         instead of local pipelines; its pair list gives the
                         pairs, and --modes, --time-limit-ms, --renew-after
                         and --pipelines do not apply
  --apy-connect-timeout-ms N
                         time to connect to the APy server (default 5000)
  --apy-timeout-ms N     time for the APy server's whole answer (default 30000)
  --max-connections N    open connections at most (default 64)
  --header-timeout-ms N  time to receive a request header, idle time on a
                         kept-alive connection included (default 60000)
  --body-timeout-ms N    time to receive a request body (default 30000)
  --help                 show this help
  --version              show the version

On start it prints "listening on ADDR:PORT" once it accepts connections.
)";

bool ParseNumber(const std::string& text, long min, long max, long& value) {
    try {
        std::size_t used = 0;
        value = std::stol(text, &used);
        return used == text.size() && value >= min && value <= max;
    } catch (const std::exception&) {
        return false;
    }
}

int Run(int argc, char** argv) {
    using namespace tolkoran::service;
    EngineOptions engineOptions;
    ServerOptions serverOptions;
    std::optional<ApyOptions> apyOptions;
    std::chrono::milliseconds apyConnectTimeout = ApyOptions().connectTimeout;
    std::chrono::milliseconds apyTimeout = ApyOptions().answerTimeout;
    serverOptions.port = tolkoran::kDefaultServicePort;
    serverOptions.address = std::string(tolkoran::kDefaultServiceAddress);

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tolkoran-service " TOLKORAN_VERSION "\n";
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "tolkoran-service: unknown option or missing value: " << arg << "\n"
                      << "Try --help.\n";
            return 2;
        }
        const std::string value = argv[++i];
        long n = 0;
        auto number = [&](long min, long max) {
            if (ParseNumber(value, min, max, n))
                return true;
            std::cerr << "tolkoran-service: " << arg << " needs a number from " << min << " to "
                      << max << ", not \"" << value << "\"\n";
            return false;
        };
        if (arg == "--listen") {
            serverOptions.address = value;
        } else if (arg == "--port") {
            if (!number(0, 65535))
                return 2;
            serverOptions.port = static_cast<unsigned short>(n);
        } else if (arg == "--modes") {
            engineOptions.modesDir = value;
        } else if (arg == "--time-limit-ms") {
            if (!number(100, 3600000))
                return 2;
            engineOptions.timeLimit = std::chrono::milliseconds(n);
        } else if (arg == "--renew-after") {
            if (!number(1, 100000000))
                return 2;
            engineOptions.renewAfter = static_cast<int>(n);
        } else if (arg == "--pipelines") {
            if (!number(1, 64))
                return 2;
            engineOptions.pipelinesPerMode = static_cast<int>(n);
        } else if (arg == "--pipeline-idle-s") {
            if (!number(0, 31536000))
                return 2;
            engineOptions.pipelineIdle = std::chrono::seconds(n);
        } else if (arg == "--max-connections") {
            if (!number(1, 100000))
                return 2;
            serverOptions.maxConnections = static_cast<int>(n);
        } else if (arg == "--header-timeout-ms") {
            if (!number(100, 3600000))
                return 2;
            serverOptions.headerTimeout = std::chrono::milliseconds(n);
        } else if (arg == "--body-timeout-ms") {
            if (!number(100, 3600000))
                return 2;
            serverOptions.bodyTimeout = std::chrono::milliseconds(n);
        } else if (arg == "--apy") {
            std::string error;
            const std::optional<ApyUrl> url = ParseApyUrl(value, error);
            if (!url) {
                std::cerr << "tolkoran-service: " << error << "\n";
                return 2;
            }
            apyOptions.emplace();
            apyOptions->url = *url;
        } else if (arg == "--apy-connect-timeout-ms") {
            if (!number(100, 3600000))
                return 2;
            apyConnectTimeout = std::chrono::milliseconds(n);
        } else if (arg == "--apy-timeout-ms") {
            if (!number(100, 3600000))
                return 2;
            apyTimeout = std::chrono::milliseconds(n);
        } else {
            std::cerr << "tolkoran-service: unknown option " << arg << "\nTry --help.\n";
            return 2;
        }
    }
    // Threads that wait on a translation: on the network for a remote server,
    // which has its own pipelines; on the local pipelines one per connection,
    // so that a request for a free direction never queues behind requests
    // waiting for a busy one.
    serverOptions.workers = apyOptions ? 8 : std::min(serverOptions.maxConnections, 256);

    // A client or a stage that goes away must give an error, not kill us.
    std::signal(SIGPIPE, SIG_IGN);

    // Either the local pipelines or a remote APy server do the translating.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ApyClient> apy;
    Translator* translator = nullptr;
    if (apyOptions) {
        apyOptions->connectTimeout = apyConnectTimeout;
        apyOptions->answerTimeout = apyTimeout;
        apy = std::make_unique<ApyClient>(*apyOptions);
        translator = apy.get();
    } else {
        engine = std::make_unique<Engine>(engineOptions);
        if (engine->router().InstalledProgramPairs().empty())
            std::cerr << "tolkoran-service: warning: no usable Apertium modes in "
                      << engineOptions.modesDir << "\n";
        translator = engine.get();
    }

    // The default pair starts warming before anything else (with APy: its
    // pair list is read).
    translator->WarmAsync(tolkoran::kLangPairs[tolkoran::kDefaultLangPair].code);

    boost::asio::io_context io;
    Server server(io, *translator, serverOptions);
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "tolkoran-service: cannot listen on " << serverOptions.address << ":"
                  << serverOptions.port << ": " << e.what() << "\n";
        return 1;
    }
    std::cout << "listening on " << serverOptions.address << ":" << server.Port() << std::endl;

    // Regularly: idle pipelines with a dead stage are replaced, unused ones
    // stopped.
    boost::asio::steady_timer reaper(io);
    std::function<void()> scheduleReap = [&] {
        reaper.expires_after(std::chrono::seconds(1));
        reaper.async_wait([&](boost::system::error_code ec) {
            if (ec)
                return;
            engine->CheckIdle();
            scheduleReap();
        });
    };
    if (engine)
        scheduleReap();

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](boost::system::error_code, int) { io.stop(); });

    std::thread second([&io] { io.run(); });
    io.run();
    second.join();
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // What the libraries throw when the system runs short (threads, signal
    // handlers, sockets) ends the service with a message, not an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "tolkoran-service: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tolkoran-service: unknown error\n";
    }
    return 1;
}
