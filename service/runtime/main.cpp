// tolkoran-service: answers the Tolkoran program's translate requests with
// offline Apertium and OpenCC translations, and with those of the remote
// servers the user names.
#include "protocol/servicefile.h"
#include "service/runtime/options.h"
#include "service/runtime/runtime.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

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

    ServiceRuntime service(options);
    try {
        service.Start();
    } catch (const std::exception& e) {
        std::cerr << "tolkoran-service: cannot listen on " << options.server.address << ":"
                  << options.server.port << ": " << e.what() << "\n";
        return 1;
    }
    service.Run();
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
