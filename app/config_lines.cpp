#include "app/config_lines.h"

#include <algorithm>

namespace zt {

void ConfigLines::skipByteOrderMark() {
    static constexpr char MARK[] = "\xEF\xBB\xBF";
    char start[3] = {};
    if (in_.read(start, 3) && std::equal(start, start + 3, MARK))
        return;
    in_.clear();
    in_.seekg(0);
}

// Consumes a newline (or a carriage return and newline) when one comes next.
bool ConfigLines::atNewline() {
    int c = in_.peek();
    if (c == '\n') {
        in_.get();
        return true;
    }
    if (c == '\r') {
        in_.get();
        if (in_.peek() == '\n') {
            in_.get();
            return true;
        }
        in_.unget();
    }
    return false;
}

bool ConfigLines::next(std::string& line) {
    line.clear();
    if (!in_.is_open())
        return false;
    if (!pieceCut_)
        ++lineNumber_;
    pieceCut_ = false;
    while (line.size() < pieceLength_) {
        if (atNewline()) {
            line += '\n';
            return true;
        }
        int c = in_.get();
        if (c == std::char_traits<char>::eof())
            return !line.empty();
        line += static_cast<char>(c);
    }
    // A full piece: the newline right after it still belongs to it, so that a line of exactly
    // the piece length is one line and not a line and an empty one.
    if (atNewline())
        line += '\n';
    else
        pieceCut_ = in_.peek() != std::char_traits<char>::eof();
    return true;
}

} // namespace zt
