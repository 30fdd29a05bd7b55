// The pool of one mode's pipelines, with stand-in stages whose start the
// test holds back at will: a shell that waits for a gate file, then copies
// its input (NUL blocks and all) with cat.
#include "testsupport.h"

#include "service/local/pool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

using namespace tolkoran::service;
using tolkoran::testing::Eventually;
using namespace std::chrono_literals;

namespace {

// The service ignores SIGPIPE, so that a stage that dies under a request
// gives an error instead of ending the process; the stand-in stages here are
// killed too, so the test does the same.
[[maybe_unused]] const bool kSigpipeIgnored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

// A gate file in a directory of its own; starts hang while it is closed.
class Gate {
public:
    Gate() {
        char dir[] = "/tmp/tolkoran-pool-XXXXXX";
        if (::mkdtemp(dir))
            path_ = std::string(dir) + "/open";
    }
    ~Gate() {
        Close();
        ::rmdir(path_.substr(0, path_.rfind('/')).c_str());
    }
    void Open() {
        if (FILE* f = std::fopen(path_.c_str(), "w"))
            std::fclose(f);
    }
    void Close() { std::remove(path_.c_str()); }
    Stages stages() const {
        return {{"sh", "-c", "while [ ! -e '" + path_ + "' ]; do sleep 0.02; done; exec cat"},
                {"cat"}};
    }

private:
    std::string path_;
};

struct Fixture {
    explicit Fixture(const PipelinePool::Options& options, Stages stages)
        : pool("test", std::move(stages), options, [this](std::function<void()> job) {
              boost::asio::post(background, std::move(job));
          }) {}
    ~Fixture() {
        background.stop();
        background.join();
    }
    boost::asio::thread_pool background{4};
    PipelinePool pool;
};

// A pool's answer to a request, waited for: the lease, or why none.
PipelinePool::Lease Acquire(Fixture& f, std::string& error) {
    std::promise<std::pair<PipelinePool::Lease, std::string>> granted;
    f.pool.AcquireAsync(f.background.get_executor(), nullptr,
                        [&granted](PipelinePool::Lease lease, std::string why) {
                            granted.set_value({std::move(lease), std::move(why)});
                        });
    auto answer = granted.get_future().get();
    error = answer.second;
    return std::move(answer.first);
}

// The event loop that drives the pipelines' pipes in these tests; it
// outlives every pipeline, whose pipes it holds once used.
boost::asio::io_context gPipes;

// Runs one block through a pipeline, waiting for its end.
std::pair<Pipeline::Status, std::string> Run(Pipeline& pipeline, const std::string& text) {
    std::pair<Pipeline::Status, std::string> result{Pipeline::Status::Died, "not called"};
    pipeline.RunAsync(gPipes.get_executor(), text, 10s,
                      [&result](Pipeline::Status status, std::string output) {
                          result = {status, std::move(output)};
                      });
    gPipes.restart();
    gPipes.run();
    return result;
}

// Runs one block through a lease and checks that it comes back whole.
void RoundTrip(PipelinePool::Lease& lease, const std::string& text) {
    REQUIRE(lease);
    const auto [status, output] = Run(*lease, text);
    CHECK(status == Pipeline::Status::Ok);
    CHECK_EQ(output, text);
}

bool Gone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

TEST_CASE("A busy pool starts a further pipeline, but a request takes the first one free") {
    Gate gate;
    gate.Open();
    PipelinePool::Options options;
    options.maxPipelines = 2;
    Fixture f(options, gate.stages());
    std::string error;
    PipelinePool::Lease first = Acquire(f, error); // waits for the first start
    RoundTrip(first, "one");
    const std::vector<pid_t> firstPids = first->Pids();

    gate.Close(); // the further pipeline cannot come up
    auto second = std::async(std::launch::async, [&] {
        std::string e;
        return Acquire(f, e);
    });
    REQUIRE(Eventually([&] { return f.pool.Snapshot().starting == 1; }));
    CHECK(second.wait_for(100ms) == std::future_status::timeout); // nothing is free yet
    first.Done(true);
    REQUIRE(second.wait_for(10s) == std::future_status::ready);
    PipelinePool::Lease lease = second.get();
    CHECK(lease->Pids() == firstPids); // the running pipeline, not the start
    RoundTrip(lease, "two");
    lease.Done(true);

    gate.Open();
    CHECK(Eventually([&] { return f.pool.Snapshot().running == 2; }));
    CHECK_EQ(f.pool.Snapshot().starting, 0);
}

TEST_CASE("Requests waiting for a busy pipeline get it in the order they came") {
    Gate gate;
    gate.Open();
    PipelinePool::Options options;
    options.maxPipelines = 1;
    Fixture f(options, gate.stages());
    std::string error;
    PipelinePool::Lease first = Acquire(f, error);
    REQUIRE(first);
    const auto waiter = [&] {
        return std::async(std::launch::async, [&] {
            std::string e;
            return Acquire(f, e);
        });
    };
    auto a = waiter();
    REQUIRE(Eventually([&] { return f.pool.Snapshot().waiting == 1; }));
    auto b = waiter();
    REQUIRE(Eventually([&] { return f.pool.Snapshot().waiting == 2; }));

    // The pipeline comes free: the oldest request takes it, and a request
    // arriving meanwhile does not overtake the one still waiting.
    first.Done(true);
    REQUIRE(a.wait_for(10s) == std::future_status::ready);
    PipelinePool::Lease leaseA = a.get();
    RoundTrip(leaseA, "a");
    CHECK(b.wait_for(50ms) == std::future_status::timeout);
    auto c = waiter();
    REQUIRE(Eventually([&] { return f.pool.Snapshot().waiting == 2; }));
    leaseA.Done(true);
    REQUIRE(b.wait_for(10s) == std::future_status::ready);
    CHECK(c.wait_for(50ms) == std::future_status::timeout);
    PipelinePool::Lease leaseB = b.get();
    RoundTrip(leaseB, "b");
    leaseB.Done(true);
    REQUIRE(c.wait_for(10s) == std::future_status::ready);
    PipelinePool::Lease leaseC = c.get();
    RoundTrip(leaseC, "c");
    leaseC.Done(true);

    // Nobody waits any more: an idle pipeline is taken at once.
    CHECK_EQ(f.pool.Snapshot().waiting, 0);
    PipelinePool::Lease last = Acquire(f, error);
    CHECK_EQ(f.pool.Snapshot().waiting, 0);
    RoundTrip(last, "d");
}

TEST_CASE("A worn pipeline serves until its replacement is ready, then goes") {
    Gate gate;
    gate.Open();
    PipelinePool::Options options;
    options.renewAfter = 2;
    options.maxPipelines = 1;
    Fixture f(options, gate.stages());
    std::string error;
    {
        PipelinePool::Lease lease = Acquire(f, error);
        RoundTrip(lease, "first use");
        lease.Done(true);
    }
    const std::vector<pid_t> old = f.pool.Pids();
    REQUIRE_EQ(old.size(), 2u);

    gate.Close();
    for (int use = 0; use < 5; ++use) {
        // Worn after the second use; the replacement hangs at the gate.
        PipelinePool::Lease lease = Acquire(f, error);
        REQUIRE(lease);
        CHECK(lease->Pids() == old);
        RoundTrip(lease, "use " + std::to_string(use));
        lease.Done(true);
    }
    CHECK_EQ(f.pool.Snapshot().starting, 1); // one replacement, not one per use

    gate.Open();
    REQUIRE(Eventually([&] { return f.pool.Pids() != old; }));
    CHECK_EQ(f.pool.Snapshot().running, 1);
    CHECK(Eventually([&] { return std::all_of(old.begin(), old.end(), Gone); }));
    PipelinePool::Lease lease = Acquire(f, error);
    RoundTrip(lease, "fresh");
    lease.Done(true);
}

TEST_CASE("Pipelines idle past the limit stop, down to the kept number") {
    for (const int keep : {0, 1}) {
        CAPTURE(keep);
        Gate gate;
        gate.Open();
        PipelinePool::Options options;
        options.maxPipelines = 2;
        options.keep = keep;
        options.idleLimit = 600s;
        Fixture f(options, gate.stages());
        std::string error;
        PipelinePool::Lease a = Acquire(f, error);
        RoundTrip(a, "a");
        auto b = std::async(std::launch::async, [&] {
            std::string e;
            PipelinePool::Lease lease = Acquire(f, e);
            RoundTrip(lease, "b");
            return lease;
        });
        // With the first one held, the second request gets a pipeline of its own.
        REQUIRE(b.wait_for(10s) == std::future_status::ready);
        PipelinePool::Lease second = b.get();
        a.Done(true);
        second.Done(true);
        REQUIRE_EQ(f.pool.Snapshot().running, 2);
        const std::vector<pid_t> before = f.pool.Pids();

        const auto now = PipelinePool::Clock::now();
        f.pool.Tidy(now + 599s); // not yet
        CHECK_EQ(f.pool.Snapshot().running, 2);
        f.pool.Tidy(now + 601s);
        CHECK_EQ(f.pool.Snapshot().running, keep);
        const std::vector<pid_t> after = f.pool.Pids();
        for (pid_t pid : before)
            if (std::find(after.begin(), after.end(), pid) == after.end())
                CHECK(Eventually([pid] { return Gone(pid); }));
        CHECK_EQ(f.pool.Snapshot().starting, 0); // a stop starts nothing
    }
}

TEST_CASE("A dead stage: an idle pipeline is replaced, a running one reports Died") {
    Gate gate;
    gate.Open();
    Fixture f({}, gate.stages());
    std::string error;
    {
        PipelinePool::Lease lease = Acquire(f, error);
        RoundTrip(lease, "x");
        lease.Done(true);
    }
    const std::vector<pid_t> old = f.pool.Pids();
    REQUIRE_EQ(old.size(), 2u);
    ::kill(old[1], SIGKILL);
    {
        // Met by a request: Run sees it, and the caller drops the pipeline.
        PipelinePool::Lease lease = Acquire(f, error);
        CHECK(Run(*lease, "x").first == Pipeline::Status::Died);
        lease.Done(false);
    }
    // A mode in use is not left without a pipeline.
    REQUIRE(Eventually([&] { return f.pool.Snapshot().running == 1; }));
    const std::vector<pid_t> second = f.pool.Pids();
    CHECK(Eventually([&] { return std::all_of(old.begin(), old.end(), Gone); }));

    // Found idle by the regular check: replaced before any request comes.
    ::kill(second[0], SIGKILL);
    CHECK(Eventually([&] {
        f.pool.Tidy(PipelinePool::Clock::now());
        const auto pids = f.pool.Pids();
        return pids.size() == 2 && pids != second;
    }));
    PipelinePool::Lease lease = Acquire(f, error);
    RoundTrip(lease, "after");
    lease.Done(true);
}

TEST_CASE("A pipeline that cannot start fails the request that waits for it") {
    Fixture f({}, {{"/nonexistent/tolkoran-stage", "-z"}});
    for (int attempt = 0; attempt < 2; ++attempt) { // each request tries again
        std::string error;
        PipelinePool::Lease lease = Acquire(f, error);
        CHECK_FALSE(lease);
        CHECK_MESSAGE(error.find("cannot start the test pipeline") != std::string::npos, error);
    }
    CHECK_EQ(f.pool.Snapshot().running, 0);
    CHECK_EQ(f.pool.Snapshot().starting, 0);
}

TEST_CASE("Pools sharing a budget start further pipelines one at a time, with a core to spare") {
    Gate gateA, gateB;
    gateA.Open();
    gateB.Open();
    std::string error;

    SUBCASE("no core to spare: a further start only once a request has waited long") {
        struct Row {
            int cores;
            double idleCores; // as measured on the machine
        };
        for (const Row row : {Row{1, 1e9}, Row{4, 0.5}}) {
            CAPTURE(row.cores);
            gateA.Open();
            PoolBudget budget(row.cores);
            budget.SetIdleCores(row.idleCores);
            PipelinePool::Options options;
            options.maxPipelines = 2;
            options.budget = &budget;
            options.longWait = 1s;
            Fixture f(options, gateA.stages());
            PipelinePool::Lease first = Acquire(f, error);
            RoundTrip(first, "one");
            CHECK_EQ(budget.Busy(), 1);
            const std::vector<pid_t> firstPids = first->Pids();
            gateA.Close(); // a further pipeline cannot come up
            const auto queued = PipelinePool::Clock::now();
            auto second = std::async(std::launch::async, [&] {
                std::string e;
                return Acquire(f, e);
            });
            CHECK(second.wait_for(300ms) == std::future_status::timeout);
            CHECK_EQ(f.pool.Snapshot().starting, 0);
            REQUIRE(Eventually([&] { return f.pool.Snapshot().starting == 1; }));
            CHECK(PipelinePool::Clock::now() - queued >= 1s);
            CHECK_EQ(budget.Further(), 1);
            first.Done(true); // the running pipeline serves the request
            REQUIRE(second.wait_for(10s) == std::future_status::ready);
            PipelinePool::Lease lease = second.get();
            CHECK(lease->Pids() == firstPids);
            lease.Done(true);
            CHECK_EQ(budget.Busy(), 0);
            gateA.Open();
            CHECK(Eventually([&] { return f.pool.Snapshot().running == 2; }));
        }
    }

    SUBCASE("a second pool's further start waits for the first pool's") {
        PoolBudget budget(4);
        PipelinePool::Options options;
        options.maxPipelines = 2;
        options.budget = &budget;
        Fixture a(options, gateA.stages());
        Fixture b(options, gateB.stages());
        PipelinePool::Lease leaseA = Acquire(a, error);
        PipelinePool::Lease leaseB = Acquire(b, error);
        RoundTrip(leaseA, "a");
        RoundTrip(leaseB, "b");
        const std::vector<pid_t> firstA = leaseA->Pids();
        gateA.Close();
        gateB.Close();

        auto queuedA = std::async(std::launch::async, [&] {
            std::string e;
            return Acquire(a, e);
        });
        REQUIRE(Eventually([&] { return a.pool.Snapshot().starting == 1; }));
        CHECK_EQ(budget.Further(), 1);
        auto queuedB = std::async(std::launch::async, [&] {
            std::string e;
            return Acquire(b, e);
        });
        CHECK(queuedB.wait_for(300ms) == std::future_status::timeout);
        CHECK_EQ(b.pool.Snapshot().starting, 0); // A's start holds the budget

        gateA.Open();
        REQUIRE(queuedA.wait_for(10s) == std::future_status::ready);
        PipelinePool::Lease furtherA = queuedA.get(); // the fresh pipeline
        REQUIRE(furtherA);
        CHECK(furtherA->Pids() != firstA);
        RoundTrip(furtherA, "further");

        // With A's start over, the next request queued in B may start one.
        leaseB.Done(true);
        REQUIRE(queuedB.wait_for(10s) == std::future_status::ready);
        PipelinePool::Lease secondB = queuedB.get();
        auto thirdB = std::async(std::launch::async, [&] {
            std::string e;
            return Acquire(b, e);
        });
        CHECK(Eventually([&] { return b.pool.Snapshot().starting == 1; }));
        CHECK_EQ(budget.Further(), 2);
        gateB.Open();
        REQUIRE(thirdB.wait_for(10s) == std::future_status::ready);
        PipelinePool::Lease lease = thirdB.get();
        RoundTrip(lease, "third");
        for (PipelinePool::Lease* held : {&leaseA, &furtherA, &secondB, &lease})
            held->Done(true);
        CHECK_EQ(budget.Busy(), 0);
    }
}

TEST_CASE("RunAsync: a block through the pipes from an event loop, or why not") {
    const std::chrono::milliseconds kLimit(10000);
    Gate gate;
    gate.Open();
    boost::asio::io_context io; // outlives the pipeline, whose pipes it holds
    std::string error;
    std::unique_ptr<Pipeline> pipeline = Pipeline::Start(gate.stages(), kLimit, error);
    REQUIRE_MESSAGE(pipeline, error);
    auto run = [&](const std::string& input, std::chrono::milliseconds limit) {
        std::pair<Pipeline::Status, std::string> result{Pipeline::Status::Ok, "not called"};
        int calls = 0;
        pipeline->RunAsync(io.get_executor(), input, limit,
                           [&](Pipeline::Status status, std::string output) {
                               result = {status, std::move(output)};
                               ++calls;
                           });
        io.restart();
        io.run();
        CHECK_EQ(calls, 1);
        return result;
    };

    SUBCASE("short and longer than the pipes hold, one after the other") {
        for (const std::string& text :
             {std::string("one"), std::string(1 << 20, 'x'), std::string("two")}) {
            const auto [status, output] = run(text, kLimit);
            CHECK(status == Pipeline::Status::Ok);
            CHECK(output == text);
        }
        const auto [status, output] = run("three", kLimit); // once more on the same pipes
        CHECK(status == Pipeline::Status::Ok);
        CHECK_EQ(output, "three");
    }
    SUBCASE("a stage killed") {
        ::kill(pipeline->Pids().back(), SIGKILL);
        CHECK(run("x", kLimit).first == Pipeline::Status::Died);
    }
    SUBCASE("a stage stopped") {
        ::kill(pipeline->Pids().back(), SIGSTOP);
        CHECK(run("x", 300ms).first == Pipeline::Status::TimedOut);
        ::kill(pipeline->Pids().back(), SIGCONT);
    }
}
