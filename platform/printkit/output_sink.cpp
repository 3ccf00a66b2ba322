#include "platform/printkit/output_sink.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zt {

OutputSink::~OutputSink() {
    close();
}

bool OutputSink::open(const std::string& path, Kind kind, const std::string& name) {
    close();
    error_.clear();
    written_ = 0;
    name_ = name;
    // A device must exist already: a missing printer is an error, never a new file in /dev.
    int flags = kind == Kind::File ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY | O_APPEND;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
        error_ = "Cannot open " + name + ":\n" + std::strerror(errno);
        return false;
    }
    return true;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

bool OutputSink::write(std::string_view bytes) {
    if (fd_ < 0 || !error_.empty())
        return false;
    if (const int failure = writeAll(fd_, bytes)) {
        error_ = "Cannot write to " + name_ + ":\n" + std::strerror(failure);
        return false;
    }
    written_ += bytes.size();
    return true;
}

bool OutputSink::close() {
    if (fd_ < 0)
        return error_.empty();
    if (::close(fd_) != 0 && error_.empty())
        error_ = "Cannot write to " + name_ + ":\n" + std::strerror(errno);
    fd_ = -1;
    return error_.empty();
}

} // namespace zt
