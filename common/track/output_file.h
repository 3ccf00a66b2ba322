#pragma once

// Where an export goes: standard output, or a file that appears whole or not at all, so that a
// failed export never leaves half a track in place of an older file.

#include <cstdio>
#include <string>

namespace zt {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Standard output for an empty path or "-"; otherwise a new file beside `path` that commit
    // renames to it. False (with errno) when it cannot be made.
    bool open(const std::string& path);
    std::FILE* stream() const { return stream_; }
    // Everything written and in place; false (with errno) when a write failed.
    bool commit();

  private:
    std::FILE* stream_ = nullptr;
    std::string path_;
    std::string temporary_;
};

// Whether two paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

} // namespace zt
