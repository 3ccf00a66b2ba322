#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

// The two disk questions of the Status window's gauge, behind an interface so that a test can
// stand in a disk of any size, or one that cannot answer.
class DiskSpace {
  public:
    virtual ~DiskSpace() = default;

    // Bytes free for the user on the file system that holds (or will hold) the file at
    // `path`; nothing when it cannot be read.
    virtual std::optional<std::int64_t> freeBytes(const std::string& path) const = 0;

    // Size of the file at `path` in bytes; negative when there is no such file.
    virtual std::int64_t fileBytes(const std::string& path) const = 0;
};

// The real file systems of this machine.
class FileSystemDiskSpace final : public DiskSpace {
  public:
    std::optional<std::int64_t> freeBytes(const std::string& path) const override;
    std::int64_t fileBytes(const std::string& path) const override;
};

} // namespace zt
