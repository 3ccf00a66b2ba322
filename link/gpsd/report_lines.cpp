#include "link/gpsd/report_lines.h"

namespace zt {

void ReportLines::append(std::string_view bytes) {
    if (skipping_) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            return;
        skipping_ = false;
        bytes.remove_prefix(end + 1);
    }
    // What was handed out goes before more is kept, so that the buffer holds at most one line
    // beyond what waits to be taken.
    buffer_.erase(0, start_);
    start_ = 0;
    buffer_.append(bytes);
    const std::size_t lastEnd = bytes.rfind('\n');
    tailSize_ =
        lastEnd == std::string_view::npos ? tailSize_ + bytes.size() : bytes.size() - lastEnd - 1;
    skipOverlongTail();
}

void ReportLines::skipOverlongTail() {
    if (tailSize_ <= maxLineBytes_)
        return;
    buffer_.resize(buffer_.size() - tailSize_);
    tailSize_ = 0;
    skipping_ = true;
    ++skipped_;
}

std::optional<std::string_view> ReportLines::next() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end == std::string::npos)
            return std::nullopt;
        const std::string_view line(buffer_.data() + start_, end - start_);
        start_ = end + 1;
        if (line.size() > maxLineBytes_) {
            ++skipped_;
            continue;
        }
        if (!line.empty() && line != "\r")
            return line;
    }
}

int ReportLines::takeSkipped() {
    const int skipped = skipped_;
    skipped_ = 0;
    return skipped;
}

void ReportLines::clear() {
    buffer_.clear();
    start_ = 0;
    tailSize_ = 0;
    skipping_ = false;
    skipped_ = 0;
}

} // namespace zt
