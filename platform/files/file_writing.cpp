/*
 * Writes bytes out in full and replaces files whole. replaceFile sends its text through writeAll
 * into a temporary file and keeps the first errno it meets: once that is set, the steps up to the
 * rename are skipped except the close, and the temporary file is unlinked.
 */
#include "platform/files/file_writing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// How long one wait for room on a full device lasts before the caller is asked again.
constexpr int DEVICE_WAIT_MS = 50;

} // namespace

int writeAll(int fd, std::string_view bytes, const KeepWaiting& keepWaiting) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (keepWaiting && !keepWaiting())
                return ECANCELED;
            // The result of the wait does not matter: whether room came, the time ran out or a
            // signal broke in, the loop tries the write again.
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, DEVICE_WAIT_MS);
            continue;
        }
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

mode_t newFileMode() {
    // The mask can only be read by setting it, so it is cleared and put straight back. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

namespace {

// The permissions of the existing file, or those a new file gets.
mode_t modeFor(const std::string& target) {
    if (struct stat st{}; stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    return newFileMode();
}

} // namespace

std::string replaceFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    // This fails for a file that does not exist yet, and the path is then used as given.
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    const std::string target = ec ? path : resolved.string();
    std::string temporary = target + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    int failure = writeAll(fd, text);
    // mkostemp creates the file with mode 0600, so the permissions have to be set before it takes
    // the target's name.
    if (!failure && ::fchmod(fd, modeFor(target)) != 0)
        failure = errno;
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && std::rename(temporary.c_str(), target.c_str()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temporary.c_str());
        return std::strerror(failure);
    }
    return {};
}

} // namespace zt
