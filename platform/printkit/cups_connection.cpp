#include "platform/printkit/cups_connection.h"

namespace zt {

namespace {

// A server that takes this long to accept a connection is not there.
constexpr int CONNECT_TIMEOUT_MS = 1500;
// How often a request that waits for its answer asks whether to go on waiting.
constexpr double WAIT_STEP_SECONDS = 0.25;

// The server as its user knows it: a local socket's path, or host:port.
std::string serverText() {
    const std::string server = cupsServer();
    if (server.empty() || server[0] == '/')
        return server;
    return server + ":" + std::to_string(ippPort());
}

} // namespace

CupsConnection::CupsConnection(KeepWaiting keepWaiting) : keepWaiting_(std::move(keepWaiting)) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         CONNECT_TIMEOUT_MS, nullptr);
    if (http_)
        httpSetTimeout(http_, WAIT_STEP_SECONDS, &CupsConnection::onTimeout, this);
}

CupsConnection::~CupsConnection() {
    if (http_)
        httpClose(http_);
}

int CupsConnection::onTimeout(http_t*, void* connection) {
    auto* self = static_cast<CupsConnection*>(connection);
    if (!self->keepWaiting_ || self->keepWaiting_())
        return 1;
    self->gaveUp_ = true;
    return 0;
}

std::string CupsConnection::reason() const {
    // libcups words a missing server as "Host is down" even for a local socket, and a request
    // given up after no answer as whatever it asked for: neither tells the user what happened.
    if (!http_ || gaveUp_)
        return "CUPS does not answer at " + serverText() + ".";
    return cupsLastErrorString();
}

KeepWaiting waitingAtMost(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    return [end] { return std::chrono::steady_clock::now() < end; };
}

} // namespace zt
