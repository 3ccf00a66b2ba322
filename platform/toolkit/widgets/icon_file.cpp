/*
 * Reads a text file of palette icons into memory and paints them. load finds the path, read
 * fetches the text and parse does the checking, each handing its result to the next and reporting
 * failure through an empty optional and the error text. parse takes the size line first, then
 * legend and icon entries in file order. The result is a flat run of palette numbers, which colour
 * indexes and draw turns into fills.
 */
#include "platform/toolkit/widgets/icon_file.h"

#include "platform/files/file_reading.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/drawing/painter.h"

#include <array>
#include <charconv>

namespace zt {
namespace {

constexpr int MAX_ICON_SIDE = 64;

// Splits a line at blanks and tabs.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Reads a whole word as a decimal number within low..high. Comparing end with the word's end
// refuses trailing characters: "12x" stops at the x and gives nothing. An empty word or one too
// large for an int comes back as an error code and is refused too.
std::optional<int> number(std::string_view word, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The words after the first `skip` ones, as one text.
std::string rest(std::string_view line, std::size_t skip) {
    auto w = words(line);
    std::string out;
    for (std::size_t i = skip; i < w.size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += w[i];
    }
    return out;
}

// The lines of an icon file one by one, without comment lines, counting line numbers for the
// messages.
class LineReader {
  public:
    // Both the text and the name are only referred to, so they have to outlive the reader and the
    // lines it hands out.
    LineReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    bool next(std::string_view& line) {
        while (pos_ < text_.size()) {
            std::size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos)
                end = text_.size();
            line = text_.substr(pos_, end - pos_);
            // May step one past the end of the text, which the loop's test allows for. In "a\nb"
            // the second line ends at 3 and pos_ becomes 4, ending the reading; a final newline
            // therefore yields no extra empty line.
            pos_ = end + 1;
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.empty() || line[0] != '#')
                return true;
        }
        return false;
    }

    // Returns nullopt so that a caller can set the message and leave in one statement. The line
    // number is that of the line last read.
    std::nullopt_t fail(std::string& error, const std::string& why) const {
        error = name_ + " line " + std::to_string(lineNumber_) + ": " + why;
        return std::nullopt;
    }

  private:
    std::string_view text_;
    const std::string& name_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

} // namespace

std::optional<IconFile> IconFile::parse(std::string_view text, const std::string& name,
                                        std::string& error) {
    constexpr const char* LEGEND_FORM = "a legend line is \"colour CHARACTER 0-15 [name]\"";
    IconFile file;
    std::array<int, 256> legend;
    // -1 marks a character without a legend entry, since 0 is a valid colour.
    legend.fill(-1);
    LineReader lines(text, name);
    std::string_view line;
    while (lines.next(line)) {
        auto w = words(line);
        if (w.empty())
            continue;
        // A width of 0 means the size line has not been read yet; number accepts no size below 1,
        // so the test cannot be true again afterwards.
        if (file.width_ == 0) {
            if (w.size() != 3 || w[0] != "icons")
                return lines.fail(error, "the file must begin with \"icons WIDTH HEIGHT\"");
            auto width = number(w[1], 1, MAX_ICON_SIDE);
            auto height = number(w[2], 1, MAX_ICON_SIDE);
            if (!width || !height)
                return lines.fail(error, "icon width and height must be 1 to 64");
            file.width_ = *width;
            file.height_ = *height;
        } else if (w[0] == "colour") {
            auto value = w.size() >= 3 ? number(w[2], 0, 15) : std::nullopt;
            // A '#' is refused because a pixel row starting with it would be skipped as a comment.
            // The length test also refuses a character that takes several bytes in UTF-8.
            if (!value || w[1].size() != 1 || w[1][0] == '#')
                return lines.fail(error, LEGEND_FORM);
            // Plain char may be signed, and a byte above 127 would then be a negative index.
            auto c = static_cast<unsigned char>(w[1][0]);
            if (legend[c] >= 0)
                return lines.fail(error, "the character '" + std::string(w[1]) +
                                             "' is in the legend twice");
            legend[c] = *value;
        } else if (w[0] == "icon") {
            const int n = file.count() + 1;
            // An unreadable number gives an empty optional, which never equals n, so it is refused
            // together with a number out of order.
            if (w.size() < 2 || number(w[1], 1, 1000) != n)
                return lines.fail(error, "expected \"icon " + std::to_string(n) + " [name]\"");
            // Has to come before the row loop, which reuses line for the pixel rows.
            file.names_.push_back(rest(line, 2));
            for (int row = 0; row < file.height_; ++row) {
                if (!lines.next(line))
                    return lines.fail(error, "the file ends inside icon " + std::to_string(n));
                // Blanks count towards the length, and an empty line inside an icon is refused
                // here as a row of length 0.
                if (static_cast<int>(line.size()) != file.width_)
                    return lines.fail(error, "an icon row must be exactly " +
                                                 std::to_string(file.width_) + " characters");
                for (char ch : line) {
                    // Rows are translated as they are read, so a legend entry has to stand before
                    // the first icon that uses its character.
                    int colour = legend[static_cast<unsigned char>(ch)];
                    if (colour < 0)
                        return lines.fail(error, std::string("the character '") + ch +
                                                     "' is not in the legend");
                    file.pixels_.push_back(static_cast<std::uint8_t>(colour));
                }
            }
        } else {
            return lines.fail(error, "unknown line \"" + std::string(w[0]) + "\"");
        }
    }
    if (file.width_ == 0)
        return lines.fail(error, "no \"icons WIDTH HEIGHT\" line");
    if (file.names_.empty())
        return lines.fail(error, "the file holds no icon");
    return file;
}

std::optional<IconFile> IconFile::read(const std::string& path, std::string& error) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return parse(*text, path, error);
}

std::optional<IconFile> IconFile::load(const std::string& name, std::string& error) {
    auto path = searchDataFile(name);
    if (!path) {
        error = "cannot find " + name;
        return std::nullopt;
    }
    return read(*path, error);
}

std::string IconFile::name(int n) const {
    return n >= 1 && n <= count() ? names_[n - 1] : std::string();
}

int IconFile::colour(int n, int x, int y) const {
    if (n < 1 || n > count() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    // parse stores exactly width times height pixels per icon, so the checks above keep this index
    // in range. For 16 by 16 icons, pixel (3, 1) of icon 2 is at (1 * 16 + 1) * 16 + 3 = 275.
    return pixels_[(static_cast<std::size_t>(n - 1) * height_ + y) * width_ + x];
}

bool IconFile::draw(Painter& painter, int n, int x, int y) const {
    if (n < 1 || n > count())
        return false;
    StateGuard guard(painter);
    // The pattern and draw mode are set here, but the raster operation stays the caller's choice.
    painter.setPattern(PenPattern::SOLID);
    painter.setDrawMode(DrawMode::NORMAL);
    // Runs of one colour along a row are drawn as one fill: an icon is a few dozen fills.
    for (int row = 0; row < height_; ++row) {
        int start = 0;
        while (start < width_) {
            int colour = this->colour(n, start, row);
            int end = start;
            // Both start and end belong to the run. A row "....kkkk........" gives the runs 0-3,
            // 4-7 and 8-15, so three fills.
            while (end + 1 < width_ && this->colour(n, end + 1, row) == colour)
                ++end;
            painter.setPenColour(colour);
            painter.fillRect(rectSet(x + start, y + row, x + end, y + row));
            start = end + 1;
        }
    }
    return true;
}

} // namespace zt
