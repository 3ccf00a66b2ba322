#pragma once

// The addresses of a gpsd's host, found without holding up the program. A numeric address is
// taken at once; a name is looked up on a thread of its own, since a resolver that cannot reach
// its name server (a laptop in the field, a name only a network that is down knows) takes many
// seconds to answer, and the answer is collected by a later look.

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

struct HostAddress {
    sockaddr_storage bytes;
    socklen_t size;
    int family;
};

// What a lookup found: the host's addresses, or why there are none.
struct LookupAnswer {
    std::vector<HostAddress> addresses;
    std::string failure;
};

// Looks a host up for a stream socket to `port`, as long as the resolver takes.
using ResolveHost = std::function<LookupAnswer(const std::string& host, std::uint16_t port)>;
LookupAnswer resolveHost(const std::string& host, std::uint16_t port);

class HostLookup {
  public:
    explicit HostLookup(ResolveHost resolve = resolveHost) : resolve_(std::move(resolve)) {}

    // Starts finding the host's addresses, dropping the answer of a lookup still under way.
    void start(const std::string& host, std::uint16_t port);
    // The answer, once there is one: handed out once, after which no lookup is under way.
    std::optional<LookupAnswer> take();
    // Waits at most `longest` for the answer: a name the resolver knows at once (the hosts
    // file, its cache) is answered within it.
    std::optional<LookupAnswer> takeWithin(std::chrono::milliseconds longest);
    bool underWay() const { return pending_ != nullptr; }
    // Drops the lookup under way: its thread finishes on its own and its answer goes unread.
    void cancel() { pending_.reset(); }

  private:
    struct Pending;

    ResolveHost resolve_;
    std::shared_ptr<Pending> pending_;
};

} // namespace zt
