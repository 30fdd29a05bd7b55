// Which connection makes room for a new one: kept-alive idle ones first,
// oldest first, then those still waiting for a request's header; one that
// is closing or gone is never chosen, and nothing is chosen twice.
#include "testsupport.h"

#include "service/http/connections.h"

#include <memory>
#include <string>
#include <vector>

using tolkoran::service::ConnectionRegistry;
using Kind = ConnectionRegistry::Kind;

namespace {

// A connection that records being evicted, and leaves the registry when it
// goes, as the server's sessions do.
class Connection : public ConnectionRegistry::Member {
public:
    Connection(ConnectionRegistry& registry, std::string name, std::vector<std::string>& evicted)
        : m_registry(registry), m_name(std::move(name)), m_evicted(evicted) {}
    ~Connection() override { m_registry.Remove(*this); }
    void Evict() override { m_evicted.push_back(m_name); }
    void Stop() override {}

private:
    ConnectionRegistry& m_registry;
    std::string m_name;
    std::vector<std::string>& m_evicted;
};

struct Step {
    const char* name;
    Kind kind;
};

} // namespace

TEST_CASE("ConnectionRegistry: the idle longest go first, then the waiting, once each") {
    struct Row {
        const char* what;
        std::vector<Step> puts; // in order; a name again moves it to the end of that list
        bool idleOnly;
        std::vector<std::string> evicted; // by EvictOne until it finds none
    };
    const std::vector<Row> rows = {
        {"idle before waiting, oldest first",
         {{"a", Kind::Waiting}, {"b", Kind::Idle}, {"c", Kind::Waiting}, {"d", Kind::Idle}},
         false,
         {"b", "d", "a", "c"}},
        {"only the idle when the cap is not reached",
         {{"a", Kind::Waiting}, {"b", Kind::Idle}},
         true,
         {"b"}},
        {"put again: out of its old list, at the end of the new one",
         {{"a", Kind::Idle}, {"b", Kind::Idle}, {"a", Kind::Waiting}, {"c", Kind::Waiting}},
         false,
         {"b", "a", "c"}},
        {"nothing listed, nothing evicted", {}, false, {}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        ConnectionRegistry registry;
        std::vector<std::string> evicted;
        std::vector<std::shared_ptr<Connection>> connections;
        std::vector<std::string> names;
        for (const Step& step : row.puts) {
            std::shared_ptr<Connection> connection;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == step.name)
                    connection = connections[i];
            if (!connection) {
                connection = std::make_shared<Connection>(registry, step.name, evicted);
                registry.Add(connection);
                connections.push_back(connection);
                names.emplace_back(step.name);
            }
            registry.Put(connection, step.kind);
        }
        while (registry.EvictOne(row.idleOnly)) {
        }
        CHECK(evicted == row.evicted);
        CHECK(registry.All().size() == connections.size());
    }
}

TEST_CASE("ConnectionRegistry: a connection taken out of the lists or gone is not evicted") {
    ConnectionRegistry registry;
    std::vector<std::string> evicted;
    auto busy = std::make_shared<Connection>(registry, "busy", evicted);
    auto gone = std::make_shared<Connection>(registry, "gone", evicted);
    auto idle = std::make_shared<Connection>(registry, "idle", evicted);
    for (const auto& connection : {busy, gone, idle}) {
        registry.Add(connection);
        registry.Put(connection, Kind::Idle);
    }
    registry.Take(*busy); // answering a request: not to be closed for room
    gone.reset();         // destroyed: out of every list
    CHECK(registry.EvictOne(true));
    CHECK_FALSE(registry.EvictOne(false));
    CHECK(evicted == std::vector<std::string>{"idle"});
    CHECK(registry.All().size() == 2);
}
