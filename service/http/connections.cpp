/*
 * Opens the listening socket, works out how many connections the process can hold, and keeps the
 * lists that say which one to close for a new one. Add enters a member in the full list, Put and
 * Take move it in and out of the idle and waiting lists, and EvictOne picks from those two. One
 * mutex guards the lists and the positions stored in each member, which let it be erased without a
 * search.
 */
#include "service/http/connections.h"

#include <sys/resource.h>

#include <algorithm>

namespace tolkoran::service {

unsigned short Listen(boost::asio::ip::tcp::acceptor& acceptor, const std::string& address,
                      unsigned short port) {
    namespace net = boost::asio;
    // make_address takes only a numeric address; a host name throws.
    const net::ip::tcp::endpoint endpoint(net::ip::make_address(address), port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(net::socket_base::max_listen_connections);
    return acceptor.local_endpoint().port();
}

int ConnectionCap(int maxConnections) {
    int cap = std::max(maxConnections, 1);
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        constexpr rlim_t kReserve = 256;
        // With a limit of 1024, 768 files are left for connections; at 512 or less it is half the
        // limit, so 400 gives 200.
        const rlim_t usable = files.rlim_cur > 2 * kReserve ? files.rlim_cur - kReserve
                                                            : files.rlim_cur / 2;
        // Compared as rlim_t, since a large limit may not fit an int; the result is never above
        // `cap`, so it does.
        cap = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(cap), usable));
    }
    return cap;
}

void ConnectionRegistry::Add(const std::shared_ptr<Member>& member) {
    std::lock_guard<std::mutex> lock(m_mutex);
    member->m_self = m_all.insert(m_all.end(), member);
    member->m_registered = true;
}

void ConnectionRegistry::Remove(Member& member) {
    std::lock_guard<std::mutex> lock(m_mutex);
    TakeLocked(member);
    if (member.m_registered)
        m_all.erase(member.m_self);
    member.m_registered = false;
}

void ConnectionRegistry::Put(const std::shared_ptr<Member>& member, Kind kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Leaving the old list first keeps a member in at most one of the two, and putting it again
    // makes it the youngest.
    TakeLocked(*member);
    member->m_list = kind == Kind::Idle ? &m_idle : &m_waiting;
    member->m_listed = member->m_list->insert(member->m_list->end(), member);
}

void ConnectionRegistry::Take(Member& member) {
    std::lock_guard<std::mutex> lock(m_mutex);
    TakeLocked(member);
}

void ConnectionRegistry::TakeLocked(Member& member) {
    if (member.m_list) {
        member.m_list->erase(member.m_listed);
        member.m_list = nullptr;
    }
}

std::shared_ptr<ConnectionRegistry::Member> ConnectionRegistry::Victim(bool idleOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Member::Entries* list : {&m_idle, &m_waiting}) {
        if (idleOnly && list == &m_waiting)
            break;
        // An entry that is gone belongs to a connection being destroyed,
        // which takes it out itself (once it has this lock).
        for (const auto& entry : *list) {
            if (auto victim = entry.lock()) {
                // Taken out under the same lock that found it, so that two callers cannot be given
                // the same entry.
                TakeLocked(*victim);
                return victim;
            }
        }
    }
    return nullptr;
}

bool ConnectionRegistry::EvictOne(bool idleOnly) {
    // Evicted outside the lock: Evict hands the close to the connection's
    // strand, which may take the lock itself.
    const auto victim = Victim(idleOnly);
    if (victim)
        victim->Evict();
    return victim != nullptr;
}

std::vector<std::shared_ptr<ConnectionRegistry::Member>> ConnectionRegistry::All() {
    std::vector<std::shared_ptr<Member>> members;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Strong pointers go out, so that the caller can use the members after the lock is released.
    for (const auto& weak : m_all)
        if (auto member = weak.lock())
            members.push_back(std::move(member));
    return members;
}

} // namespace tolkoran::service
