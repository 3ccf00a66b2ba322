#pragma once

#include <fstream>
#include <string>

namespace zt {

// Longest piece of a line the colour preferences file is read in.
constexpr std::size_t CONFIG_LINE_MAX = 79;

// Longest line ZT.INI may hold (the newline not counted): room for any host name, device path
// or file name a value names.
constexpr std::size_t INI_LINE_MAX = 4096;

// The lines of a configuration text file (ZT.INI, zt.prf). A line comes with its newline; a
// line longer than the piece length comes in pieces of that many characters, each to be handled
// as a line, the newline with the last piece. A carriage return before a newline is dropped,
// and a UTF-8 byte-order mark at the start of the file skipped, so a file written on DOS or
// Windows, or by an editor that marks its UTF-8, reads the same.
class ConfigLines {
  public:
    ConfigLines(const std::string& path, std::size_t pieceLength)
        : in_(path, std::ios::binary), pieceLength_(pieceLength) {
        skipByteOrderMark();
    }

    bool isOpen() const { return in_.is_open(); }
    void close() { in_.close(); }

    // The next line or piece; false at the end of the file.
    bool next(std::string& line);

    // Whether the piece last read is only the start of its line, the rest still to come.
    bool pieceCut() const { return pieceCut_; }

    // The number, from 1, of the line the piece last read belongs to.
    int lineNumber() const { return lineNumber_; }

  private:
    bool atNewline();
    void skipByteOrderMark();

    std::ifstream in_;
    std::size_t pieceLength_;
    bool pieceCut_ = false;
    int lineNumber_ = 0;
};

} // namespace zt
