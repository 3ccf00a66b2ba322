/*
 * Writes and reads logs through plain file descriptors. LogWriter adds whole records, and its
 * size_ is both their total length and the point a failed write is cut back to. LogReader reads
 * through a buffer: head_ and tail_ bound the bytes not yet handed out, and offset_ is the log
 * position of the next of them, so the descriptor's own position runs ahead of it by what is
 * buffered. Both sides open through openLogFile and take its errno as lastError_.
 */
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
// taken off again for the reads and writes), and a FIFO is then refused with ESPIPE: a log is
// positioned (a rewind, a record read back), which a FIFO cannot be.
int openLogFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    // A FIFO opened for writing with no reader already fails here, with ENXIO.
    if (fd < 0)
        return fd;
    // Zeroed so that after a failed fstat the mode does not look like a FIFO and fstat's own errno
    // is reported.
    struct stat st {};
    // F_SETFL with the caller's flags is what takes O_NONBLOCK off; it ignores the access mode and
    // creation flags among them.
    if (::fstat(fd, &st) == 0 && !S_ISFIFO(st.st_mode) && ::fcntl(fd, F_SETFL, flags) == 0)
        return fd;
    // Kept aside because the close may overwrite errno.
    const int error = S_ISFIFO(st.st_mode) ? ESPIPE : errno;
    ::close(fd);
    errno = error;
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
        // Say size_ is 100 and 12 bytes of a 30-byte record went out before the failure: the file
        // is cut back to 100. ftruncate does not move the write position, so without the seek the
        // next record would start at 112, behind a gap of zeros.
        if (n <= 0) {
            // A write that takes nothing sets no errno, so it is reported as a full disk.
            lastError_ = n < 0 ? errno : ENOSPC;
            // The part written goes again: the log ends with its last whole record.
            if (done > 0 && (::ftruncate(fd_, size_) != 0 || ::lseek(fd_, size_, SEEK_SET) < 0))
                lastError_ = errno;
            return false;
        }
        done += static_cast<int>(n);
    }
    // Grows only after the whole record is out, which keeps it a record boundary.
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
    lastError_ = fd_ < 0 ? errno : 0;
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
    // The buffered bytes belong to the old position and must go.
    head_ = tail_ = 0;
    offset_ = offset;
    return fd_ >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

// Gives 0 with fresh bytes, -1 at the end of the log and 1 on an error. It overwrites the buffer,
// so call it only when head_ equals tail_.
int LogReader::fill() {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? 1 : -1;
        head_ = 0;
        tail_ = static_cast<std::size_t>(n);
        return 0;
    }
}

// Gives 0 when all count bytes were read, -1 when the log ended first and 1 on an error or a bad
// count. At the end, the bytes that were there are already in position and offset_ has moved past
// them.
int LogReader::readFromLog(std::uint8_t* position, int count) {
    if (fd_ < 0 || count <= 0 || count > RX_FRAME_SIZE)
        return 1;
    int got = 0;
    while (got < count) {
        if (head_ == tail_) {
            const int result = fill();
            if (result > 0)
                return result;
            if (result < 0)
                break;
        }
        std::size_t take = std::min(tail_ - head_, static_cast<std::size_t>(count - got));
        std::memcpy(position + got, buffer_.data() + head_, take);
        head_ += take;
        got += static_cast<int>(take);
    }
    offset_ += got;
    return got == count ? 0 : -1;
}

// find returns the first byte wanted, or its end argument when there is none. The bytes before a
// match are used up, but the match itself stays unread for the next read.
template <typename Find> LogSkip LogReader::skipUntil(Find find, std::int64_t stopAt) {
    if (fd_ < 0)
        return LogSkip::failure;
    while (offset_ < stopAt) {
        if (head_ == tail_) {
            if (const int result = fill(); result != 0)
                return result < 0 ? LogSkip::end : LogSkip::failure;
        }
        // Keeps the search short of stopAt even if more is buffered: at offset 90 with stopAt 100
        // and 50 bytes waiting, only 10 are searched.
        const std::size_t room =
            std::min(tail_ - head_, static_cast<std::size_t>(stopAt - offset_));
        const std::uint8_t* begin = buffer_.data() + head_;
        const std::uint8_t* at = find(begin, begin + room);
        const auto passed = static_cast<std::size_t>(at - begin);
        head_ += passed;
        offset_ += static_cast<std::int64_t>(passed);
        // Stopping short of room means a match; otherwise the loop refills or ends at the limit.
        if (passed < room)
            return LogSkip::found;
    }
    return LogSkip::limit;
}

LogSkip LogReader::skipTo(std::uint8_t byte, std::int64_t stopAt) {
    return skipUntil(
        [byte](const std::uint8_t* begin, const std::uint8_t* end) {
            const void* at = std::memchr(begin, byte, static_cast<std::size_t>(end - begin));
            return at != nullptr ? static_cast<const std::uint8_t*>(at) : end;
        },
        stopAt);
}

// The reverse of skipTo: stops at the first byte that differs, which passes over a run of equal
// ones.
LogSkip LogReader::skipWhile(std::uint8_t byte, std::int64_t stopAt) {
    return skipUntil(
        [byte](const std::uint8_t* begin, const std::uint8_t* end) {
            return std::find_if(begin, end, [byte](std::uint8_t b) { return b != byte; });
        },
        stopAt);
}

} // namespace zt
