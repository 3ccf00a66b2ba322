// A gpsd named by a host name: the name is looked up without holding up the program, and a
// resolver that never answers is given up in time with its reason.

#include "link/gpsd/gpsd_connection.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/loopback_listener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace zt {
namespace {

using namespace std::chrono_literals;

// A resolver that answers a host's name only once the test lets it: as a name server out of
// reach keeps a lookup waiting. It waits at most `longest`, and says whether it was let go.
struct HeldResolver {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<bool> wasReleased;
};

// The resolver's thread may outlive the test: it holds the resolver's state with it.
ResolveHost resolveWhenLet(std::shared_ptr<HeldResolver> held, std::chrono::milliseconds longest) {
    return [held, longest](const std::string&, std::uint16_t port) {
        held->wasReleased.set_value(held->released.wait_for(longest) == std::future_status::ready);
        return resolveHost("127.0.0.1", port);
    };
}

bool pollUntil(GpsdConnection& gpsd, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < end) {
        if (!gpsd.poll([](std::string_view) {}))
            return false;
        if (done())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(GpsdHostLookup, ANameIsLookedUpWhileTheProgramGoesOn) {
    test::LoopbackListener gpsd(4);
    ASSERT_NE(gpsd.port(), 0);
    auto resolver = std::make_shared<HeldResolver>();
    auto wasReleased = resolver->wasReleased.get_future();
    GpsdConnection connection(resolveWhenLet(resolver, 20s));

    std::string reason;
    // Had the open waited for the resolver, the resolver would have waited out its 20 s unlet.
    ASSERT_TRUE(connection.open("gpsd.example", gpsd.port(), reason)) << reason;
    EXPECT_TRUE(connection.isOpen());
    EXPECT_FALSE(connection.isWatching());
    ASSERT_TRUE(connection.poll([](std::string_view) {})) << connection.reason();
    resolver->release.set_value();

    EXPECT_TRUE(pollUntil(connection, [&] { return connection.isWatching(); }))
        << connection.reason();
    EXPECT_TRUE(wasReleased.get());
}

TEST(GpsdHostLookup, AResolverThatNeverAnswersIsGivenUpWithItsReason) {
    auto resolver = std::make_shared<HeldResolver>();
    GpsdConnection connection(resolveWhenLet(resolver, 60s));
    std::string reason;
    ASSERT_TRUE(connection.open("gpsd.example", test::freePort(), reason)) << reason;
    EXPECT_FALSE(pollUntil(connection, [] { return false; }));
    EXPECT_EQ(connection.reason(), "looking up the host took too long");
    EXPECT_FALSE(connection.isOpen());
    // The held thread finishes on its own once let go; its answer goes unread.
    resolver->release.set_value();
}

TEST(GpsdHostLookup, ARefusalIsAReasonWhetherTheHostIsANumberOrAName) {
    const std::uint16_t port = test::freePort();
    GpsdConnection byNumber;
    std::string reason;
    EXPECT_FALSE(byNumber.open("127.0.0.1", port, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(byNumber.isOpen());

    GpsdConnection byName;
    if (byName.open("localhost", port, reason)) {
        EXPECT_FALSE(pollUntil(byName, [] { return false; }));
    }
    EXPECT_FALSE(byName.reason().empty());
    EXPECT_FALSE(byName.isOpen());
}

} // namespace
} // namespace zt
