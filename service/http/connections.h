// The server's connections as a whole: how many may be open, and which may
// be closed to make room for a new one.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tolkoran::service {

// Opens, binds and listens on `address` and `port` (0: any free one);
// answers the port. Throws boost::system::system_error on failure.
unsigned short Listen(boost::asio::ip::tcp::acceptor& acceptor, const std::string& address,
                      unsigned short port);

// The cap on open connections: `maxConnections`, or fewer when the process
// may not open that many files (each connection is one; the pipelines,
// remote servers and dictionaries need some of the rest).
int ConnectionCap(int maxConnections);

// Every connection, and those that may be closed for a new one, oldest
// first: kept-alive ones waiting for a request (idle), and those waiting
// for a header (new, or with part of it received) or sending a body.
// Thread-safe.
class ConnectionRegistry {
public:
    enum class Kind { Idle, Waiting };

    class Member {
    public:
        virtual ~Member() = default;
        // Closes the connection if it still waits for or sends a request.
        virtual void Evict() = 0;
        // The service ends.
        virtual void Stop() = 0;

    private:
        friend class ConnectionRegistry;
        using Entries = std::list<std::weak_ptr<Member>>;
        Entries::iterator m_self;
        bool m_registered = false;
        Entries* m_list = nullptr;
        Entries::iterator m_listed;
    };

    void Add(const std::shared_ptr<Member>& member);
    // Out of every list; for a member's destructor.
    void Remove(Member& member);
    // At the end of one of the lists.
    void Put(const std::shared_ptr<Member>& member, Kind kind);
    // Out of the lists, still counted among every connection.
    void Take(Member& member);
    // Evicts the kept-alive connection idle longest or, unless `idleOnly`,
    // the one waiting longest for its request's header. False when none is.
    bool EvictOne(bool idleOnly);
    std::vector<std::shared_ptr<Member>> All();

private:
    void TakeLocked(Member& member);
    // Takes that connection out of its list.
    std::shared_ptr<Member> Victim(bool idleOnly);

    std::mutex m_mutex;
    Member::Entries m_all;
    Member::Entries m_idle;
    Member::Entries m_waiting;
};

} // namespace tolkoran::service
