// The service's life in one object: what it is made of, declared in the
// order each part needs the ones before it, made by the constructor and
// ended by the destructor in the reverse order.
#pragma once

#include "service/dict/engine.h"
#include "service/documents/documents.h"
#include "service/http/server.h"
#include "service/local/chinese.h"
#include "service/local/engine.h"
#include "service/local/pipeline.h"
#include "service/routes/routes.h"
#include "service/runtime/options.h"
#include "service/runtime/reload.h"
#include "service/workers.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tolkoran::service {

// The address file in the runtime folder, removed at the service's end
// (also when the watchdog ends it) unless a later service wrote its own.
class OwnServiceFile {
public:
    // Writes it; false, with `why`, when it cannot be.
    bool Write(std::string text, std::string& why);
    // Removes it, once, from whichever thread comes first.
    void Remove();

private:
    std::string m_path;
    std::string m_text;
    std::once_flag m_removed;
};

// Bounds the service's end once SIGTERM or SIGINT came: when what runs has
// not ended after a while, the pipelines' stages are killed (their pieces
// end at once); when the orderly end has still not come (a remote server
// that keeps a worker waiting, a dictionary still loading), the stages are
// reaped and the process ends, with status 0 all the same.
class ExitWatchdog {
public:
    ExitWatchdog(OwnServiceFile& serviceFile, StageRegistry& stages)
        : m_serviceFile(serviceFile), m_stages(stages) {}
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;
    ~ExitWatchdog();

    void Arm();

private:
    void Run();

    OwnServiceFile& m_serviceFile;
    StageRegistry& m_stages;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

class ServiceRuntime {
public:
    // Makes the engines (they start loading in the background), the
    // dispatcher over them with the configuration file's servers, and the
    // server, not listening yet.
    explicit ServiceRuntime(const ServiceOptions& options);
    // The end: pipeline stages still starting are killed, the workers
    // joined, what they handed back to connections run, the address file
    // removed; then the parts go, each before what it uses.
    ~ServiceRuntime();
    ServiceRuntime(const ServiceRuntime&) = delete;
    ServiceRuntime& operator=(const ServiceRuntime&) = delete;

    // Listens, and handles the ticker and the signals; throws
    // boost::system::system_error when it cannot listen.
    void Start();
    // The port listened on, once started.
    unsigned short Port() const { return m_server.Port(); }
    // Writes the browser form's address file (with a secret only), saying so
    // or why not, then runs the event loop until SIGTERM or SIGINT.
    void Run();

private:
    void Tick();
    void AwaitReload();
    void Stop();
    void RunLoop();
    // The end, for the destructor.
    void End();

    ServiceOptions m_options;
    OwnServiceFile m_serviceFile;
    // The Apertium stages running, killed when the end takes too long.
    StageRegistry m_stages;
    // Made before everything it waits for, so that it ends last.
    ExitWatchdog m_watchdog{m_serviceFile, m_stages};
    // The event loop outlives the engines: their pipelines' pipes are
    // registered with it and are let go when the pipelines end. Handlers
    // run only inside Run() and the destructor, while every part is alive.
    boost::asio::io_context m_io{1};
    // The threads for what blocks: remote servers' answers, one per
    // connection at most, so that a request for a free server never queues
    // behind requests waiting for a busy one; pipelines starting; OpenCC
    // loading. Joined in the destructor before the engines that post to
    // them go.
    WorkerPool m_workers;
    // Local Apertium, OpenCC, the dictionaries, and the remote servers in
    // the dispatcher's order.
    Engine m_apertium;
    // The default pair's pipelines start loading as soon as the engine is
    // made, before anything else the service loads (OpenCC's dictionaries
    // take a while).
    bool m_warming;
    ChineseScriptsInBackground m_chinese;
    dict::Dictionaries m_dictionaries;
    Dispatcher m_dispatcher;
    ConfigReloader m_config;
    // Documents: the format handlers and zip archives on the workers, the
    // text through the pairs' engines.
    documents::DocumentService m_documents;
    Server m_server;
    boost::asio::steady_timer m_ticker{m_io};
    boost::asio::signal_set m_reload{m_io, SIGHUP};
    boost::asio::signal_set m_signals{m_io, SIGINT, SIGTERM};
    bool m_started = false;
    bool m_stopped = false; // SIGTERM or SIGINT came
};

} // namespace tolkoran::service
