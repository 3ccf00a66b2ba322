/*
 * Turns a host and port into socket addresses without blocking the caller. A numeric address is
 * answered inside start; a name goes to a detached thread that leaves its answer in a shared,
 * locked record. The caller collects it with take or takeWithin, which hand it out once and end
 * the lookup.
 */
#include "link/gpsd/host_lookup.h"

#include <netdb.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace zt {
namespace {

LookupAnswer lookUp(const std::string& host, std::uint16_t port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    LookupAnswer answer;
    if (const int error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        error != 0) {
        // EAI_SYSTEM means the real cause is in errno, so it is read before another call can
        // change it.
        answer.failure = error == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(error);
        return answer;
    }
    for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
        HostAddress address{};
        // The address is copied by value because the list it comes from is freed below.
        std::memcpy(&address.bytes, at->ai_addr, at->ai_addrlen);
        address.size = at->ai_addrlen;
        address.family = at->ai_family;
        answer.addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return answer;
}

} // namespace

LookupAnswer resolveHost(const std::string& host, std::uint16_t port) {
    return lookUp(host, port, 0);
}

// Shared by the lookup and its thread, so that either may go first.
struct HostLookup::Pending {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<LookupAnswer> answer;
};

void HostLookup::start(const std::string& host, std::uint16_t port) {
    pending_ = std::make_shared<Pending>();
    // A numeric address needs no resolver: it is the answer at once.
    if (LookupAnswer numeric = lookUp(host, port, AI_NUMERICHOST); numeric.failure.empty()) {
        // No lock is needed: the record is new and no thread has it yet.
        pending_->answer = std::move(numeric);
        return;
    }
    // The thread owns copies of all it uses, including a share of the record, so the lookup can be
    // cancelled or destroyed meanwhile. The resolver runs before the lock is taken, so a slow one
    // never holds up take.
    std::thread([pending = pending_, resolve = resolve_, host, port] {
        LookupAnswer answer = resolve(host, port);
        const std::lock_guard lock(pending->mutex);
        pending->answer = std::move(answer);
        pending->answered.notify_all();
    }).detach();
}

std::optional<LookupAnswer> HostLookup::take() {
    return takeWithin(std::chrono::milliseconds(0));
}

std::optional<LookupAnswer> HostLookup::takeWithin(std::chrono::milliseconds longest) {
    if (pending_ == nullptr)
        return std::nullopt;
    std::optional<LookupAnswer> answer;
    {
        std::unique_lock lock(pending_->mutex);
        // The condition is checked before waiting, so an answer already there returns at once, and
        // a wait of zero is just a look.
        pending_->answered.wait_for(lock, longest, [&] { return pending_->answer.has_value(); });
        answer.swap(pending_->answer);
    }
    // The lock's scope has ended: this may free the record, and its mutex must not be held then.
    if (answer)
        pending_.reset();
    return answer;
}

} // namespace zt
