#include "screen/disk_space.h"

#include "platform/files/file_search.h"

#include <limits>

#include <sys/statvfs.h>

namespace zt {

std::optional<std::int64_t> FileSystemDiskSpace::freeBytes(const std::string& path) const {
    // The file itself may not exist yet (the log is created by the first Go), so the folder it
    // lies in is measured.
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct statvfs fs {};
    if (statvfs(folder.c_str(), &fs) != 0)
        return std::nullopt;
    const unsigned long long bytes =
        static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_frsize);
    constexpr auto MOST = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(bytes < MOST ? bytes : MOST);
}

std::int64_t FileSystemDiskSpace::fileBytes(const std::string& path) const {
    return fileSize(path);
}

} // namespace zt
