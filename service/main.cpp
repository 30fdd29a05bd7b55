// tolkoran-service: answers the Tolkoran program's translate requests with
// offline Apertium and OpenCC translations, and with those of the remote
// servers the user names.
#include "protocol/pairs.h"
#include "service/apy.h"
#include "service/chinese.h"
#include "service/config.h"
#include "service/documents/documents.h"
#include "service/engine.h"
#include "service/libretranslate.h"
#include "service/options.h"
#include "service/routes.h"
#include "service/server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

int Run(int argc, char** argv) {
    using namespace tolkoran::service;
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        std::cerr << "tolkoran-service: " << commandLine.error << "\nTry --help.\n";
        return 2;
    }
    ServiceOptions options = *commandLine.options;
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "tolkoran-service " TOLKORAN_VERSION "\n";
        return 0;
    }

    // The configuration file's engines come behind the command line's.
    const std::string configPath = DefaultConfigPath();
    ConfigFile config = ReadConfigFile(configPath);
    for (const std::string& message : config.messages)
        std::cerr << "tolkoran-service: " << message << "\n";
    for (RemoteSpec& named : config.remotes)
        options.remotes.push_back(std::move(named));

    // Threads that wait on a translation, one per connection, so that a
    // request for a free direction or server never queues behind requests
    // waiting for a busy one.
    options.server.workers = std::min(options.server.maxConnections, 256);

    // A client or a stage that goes away must give an error, not kill us.
    std::signal(SIGPIPE, SIG_IGN);

    // The event loop outlives the engines: their pipelines' pipes are
    // registered with it and are let go when the pipelines end.
    boost::asio::io_context io(1);

    // Local Apertium, OpenCC, then the remote servers in order.
    Engine apertium(options.engine);
    // The default pair's pipelines start loading at once, before anything
    // else the service loads (OpenCC's dictionaries take a while).
    apertium.WarmAsync(tolkoran::kLangPairs[tolkoran::kDefaultLangPair].code);
    if (apertium.InstalledProgramPairs().empty())
        std::cerr << "tolkoran-service: warning: no usable Apertium modes in "
                  << options.engine.modesDir << "\n";
    ChineseScriptsInBackground chinese(
        options.openccDir, [](const std::vector<std::string>& errors) {
            for (const std::string& error : errors)
                std::cerr << "tolkoran-service: warning: " << error << "\n";
        });
    std::vector<std::unique_ptr<Translator>> remotes;
    for (const RemoteSpec& named : options.remotes) {
        std::string error;
        RemoteOptions remote;
        remote.url = *ParseRemoteUrl(named.url, error); // checked when read
        remote.connectTimeout = options.remoteConnectTimeout;
        remote.answerTimeout = options.remoteTimeout;
        if (named.kind == "apy")
            remotes.push_back(std::make_unique<ApyClient>(remote));
        else
            remotes.push_back(std::make_unique<LibreClient>(remote, named.key));
    }
    std::vector<Translator*> engines = {&apertium, &chinese};
    for (const auto& remote : remotes)
        engines.push_back(remote.get());
    Dispatcher dispatcher(engines);

    // The remote servers are asked for their pairs.
    dispatcher.WarmAsync(tolkoran::kLangPairs[tolkoran::kDefaultLangPair].code);

    Server server(io, dispatcher, options.server);
    documents::DocumentService documentService(dispatcher, engines);
    server.SetDocumentHandler(documentService.Handler());
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "tolkoran-service: cannot listen on " << options.server.address << ":"
                  << options.server.port << ": " << e.what() << "\n";
        return 1;
    }
    std::cout << "listening on " << options.server.address << ":" << server.Port() << std::endl;

    // Regularly: idle pipelines with a dead stage are replaced, unused ones
    // stopped, and remote servers that are down tried again when their wait
    // is over.
    boost::asio::steady_timer ticker(io);
    std::function<void()> scheduleTick = [&] {
        ticker.expires_after(std::chrono::seconds(1));
        ticker.async_wait([&](boost::system::error_code ec) {
            if (ec)
                return;
            apertium.CheckIdle();
            dispatcher.Retry();
            scheduleTick();
        });
    };
    scheduleTick();

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](boost::system::error_code, int) { io.stop(); });

    // One thread runs the event loop: nothing on it blocks (pipelines are
    // driven asynchronously, what waits runs on the server's workers), and a
    // second thread would only add wake-ups between the two per request.
    io.run();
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
