#include "platform/printkit/file_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

FileSink::~FileSink() {
    // An output never closed on purpose was not finished: it replaces nothing.
    discard();
}

bool FileSink::open(const std::string& path, Kind kind, const std::string& name) {
    discard();
    begin(name);
    if (kind == Kind::File && openReplacement(path))
        return true;
    // A device must exist already: a missing printer is an error, never a new file in /dev.
    // It is opened without blocking, so a FIFO with no reader fails at once (ENXIO) instead of
    // holding the window, and its writes wait only as long as keepWaiting says.
    int flags =
        kind == Kind::File ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY | O_APPEND | O_NONBLOCK;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        failWith("Cannot open ", errno);
        return false;
    }
    attach(fd);
    return true;
}

// Opens a temporary file beside the plain file `path` names (through any links), with the
// permissions the file has or a new one would get. Answers false when the name stands for
// something else, which is then written straight through.
bool FileSink::openReplacement(const std::string& path) {
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat existing {};
    mode_t mode = newFileMode();
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return false;
        mode = existing.st_mode & 07777;
    }
    // In a folder that takes no new file (a file the user may write in a folder he may not),
    // the file is written straight through as it always was, and tells its own errors.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    attach(fd);
    temporary_ = std::move(temporary);
    target_ = std::move(target);
    return true;
}

bool FileSink::close() {
    if (!isOpen())
        return error().empty();
    // A file is all on disk before it takes the old one's place.
    if (!temporary_.empty() && error().empty() && ::fsync(descriptor()) != 0)
        failWith("Cannot write to ", errno);
    if (const int failure = closeDescriptor())
        failWith("Cannot write to ", failure);
    if (!temporary_.empty()) {
        if (error().empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
            failWith("Cannot write to ", errno);
        if (!error().empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    return error().empty();
}

void FileSink::discard() {
    if (!isOpen())
        return;
    closeDescriptor();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace zt
