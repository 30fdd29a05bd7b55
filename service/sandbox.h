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

} // namespace tolkoran::service
