#pragma once

#include "platform/printkit/output_sink.h"

#include <string>

namespace zt {

// Printer data for a file, or for a printer device written as a stream. A file is written to a
// temporary file beside it that takes its place only when the output is closed whole, so that a
// print stopped or failed half-way leaves an earlier file of the name as it was. Names that
// stand for something other than a plain file (a device, a pipe) are written straight through.
// Nothing is run through a shell.
class FileSink final : public OutputSink {
  public:
    FileSink() = default;
    ~FileSink() override;

    enum class Kind { File, Device };

    // Opens `path`; on failure answers false and error() tells why, calling the output `name`.
    [[nodiscard]] bool open(const std::string& path, Kind kind, const std::string& name);

    // Puts a file in place; when the data could not all be written, the file of the name stays
    // as it was.
    bool close() override;
    void discard() override;

  private:
    bool openReplacement(const std::string& path);

    // For a file: the temporary file being written and the file it replaces.
    std::string temporary_;
    std::string target_;
};

} // namespace zt
