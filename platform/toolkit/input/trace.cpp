/*
 * Writes trace lines to a file that the object owns, and makes texts printable with escapes. Lines
 * reach the file between open and close, the latter also run by the destructor; file_ being null
 * marks the closed state.
 */
#include "platform/toolkit/input/trace.h"

namespace zt {

Trace::~Trace() {
    close();
}

bool Trace::open(const std::string& path) {
    // Gives up an earlier file first, so its handle is not lost.
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::line(std::string_view text) {
    if (!file_)
        return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Trace::close() {
    if (file_)
        std::fclose(file_);
    // Makes a second close, or the destructor after one, do nothing.
    file_ = nullptr;
}

// Built by appending: gcc 12's optimiser sees a false overlap in the operator+ chain.
std::string Trace::quote(std::string_view text) {
    std::string out = "\"";
    out += escape(text);
    out += '"';
    return out;
}

std::string Trace::escape(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give valid indexes into the hex digits: 0x1B
        // becomes \x1B, 0xE9 becomes \xE9.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c > 0x7E) {
                static const char* hex = "0123456789ABCDEF";
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

} // namespace zt
