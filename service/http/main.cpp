// tolkoran-service: answers the Tolkoran program's translate requests with
// offline Apertium and OpenCC translations, and with those of the remote
// servers the user names.
#include "protocol/pairs.h"
#include "protocol/servicefile.h"
#include "service/documents/documents.h"
#include "service/documents/filter.h"
#include "service/remote/apy.h"
#include "service/local/chinese.h"
#include "service/dict/engine.h"
#include "service/http/config.h"
#include "service/local/engine.h"
#include "service/remote/libretranslate.h"
#include "service/http/options.h"
#include "service/http/reload.h"
#include "service/routes/routes.h"
#include "service/http/server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// share/tolkoran/<name> beside the folder the executable is in.
std::string OwnDataFolder(const std::string& name) {
    std::string exe(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (length <= 0)
        return "/usr/share/tolkoran/" + name;
    exe.resize(static_cast<std::size_t>(length));
    const std::size_t bin = exe.rfind('/');
    const std::size_t prefix = bin == std::string::npos || bin == 0 ? bin : exe.rfind('/', bin - 1);
    if (prefix == std::string::npos)
        return "/usr/share/tolkoran/" + name;
    return exe.substr(0, prefix) + "/share/tolkoran/" + name;
}

// The address file in the runtime folder, removed at the service's end
// (also when the watchdog ends it) unless a later service wrote its own.
struct OwnServiceFile {
    std::string path;
    std::string text;
};
OwnServiceFile g_serviceFile;
std::once_flag g_serviceFileRemoved;

void RemoveOwnServiceFile() {
    std::call_once(g_serviceFileRemoved, [] {
        if (!g_serviceFile.path.empty())
            tolkoran::RemoveServiceFile(g_serviceFile.path, g_serviceFile.text);
    });
}

// The secret the program hands over in the environment, taken out of it so
// that no pipeline stage or format handler started later inherits it.
// Nothing when the variable is unset; false when it is set but unusable.
bool TakeSecret(std::string& secret) {
    const std::string name(tolkoran::kServiceSecretVariable);
    const char* value = std::getenv(name.c_str());
    if (!value)
        return true;
    secret = value;
    ::unsetenv(name.c_str());
    return tolkoran::IsUsableSecret(secret);
}

// Bounds the service's end once SIGTERM or SIGINT came: when what runs has
// not ended after a while, the pipelines' stages are killed (their pieces
// end at once); when the orderly end has still not come (a remote server
// that keeps a worker waiting, a dictionary still loading), the stages are
// reaped and the process ends, with status 0 all the same.
class ExitWatchdog {
public:
    ExitWatchdog() = default;
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;
    ~ExitWatchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Arm() {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_changed.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_done; }))
            return;
        tolkoran::service::Pipeline::KillAll();
        if (m_changed.wait_for(lock, std::chrono::milliseconds(700), [this] { return m_done; }))
            return;
        tolkoran::service::Pipeline::KillAll();
        // Killed stages end at once; a few tries collect them all.
        for (int round = 0; round < 20; ++round) {
            pid_t pid;
            while ((pid = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
            }
            if (pid < 0)
                break; // no child left
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        RemoveOwnServiceFile();
        std::cout.flush();
        std::_Exit(0);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

// Joins the workers when it goes, before the engines, routes and server
// declared ahead of it, whose jobs they run.
struct JoinWorkers {
    tolkoran::service::WorkerPool& workers;
    ~JoinWorkers() { workers.Join(); }
};

// Each connection is a file: the soft limit (often 1024) goes up to the
// hard one, so that thousands of idle connections cannot use them all.
void RaiseFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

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
    if (!TakeSecret(options.server.secret)) {
        std::cerr << "tolkoran-service: " << tolkoran::kServiceSecretVariable
                  << " must be 32 to 256 hexadecimal digits.\n";
        return 2;
    }

    // A client or a stage that goes away must give an error, not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    // Apertium's deformatters write a document's long blocks to files in
    // /tmp (taken back at once); they must be readable by this user only.
    // posix_spawn cannot set a child's umask, and the service writes no
    // files of its own, so its own umask is the handlers'.
    ::umask(077);
    RaiseFileLimit();

    // Declared before everything it waits for, so that it ends last.
    ExitWatchdog watchdog;

    // The event loop outlives the engines: their pipelines' pipes are
    // registered with it and are let go when the pipelines end.
    boost::asio::io_context io(1);

    // The threads for what blocks: remote servers' answers, one per
    // connection at most, so that a request for a free server never queues
    // behind requests waiting for a busy one; pipelines starting; OpenCC
    // loading. Joined (by JoinWorkers) before the engines that post to them go.
    WorkerPool workers(static_cast<std::size_t>(std::min(options.server.maxConnections, 256)));

    // Local Apertium, OpenCC, then the remote servers in order.
    Engine apertium(options.engine, workers);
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
        },
        workers);
    // Debian's dictionaries, for words in every pair that has one, and the
    // service's own (CC-CEDICT's) beside its executable: installed, that is
    // /usr/share/tolkoran/dictionaries; in a build folder, the one made there.
    std::string dictionariesDir = options.dictionariesDir;
    if (dictionariesDir == tolkoran::service::kDefaultDictionaries)
        dictionariesDir = "/usr/share/dictd:" + OwnDataFolder("dictionaries");
    dict::Dictionaries dictionaries(
        {dictionariesDir, options.hunspellDir}, workers,
        [](const std::string& line) { std::cerr << "tolkoran-service: warning: " << line << "\n"; });
    // The sentence engines first, the remote servers among them (the
    // command line's, then the configuration file's); a pair goes to the
    // dictionaries only when none of those can translate it.
    Dispatcher dispatcher({&apertium, &chinese, &dictionaries}, &dictionaries);
    ConfigReloader config(
        DefaultConfigPath(), dispatcher, {&apertium, &chinese}, options.remotes, {&dictionaries},
        [&](const RemoteSpec& named) -> std::shared_ptr<Translator> {
            std::string error;
            RemoteOptions remote;
            remote.url = *ParseRemoteUrl(named.url, error); // checked when read
            remote.connectTimeout = options.remoteConnectTimeout;
            remote.answerTimeout = options.remoteTimeout;
            // Shared: a request still on a server the file no longer names
            // keeps its engine until it is answered.
            if (named.kind == "apy")
                return std::make_shared<ApyClient>(remote, workers);
            return std::make_shared<LibreClient>(remote, named.key, workers);
        },
        [](const std::string& line) { std::cerr << "tolkoran-service: " << line << "\n"; });
    config.Load();

    // The remote servers are asked for their pairs.
    dispatcher.WarmAsync(tolkoran::kLangPairs[tolkoran::kDefaultLangPair].code);

    Server server(io, dispatcher, options.server);
    // Documents: the format handlers and zip archives on the workers, the
    // text through the pairs' engines.
    // A remote server gets ten times a text's time for a document.
    documents::DocumentOptions documentOptions;
    documentOptions.remoteTimeout = 10 * options.remoteTimeout;
    documents::DocumentService documentService(dispatcher, workers, documentOptions);
    server.SetDocumentHandler(&documentService);
    const JoinWorkers joinWorkers{workers};
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "tolkoran-service: cannot listen on " << options.server.address << ":"
                  << options.server.port << ": " << e.what() << "\n";
        return 1;
    }

    // Regularly: idle pipelines with a dead stage are replaced, unused ones
    // stopped, remote servers that are down tried again when their wait
    // is over, and the configuration file read again when it changed.
    // The file is looked at with stat() on this tick rather than watched
    // with inotify: its folder may not exist yet (or be made, removed and
    // replaced), which a watch on it would miss, and one stat() a second
    // sees every kind of change (replaced by rename, edited in place,
    // made, removed, its permissions) on every system, within a second.
    boost::asio::steady_timer ticker(io);
    std::function<void()> scheduleTick = [&] {
        ticker.expires_after(std::chrono::seconds(1));
        ticker.async_wait([&](boost::system::error_code ec) {
            if (ec)
                return;
            apertium.CheckIdle();
            dispatcher.Retry();
            config.LoadIfChanged();
            scheduleTick();
        });
    };
    scheduleTick();

    // On SIGTERM or SIGINT: no new connection, the idle ones closed, the
    // requests waiting cancelled, no pipeline starts; the pieces running may
    // finish (the watchdog bounds how long). The event loop then runs out
    // of work and ends. SIGHUP reads the configuration file again at once.
    boost::asio::signal_set reload(io, SIGHUP);
    std::function<void()> awaitReload = [&] {
        reload.async_wait([&](boost::system::error_code ec, int) {
            if (ec)
                return;
            config.Load();
            awaitReload();
        });
    };
    awaitReload();
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](boost::system::error_code ec, int) {
        if (ec)
            return;
        watchdog.Arm();
        ticker.cancel();
        reload.cancel();
        server.Shutdown();
        apertium.Stop();
        documents::StopFilters();
    });
    // Said once SIGTERM and SIGHUP are handled, so that an end asked for at
    // once is a clean one (the address file removed) and a reload right
    // after the start does not end the service.
    if (options.server.secret.empty()) {
        std::cerr << "tolkoran-service: no " << tolkoran::kServiceSecretVariable
                  << " was given: every local user can use this service, and the servers and "
                     "keys of its settings through it.\n";
    } else {
        // The browser form's address, for this user alone.
        std::string why;
        g_serviceFile.text = tolkoran::ServiceFileText(options.server.address, server.Port(),
                                                       options.server.secret);
        if (const auto path = tolkoran::WriteServiceFile(g_serviceFile.text, &why))
            g_serviceFile.path = *path;
        else
            std::cerr << "tolkoran-service: no address file for the browser form: " << why
                      << "; only the program that started the service can use it.\n";
    }
    std::cout << "listening on " << options.server.address << ":" << server.Port() << std::endl;

    // One thread runs the event loop: nothing on it blocks (pipelines are
    // driven asynchronously, what waits runs on the workers), and a
    // second thread would only add wake-ups between the two per request.
    // Whatever a handler throws ends that handler's connection, never the
    // service.
    const auto runLoop = [&io] {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& e) {
                std::cerr << "tolkoran-service: " << e.what() << "\n";
            }
        }
    };
    runLoop();
    // Starts still under way end now; the workers' jobs then end quickly,
    // and what they handed back to connections runs before anything it
    // refers to goes away.
    Pipeline::KillAll();
    server.Stop();
    workers.Join();
    io.restart();
    runLoop();
    RemoveOwnServiceFile();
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
