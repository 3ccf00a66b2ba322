/*
 * Writes an export to standard output or to a temporary file that takes the target's name only at
 * the end. open() picks the stream, the caller writes to it, and commit() checks for errors and
 * renames. A non-empty temporary_ marks a file still to be committed, which the destructor closes
 * and removes.
 */
#include "common/track/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

constexpr std::size_t BUFFER_SIZE = 1 << 20;

} // namespace

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        std::fclose(stream_);
        ::unlink(temporary_.c_str());
    }
}

bool OutputFile::open(const std::string& path) {
    if (path.empty() || path == "-") {
        stream_ = stdout;
        std::setvbuf(stream_, nullptr, _IOFBF, BUFFER_SIZE);
        return true;
    }
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Made in the target's own folder, since rename cannot move a file between file systems.
    // mkstemp replaces the X's in the name buffer.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file for its owner only; an export is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    stream_ = ::fdopen(fd, "w");
    if (stream_ == nullptr) {
        // Closing and unlinking may change errno, so the reason fdopen failed is kept for the
        // caller.
        const int error = errno;
        ::close(fd);
        ::unlink(name.data());
        errno = error;
        return false;
    }
    std::setvbuf(stream_, nullptr, _IOFBF, BUFFER_SIZE);
    path_ = path;
    temporary_ = name.data();
    return true;
}

bool OutputFile::commit() {
    if (temporary_.empty())
        return std::fflush(stream_) == 0 && !std::ferror(stream_);
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool written = !std::ferror(stream_);
    const bool closed = std::fclose(stream_) == 0;
    const int error = errno;
    stream_ = nullptr;
    // An older file at path_ stays untouched until this rename replaces it in one step.
    if (written && closed && std::rename(temporary_.c_str(), path_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    const int renameError = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    errno = written && closed ? renameError : (error != 0 ? error : EIO);
    return false;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace zt
