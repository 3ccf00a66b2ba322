#include "link/capture/capture_kind.h"

#include "link/frame.h"

#include <array>
#include <cstdint>
#include <fstream>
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

// The bytes that matter to the search: those that start a record, a sentence or a report, and
// the line ends (after which a '#' starts a comment).
struct ByteClasses {
    std::array<bool, 256> notable{};
    std::array<bool, 256> lineEnd{};
};

const ByteClasses& byteClasses() {
    static const ByteClasses classes = [] {
        ByteClasses made;
        for (const char c : {'\n', '\r'})
            made.notable[static_cast<std::uint8_t>(c)] =
                made.lineEnd[static_cast<std::uint8_t>(c)] = true;
        for (const char c : {'$', '{'})
            made.notable[static_cast<std::uint8_t>(c)] = true;
        made.notable[DLE] = true;
        return made;
    }();
    return classes;
}

} // namespace

CaptureKind captureKindOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CaptureKind::unreadable;
    const ByteClasses& classes = byteClasses();
    std::vector<char> window;
    bool atLineStart = true;
    bool inComment = false;
    bool empty = true;
    for (;;) {
        const std::size_t kept = window.size();
        window.resize(kept + CHUNK_BYTES);
        in.read(window.data() + kept, CHUNK_BYTES);
        window.resize(kept + static_cast<std::size_t>(in.gcount()));
        // What cannot be read (a folder) is the log reader's to tell, as it reads it.
        if (in.bad())
            return CaptureKind::log;
        const bool ended = in.eof();
        empty = empty && window.empty();
        // Short of the end, the last few bytes wait for the next piece to be judged whole.
        const std::size_t judged =
            ended ? window.size() : (window.size() > LOOKAHEAD ? window.size() - LOOKAHEAD : 0);
        const std::string_view text(window.data(), window.size());
        for (std::size_t i = 0; i < judged; ++i) {
            // Most bytes can neither start anything nor end a line: passed over in a tight loop.
            const auto& wanted = inComment ? classes.lineEnd : classes.notable;
            for (; i < judged && !wanted[static_cast<std::uint8_t>(text[i])]; ++i) {
                if (atLineStart && text[i] == '#')
                    break;
                atLineStart = false;
            }
            if (i == judged)
                break;
            const char c = text[i];
            if (inComment) {
                inComment = false;
                atLineStart = true;
                continue;
            }
            if (atLineStart && c == '#') {
                inComment = true;
                atLineStart = false;
                continue;
            }
            atLineStart = isLineEnd(c);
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
