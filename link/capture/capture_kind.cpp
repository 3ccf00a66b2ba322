#include "link/capture/capture_kind.h"

#include "link/frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace zt {
namespace {

constexpr std::size_t CHUNK_BYTES = 64 * 1024;
// The most bytes one start needs to be told: {"class":" is ten.
constexpr std::size_t LOOKAHEAD = 16;

bool isAddressCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool startsASentence(std::string_view text) {
    if (text.size() < 7 || text[0] != '$' || (text[6] != ',' && text[6] != '*'))
        return false;
    for (std::size_t i = 1; i < 6; ++i) {
        if (!isAddressCharacter(text[i]))
            return false;
    }
    return true;
}

bool startsARecord(std::string_view text) {
    if (text.size() < 3 || static_cast<std::uint8_t>(text[0]) != DLE)
        return false;
    const KnownPacketSize* known = lookupRecordSize(static_cast<std::uint8_t>(text[1]));
    return known != nullptr && known->size == static_cast<std::uint8_t>(text[2]);
}

// The kind of what starts at the front of `text`, or unknown when nothing does.
CaptureKind kindStartingAt(std::string_view text) {
    if (startsARecord(text))
        return CaptureKind::log;
    if (startsASentence(text))
        return CaptureKind::nmea;
    if (text.starts_with(R"({"class":")"))
        return CaptureKind::gpsdJson;
    return CaptureKind::unknown;
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Finds the next of a few bytes in a piece of the file with memchr, fast over long stretches
// of anything else (a sparse file's hole, a line of junk), each byte's next place kept until
// the search passes it.
class NextOfBytes {
  public:
    NextOfBytes(std::string_view text, std::initializer_list<char> bytes) : text_(text) {
        for (const char c : bytes)
            found_.push_back({c, 0, false});
    }
    // The first place at or after `from` holding one of the bytes, or text.size().
    std::size_t from(std::size_t from) {
        std::size_t nearest = text_.size();
        for (Found& f : found_) {
            if (!f.known || (f.at < from && f.at != text_.size())) {
                const void* hit = std::memchr(text_.data() + from, f.byte, text_.size() - from);
                f.at = hit == nullptr
                           ? text_.size()
                           : static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
                f.known = true;
            }
            nearest = std::min(nearest, f.at);
        }
        return nearest;
    }

  private:
    struct Found {
        char byte;
        std::size_t at;
        bool known;
    };
    std::string_view text_;
    std::vector<Found> found_;
};

} // namespace

CaptureKind captureKindOf(const std::string& path) {
    return captureKindOf(path, std::numeric_limits<std::int64_t>::max());
}

CaptureKind captureKindOf(const std::string& path, std::int64_t headBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CaptureKind::unreadable;
    std::vector<char> window;
    bool atLineStart = true;
    bool inComment = false;
    bool empty = true;
    std::int64_t read = 0;
    for (;;) {
        if (read >= headBytes)
            return CaptureKind::log;
        const std::size_t kept = window.size();
        window.resize(kept + CHUNK_BYTES);
        in.read(window.data() + kept, CHUNK_BYTES);
        window.resize(kept + static_cast<std::size_t>(in.gcount()));
        read += in.gcount();
        // What cannot be read (a folder) is the log reader's to tell, as it reads it.
        if (in.bad())
            return CaptureKind::log;
        const bool ended = in.eof();
        empty = empty && window.empty();
        // Short of the end, the last few bytes wait for the next piece to be judged whole.
        const std::size_t judged =
            ended ? window.size() : (window.size() > LOOKAHEAD ? window.size() - LOOKAHEAD : 0);
        const std::string_view text(window.data(), window.size());
        NextOfBytes notable(text, {'\n', '\r', '$', '{', static_cast<char>(DLE)});
        NextOfBytes lineEnd(text, {'\n', '\r'});
        for (std::size_t i = 0; i < judged; ++i) {
            if (inComment) {
                i = lineEnd.from(i);
                if (i >= judged)
                    break;
                inComment = false;
                atLineStart = true;
                continue;
            }
            if (atLineStart && text[i] == '#') {
                inComment = true;
                atLineStart = false;
                continue;
            }
            // What lies between the bytes that matter starts nothing.
            if (const std::size_t next = notable.from(i); next != i) {
                atLineStart = false;
                i = next;
                if (i >= judged)
                    break;
            }
            atLineStart = isLineEnd(text[i]);
            if (const CaptureKind kind = kindStartingAt(text.substr(i));
                kind != CaptureKind::unknown)
                return kind;
        }
        if (ended)
            return empty ? CaptureKind::log : CaptureKind::unknown;
        window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(judged));
    }
}

const char* captureKindName(CaptureKind kind) {
    switch (kind) {
    case CaptureKind::log:
        return "log records";
    case CaptureKind::nmea:
        return "NMEA 0183 sentences";
    case CaptureKind::gpsdJson:
        return "gpsd reports";
    case CaptureKind::unknown:
    case CaptureKind::unreadable:
        break;
    }
    return "nothing the monitor reads";
}

} // namespace zt
