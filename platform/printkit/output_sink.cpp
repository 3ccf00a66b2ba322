/*
 * Carries one output's bytes to its descriptor and keeps the first failure, which blocks further
 * writes until begin() starts afresh.
 */
#include "platform/printkit/output_sink.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zt {

OutputSink::~OutputSink() {
    // An output never closed on purpose was not finished; each kind drops its data itself.
    closeDescriptor();
}

void OutputSink::begin(std::string name) {
    closeDescriptor();
    error_.clear();
    written_ = 0;
    name_ = std::move(name);
}

int OutputSink::closeDescriptor() {
    if (fd_ < 0)
        return 0;
    const int failure = ::close(fd_) == 0 ? 0 : errno;
    // Forgotten even when close() fails, so a second call cannot close a descriptor number that
    // has been reused since.
    fd_ = -1;
    return failure;
}

void OutputSink::failWith(const std::string& what, int failure) {
    failWith(what, std::string(std::strerror(failure)));
}

void OutputSink::failWith(const std::string& what, const std::string& reason) {
    if (error_.empty())
        error_ = what + name_ + ":\n" + reason;
}

bool OutputSink::write(std::string_view bytes) {
    if (fd_ < 0 || !error_.empty())
        return false;
    if (const int failure = writeAll(fd_, bytes, keepWaiting_)) {
        // Part of `bytes` may already be out by now; written_ counts only calls that succeeded
        // whole.
        failWith("Cannot write to ", failure);
        return false;
    }
    written_ += bytes.size();
    return true;
}

} // namespace zt
