#include "link/log_file.h"

#include "link/frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// Opens a log, which may not be a FIFO: one would block the open until another program came to
// its other end, and the window would freeze meanwhile. The open does not wait (O_NONBLOCK,
// taken off again for the reads and writes), and a FIFO is then refused with EINVAL.
int openLogFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return fd;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISFIFO(st.st_mode) && ::fcntl(fd, F_SETFL, flags) == 0)
        return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
}

} // namespace

bool LogWriter::create(const std::string& path) {
    close();
    fd_ = openLogFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    size_ = 0;
    lastError_ = fd_ < 0 ? errno : 0;
    return fd_ >= 0;
}

bool LogWriter::writeRecord(const std::uint8_t* bytes, int count) {
    if (fd_ < 0) {
        lastError_ = EBADF;
        return false;
    }
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            lastError_ = n < 0 ? errno : ENOSPC;
            // The part written goes again: the log ends with its last whole record.
            if (done > 0 && (::ftruncate(fd_, size_) != 0 || ::lseek(fd_, size_, SEEK_SET) < 0))
                lastError_ = errno;
            return false;
        }
        done += static_cast<int>(n);
    }
    size_ += count;
    return true;
}

void LogWriter::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool LogReader::open(const std::string& path) {
    close();
    fd_ = openLogFile(path, O_RDONLY);
    return fd_ >= 0;
}

void LogReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    head_ = tail_ = 0;
    offset_ = 0;
}

bool LogReader::seek(std::int64_t offset) {
    head_ = tail_ = 0;
    offset_ = offset;
    return fd_ >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

int LogReader::readFromLog(std::uint8_t* position, int count) {
    if (fd_ < 0 || count <= 0 || count > RX_FRAME_SIZE)
        return 1;
    int got = 0;
    while (got < count) {
        if (head_ == tail_) {
            ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return 1;
            if (n == 0)
                break;
            head_ = 0;
            tail_ = static_cast<std::size_t>(n);
        }
        std::size_t take = std::min(tail_ - head_, static_cast<std::size_t>(count - got));
        std::memcpy(position + got, buffer_.data() + head_, take);
        head_ += take;
        got += static_cast<int>(take);
    }
    offset_ += got;
    return got == count ? 0 : -1;
}

} // namespace zt
