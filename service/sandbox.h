// The programs the service runs on what it is sent (format handlers and
// engine stages) get no network: a document's XML that names an address
// must not reach it, whatever a handler's reader resolves.
#pragma once

#include <string>
#include <vector>

namespace tolkoran::service {

// The words put in front of such a program's command: util-linux's
// unshare with a user and network namespace of the program's own, so that
// only a loopback interface that is down is left to it. Empty where the
// system allows no such namespace (a kernel without unprivileged user
// namespaces, or unshare missing); then the service says so on stderr,
// once. Probed at the first call.
const std::vector<std::string>& NoNetworkPrefix();

// `command` behind NoNetworkPrefix().
std::vector<std::string> WithoutNetwork(const std::vector<std::string>& command);

// A folder of the service's own (mode 0700) under the system's temporary
// folder for one run of a program; it goes with everything in it, also
// what a program killed in the middle of its run left there.
class PrivateTmp {
public:
    PrivateTmp();
    ~PrivateTmp();
    PrivateTmp(const PrivateTmp&) = delete;
    PrivateTmp& operator=(const PrivateTmp&) = delete;
    // Empty when it could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// `command` as WithoutNetwork runs it, with `folder` (a PrivateTmp) as its
// /tmp in a mount namespace of its own; empty where the system allows no
// such namespace (the service then says so on stderr, once).
std::vector<std::string> WithPrivateTmp(const std::vector<std::string>& command,
                                        const std::string& folder);

} // namespace tolkoran::service
