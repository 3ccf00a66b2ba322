/*
 * Picks the writer for an export format and prepares text for the XML ones. The writers do not own
 * the stream they are given.
 */
#include "common/track/track_writer.h"

namespace zt {

std::unique_ptr<TrackWriter> makeTrackWriter(TrackFormat format, std::FILE* out) {
    switch (format) {
    case TrackFormat::gpx:
        return makeGpxWriter(out);
    case TrackFormat::csv:
        return makeCsvWriter(out);
    case TrackFormat::kml:
        return makeKmlWriter(out);
    }
    // Reached only by a value outside the enumerators; callers then get null.
    return nullptr;
}

namespace {

// The length of the UTF-8 sequence starting at `i`, or 0 when none does.
std::size_t utf8Length(const std::string& text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                         : lead >= 0xE0                ? 3
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                                                       : 0;
    // A sequence cut off by the end of the text counts as none, which also keeps the loop below
    // inside the text.
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace

// The loop header does not advance i; each branch does, by one byte or by a whole sequence.
std::string xmlText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8Length(text, i);
            out += length == 0 ? std::string("?") : text.substr(i, length);
            // Only the bad byte is skipped, so what follows it is kept: 0xC3 followed by 'A' gives
            // "?A".
            i += length == 0 ? 1 : length;
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Tabs and line breaks are below 0x20 too, so they also become '?'.
            out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
            break;
        }
        ++i;
    }
    return out;
}

} // namespace zt
