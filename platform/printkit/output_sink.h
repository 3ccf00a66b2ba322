#pragma once

#include "platform/files/file_writing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Where printer data goes, written to an open descriptor with write(2) as the page languages
// make it: a file or a printer device (FileSink), or a job for the system's print service
// (PrintJobSink). What happens to the data at the end, put in place or given up, is the kind's.
class OutputSink {
  public:
    OutputSink() = default;
    virtual ~OutputSink();
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    // Asked while the data does not go out (a printer that is off line, a reader that does not
    // read, a print service that does not answer); false gives the output up.
    void setKeepWaiting(KeepWaiting keepWaiting) { keepWaiting_ = std::move(keepWaiting); }

    bool isOpen() const { return fd_ >= 0; }

    // Writes all of `bytes`; after a failure nothing more is written and error() tells why.
    [[nodiscard]] bool write(std::string_view bytes);
    [[nodiscard]] bool write(const std::vector<std::uint8_t>& bytes) {
        return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Bytes written since the output was opened (the offsets of a PDF file's objects).
    std::size_t written() const { return written_; }

    // Closes the output and delivers what was written; answers false when it could not all be
    // delivered, and error() tells why.
    virtual bool close() = 0;
    // Closes the output without delivering anything: what was written is dropped.
    virtual void discard() = 0;

    const std::string& error() const { return error_; }

  protected:
    // Starts an output called `name` in messages, nothing written and no error yet.
    void begin(std::string name);
    // Writes from now on to `fd`, which the sink owns.
    void attach(int fd) { fd_ = fd; }
    int descriptor() const { return fd_; }
    // Closes the descriptor; answers 0 or the errno of the failure.
    int closeDescriptor();
    const KeepWaiting& keepWaiting() const { return keepWaiting_; }
    const std::string& name() const { return name_; }
    // Calls the output `name` in messages from now on.
    void setName(std::string name) { name_ = std::move(name); }

    // Keeps the first failure's reason: "`what` NAME:\nREASON".
    void failWith(const std::string& what, int failure);
    void failWith(const std::string& what, const std::string& reason);

  private:
    int fd_ = -1;
    KeepWaiting keepWaiting_;
    std::size_t written_ = 0;
    std::string name_;
    std::string error_;
};

} // namespace zt
