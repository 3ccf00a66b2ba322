#pragma once

#include "platform/files/file_writing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Where printer data goes: a file, or a printer device written as a stream. A file is written
// to a temporary file beside it that takes its place only when the output is closed whole, so
// that a print stopped or failed half-way leaves an earlier file of the name as it was. Names
// that stand for something other than a plain file (a device, a pipe) are written straight
// through. The data goes out with write(2); nothing is run through a shell.
class OutputSink {
  public:
    OutputSink() = default;
    ~OutputSink();
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    enum class Kind { File, Device };

    // Asked while a device takes no data (a printer that is off line, a reader that does not
    // read); false gives the output up with ECANCELED.
    void setKeepWaiting(KeepWaiting keepWaiting) { keepWaiting_ = std::move(keepWaiting); }

    // Opens `path`; on failure answers false and error() tells why, calling the output `name`.
    [[nodiscard]] bool open(const std::string& path, Kind kind, const std::string& name);
    bool isOpen() const { return fd_ >= 0; }

    // Writes all of `bytes`; after a failure nothing more is written and error() tells why.
    [[nodiscard]] bool write(std::string_view bytes);
    [[nodiscard]] bool write(const std::vector<std::uint8_t>& bytes) {
        return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Bytes written since the output was opened (the offsets of a PDF file's objects).
    std::size_t written() const { return written_; }

    // Closes the output and puts a file in place; answers false when the data could not all be
    // written, and then the file of the name stays as it was.
    bool close();
    // Closes the output without putting a file in place: what was written is dropped.
    void discard();

    const std::string& error() const { return error_; }

  private:
    bool openReplacement(const std::string& path);
    void failWith(const std::string& what, int failure);

    int fd_ = -1;
    KeepWaiting keepWaiting_;
    std::size_t written_ = 0;
    std::string name_;
    std::string error_;
    // For a file: the temporary file being written and the file it replaces.
    std::string temporary_;
    std::string target_;
};

} // namespace zt
