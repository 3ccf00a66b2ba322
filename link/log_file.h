#pragma once

// The log file: a plain sequence of records, one per logged packet, each the frame as the live
// reader completed it (DLE, id, size, plain data, checksum, the frame's leftover bytes, DLE ETX).
// No header, no trailer, no time stamps.

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Writes records straight to the operating system, so a crash loses none that was logged, and
// each whole or not at all, so that a full disk leaves no part of a record behind.
class LogWriter {
  public:
    LogWriter() = default;
    ~LogWriter() { close(); }
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Creates the file (emptied when it exists); false when it cannot be created or is a
    // FIFO.
    [[nodiscard]] bool create(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Appends one record; false when it could not be written whole, the file then cut back to
    // the records before it, and lastError() saying why.
    [[nodiscard]] bool writeRecord(const std::uint8_t* bytes, int count);
    int lastError() const { return lastError_; }
    // Bytes of the whole records written since the file was created.
    std::int64_t size() const { return size_; }
    void close();

  private:
    int fd_ = -1;
    std::int64_t size_ = 0;
    int lastError_ = 0;
};

// What a pass over bytes that are no record met.
enum class LogSkip {
    found,   // the byte looked for is the next one to read
    limit,   // the given file offset was reached first: the next pass carries on from there
    end,     // the end of the file
    failure, // the file cannot be read
};

// Reads a log through a buffer of its own, so that a jump over a million records stays fast
// and a search through a long stretch of junk looks at the buffered bytes, not at one a call.
class LogReader {
  public:
    LogReader() : buffer_(BUFFER_SIZE) {}
    ~LogReader() { close(); }
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // Opens the log; false when it cannot be opened or is a FIFO, lastError() saying why.
    [[nodiscard]] bool open(const std::string& path);
    int lastError() const { return lastError_; }
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void close();
    // Back to the file's first byte; false when the file cannot be positioned.
    [[nodiscard]] bool rewind() { return seek(0); }
    // To a byte already read (offset() counts from the start); false when it cannot be done.
    [[nodiscard]] bool seek(std::int64_t offset);

    // The replay's byte source: fills count (1..251) bytes at position. Answers 0, -1 at the end
    // of the file (also when fewer bytes than asked remain: a log cut short ends at its last
    // whole record), or 1 for a failure or a bad call.
    [[nodiscard]] int readFromLog(std::uint8_t* position, int count);

    // Passes over bytes until the next one to read is `byte` (skipTo) or is not `byte`
    // (skipWhile), but not beyond the file offset `stopAt`.
    [[nodiscard]] LogSkip skipTo(std::uint8_t byte, std::int64_t stopAt);
    [[nodiscard]] LogSkip skipWhile(std::uint8_t byte, std::int64_t stopAt);

    // Bytes handed out since the file was opened or rewound: the file position of the next byte.
    std::int64_t offset() const { return offset_; }

  private:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;

    // Refills an empty buffer; answers 0, -1 at the end of the file or 1 for a failure.
    int fill();
    // Passes over buffered bytes up to the one `find` (begin, end) points at, refilling.
    template <typename Find> LogSkip skipUntil(Find find, std::int64_t stopAt);

    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
    std::int64_t offset_ = 0;
    int lastError_ = 0;
};

} // namespace zt
