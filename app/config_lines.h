#pragma once

#include <fstream>
#include <string>

namespace zt {

// Longest piece of a line the configuration files are read in.
constexpr std::size_t CONFIG_LINE_MAX = 79;

// The lines of a configuration text file (ZT.INI, zt.prf). A line comes with its newline; a
// line longer than CONFIG_LINE_MAX characters comes in pieces of that many characters, each
// to be handled as a line, the newline with the last piece. A carriage return before a newline
// is dropped, and a UTF-8 byte-order mark at the start of the file skipped, so a file written
// on DOS or Windows, or by an editor that marks its UTF-8, reads the same.
class ConfigLines {
  public:
    explicit ConfigLines(const std::string& path) : in_(path, std::ios::binary) {
        skipByteOrderMark();
    }

    bool isOpen() const { return in_.is_open(); }
    void close() { in_.close(); }

    // The next line or piece; false at the end of the file.
    bool next(std::string& line);

  private:
    bool atNewline();
    void skipByteOrderMark();

    std::ifstream in_;
};

} // namespace zt
