/*
 * Turns the text of a printer definition file into checked printer records, and separately
 * rewrites that text so that it names another default printer. One reader object takes the lines
 * in order, fills in the current printer and marks which of its statements it has seen. A printer
 * joins the result only when the next header, or the end of the text, shows that it is complete. A
 * problem leaves the caller a message and empty definitions. Rewriting works on byte offsets
 * instead and shares only the line tests with the parser.
 */
#include "platform/printkit/printer_definitions.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace zt {

namespace {

constexpr int MAX_DPI = 9600;

// Every character that separates words is also one that trimming takes off, so a line of only
// a form feed, a vertical tab or a stray carriage return is a blank line and never a statement
// without words.
constexpr const char* WHITESPACE = " \t\n\v\f\r";

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (auto start = line.find_first_not_of(WHITESPACE); start != std::string::npos;) {
        // On the last word this gives npos: substr then takes the rest of the line, and the search
        // from npos finds nothing, which ends the loop.
        auto end = line.find_first_of(WHITESPACE, start);
        out.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(WHITESPACE, end);
    }
    return out;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(WHITESPACE);
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(WHITESPACE);
    return text.substr(first, last - first + 1);
}

// The number a whole word spells, of type T (int for counts, double for inches), or nothing.
template <typename T> std::optional<T> numberIn(const std::string& word) {
    T value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both tests are needed: "300dpi" reads as 300 but stops at the d, while a number too large
    // for T comes back as an error code.
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// The lines of a text without their line endings ("\n" or "\r\n").
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines are kept, because read() takes a line's number from its place in the list. A
    // final newline adds no extra line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool isComment(const std::string& line) {
    std::string t = trimmed(line);
    // Blank lines count as comments, so statement() can rely on finding a first word.
    return t.empty() || t[0] == '#';
}

bool isPrinterHeader(const std::string& line) {
    std::string t = trimmed(line);
    // The length test comes first because front() and back() need a non-empty string, and
    // withDefaultPrinter passes blank lines too. "[]" is a header here; startPrinter refuses its
    // empty name.
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

bool isDefaultLine(const std::string& line) {
    auto w = words(line);
    // Only the first word counts, so withDefaultPrinter also replaces a default line whose number
    // is wrong or missing.
    return !w.empty() && w[0] == "default";
}

// Reads the file statement by statement; the first problem ends the reading.
class DefinitionReader {
  public:
    explicit DefinitionReader(std::string fileName) : fileName_(std::move(fileName)) {}

    ParsedDefinitions read(const std::string& text) {
        auto lines = linesOf(text);
        for (std::size_t i = 0; i < lines.size() && error_.empty(); ++i) {
            lineNumber_ = static_cast<int>(i) + 1;
            if (!isComment(lines[i]))
                statement(lines[i]);
        }
        if (error_.empty())
            finishPrinter();
        // A default line may stand before the printers it counts, so its number can be checked
        // only after the whole text. With two printers, 2 passes and 3 fails.
        if (error_.empty() && result_.defaultPrinter > static_cast<int>(result_.printers.size())) {
            lineNumber_ = defaultLine_;
            fail("the default printer is number " + std::to_string(result_.defaultPrinter) +
                 ", but the file defines " + std::to_string(result_.printers.size()));
        }
        return {error_.empty() ? result_ : PrinterDefinitions{}, error_};
    }

  private:
    // The printer's own fields cannot show what was left out: a missing language, for one, would
    // look like PostScript, the field's initial value.
    struct Seen {
        bool type = false, language = false, paper = false;
        std::array<bool, PRINT_MODES> modes{};
    };

    void fail(const std::string& problem) {
        error_ = fileName_ + ", line " + std::to_string(lineNumber_) + ":\n" + problem;
    }

    void statement(const std::string& line) {
        if (isPrinterHeader(line))
            return startPrinter(trimmed(line));
        auto w = words(line);
        const std::string& key = w[0];
        // Handled before the test for an open printer, so a default line may stand above the first
        // header or among a printer's lines.
        if (key == "default")
            return defaultStatement(w);
        if (key != "type" && key != "language" && key != "paper" && key != "mode")
            return fail("unknown statement \"" + key + "\"");
        if (!inPrinter_)
            return fail("\"" + key + "\" before the first [printer name] line");
        if (key == "type")
            return typeStatement(w);
        if (key == "language")
            return languageStatement(w);
        if (key == "paper")
            return paperStatement(w);
        modeStatement(w);
    }

    void defaultStatement(const std::vector<std::string>& w) {
        if (defaultLine_ != 0)
            return fail("a second default line (the first is line " + std::to_string(defaultLine_) +
                        ")");
        auto number = w.size() == 2 ? numberIn<int>(w[1]) : std::nullopt;
        if (!number || *number < 0)
            return fail("default needs one printer number (0 for none)");
        // The line number marks that a default was given, not the printer number, since "default
        // 0" is valid and still rules out a second one.
        defaultLine_ = lineNumber_;
        result_.defaultPrinter = *number;
    }

    void startPrinter(const std::string& header) {
        // The previous printer has to be checked and stored before printer_ and seen_ are cleared
        // below.
        finishPrinter();
        if (!error_.empty())
            return;
        std::string name = trimmed(header.substr(1, header.size() - 2));
        if (name.empty() || name.size() > PRINTER_NAME_MAX)
            return fail("a printer name has 1 to " + std::to_string(PRINTER_NAME_MAX) +
                        " characters");
        inPrinter_ = true;
        headerLine_ = lineNumber_;
        seen_ = {};
        printer_ = {};
        printer_.name = name;
    }

    // Checks the printer just read is complete, and keeps it.
    void finishPrinter() {
        if (!inPrinter_)
            return;
        inPrinter_ = false;
        lineNumber_ = headerLine_;
        const std::string who = "printer \"" + printer_.name + "\" ";
        if (!seen_.type)
            return fail(who + "has no type line");
        if (!seen_.language)
            return fail(who + "has no language line");
        // A PNG printer may leave the paper out. Its sizes then stay 0, so the area check below
        // runs only when a paper line was seen; otherwise nearly every area would be too large.
        if (!seen_.paper && printer_.language != PageLanguage::Png)
            return fail(who + "has no paper line");
        for (int m = 0; m < PRINT_MODES; ++m) {
            if (!seen_.modes[m])
                return fail(who + "has no mode " + std::to_string(m) + " line");
        }
        if (seen_.paper) {
            for (const auto& mode : printer_.modes) {
                // One dot beyond the sheet is accepted, which covers an edge rounded up to a whole
                // dot. A width of 210 mm is about 8.27 inches, or 2480.3 dots at 300 dpi, so a
                // right edge of 2481 passes and 2482 fails.
                if (mode.right > printer_.paperWidth * mode.dpi + 1 ||
                    mode.bottom > printer_.paperHeight * mode.dpi + 1)
                    return fail(who + "has a printable area larger than its paper");
            }
        }
        result_.printers.push_back(printer_);
    }

    // Marks a statement as seen, or records an error and answers false if it already was. Callers
    // store their value only on true.
    bool once(bool& seen, const std::string& key) {
        if (seen) {
            fail("a second " + key + " line for printer \"" + printer_.name + "\"");
            return false;
        }
        seen = true;
        return true;
    }

    void typeStatement(const std::vector<std::string>& w) {
        if (w.size() != 2 || w[1].size() != 1)
            return fail("type needs one letter");
        if (once(seen_.type, "type"))
            printer_.type = w[1][0];
    }

    void languageStatement(const std::vector<std::string>& w) {
        if (w.size() != 2)
            return fail("language needs one word: postscript, pdf or png");
        PageLanguage language;
        if (w[1] == "postscript")
            language = PageLanguage::PostScript;
        else if (w[1] == "pdf")
            language = PageLanguage::Pdf;
        else if (w[1] == "png")
            language = PageLanguage::Png;
        else
            return fail("unknown page language \"" + w[1] + "\" (postscript, pdf or png)");
        if (once(seen_.language, "language"))
            printer_.language = language;
    }

    void paperStatement(const std::vector<std::string>& w) {
        auto width = w.size() == 4 ? numberIn<double>(w[1]) : std::nullopt;
        auto height = w.size() == 4 ? numberIn<double>(w[2]) : std::nullopt;
        // 0 stands for a wrong word count or an unknown unit, and is refused before the division
        // below. With mm, 210 becomes 210 / 25.4, about 8.27 inches.
        double perInch = w.size() == 4 && w[3] == "mm"   ? 25.4
                         : w.size() == 4 && w[3] == "in" ? 1
                                                         : 0;
        if (!width || !height || perInch == 0)
            return fail("paper needs a width, a height and mm or in");
        // from_chars reads "nan" and "inf" too; neither is a size a page can be made for.
        if (!std::isfinite(*width) || !std::isfinite(*height) || *width <= 0 || *height <= 0)
            return fail("the paper's width and height are finite numbers above 0");
        if (once(seen_.paper, "paper")) {
            printer_.paperWidth = *width / perInch;
            printer_.paperHeight = *height / perInch;
        }
    }

    void modeStatement(const std::vector<std::string>& w) {
        std::array<int, 6> n{};
        for (std::size_t i = 0; i < n.size(); ++i) {
            auto number = w.size() == 7 ? numberIn<int>(w[i + 1]) : std::nullopt;
            if (!number)
                return fail("mode needs six numbers: mode, dpi, left, top, right, bottom");
            n[i] = *number;
        }
        // This has to come before n[0] is used as an index into the seen marks and the modes.
        if (n[0] < 0 || n[0] >= PRINT_MODES)
            return fail("the mode number is 0, 1 or 2");
        if (n[1] < 1 || n[1] > MAX_DPI)
            return fail("the resolution is 1 to " + std::to_string(MAX_DPI) + " dots per inch");
        if (n[2] < 0 || n[3] < 0 || n[4] <= n[2] || n[5] <= n[3])
            return fail("the printable area's far corner lies right of and below its origin");
        // For "mode 2 300 75 75 2405 3433", modes[2] gets 300 dpi and the area from (75, 75) to
        // (2405, 3433). Whether that fits the sheet waits for finishPrinter, as the paper line may
        // come later.
        if (once(seen_.modes[n[0]], "mode " + std::to_string(n[0])))
            printer_.modes[n[0]] = {n[1], n[2], n[3], n[4], n[5]};
    }

    std::string fileName_;
    int lineNumber_ = 0;
    int defaultLine_ = 0;
    int headerLine_ = 0;
    bool inPrinter_ = false;
    Seen seen_;
    PrinterDefinition printer_;
    PrinterDefinitions result_;
    std::string error_;
};

} // namespace

ParsedDefinitions parsePrinterDefinitions(const std::string& text, const std::string& fileName) {
    return DefinitionReader(fileName).read(text);
}

std::string withDefaultPrinter(const std::string& text, int number) {
    const std::string statement = "default " + std::to_string(number);
    std::size_t start = 0;
    std::size_t firstHeader = std::string::npos;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t lineEnd = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, lineEnd - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            // Keeps the carriage return out of the replaced part, so a "\r\n" ending survives
            // whole.
            --lineEnd;
        }
        if (!isComment(line) && isDefaultLine(line))
            return text.substr(0, start) + statement + text.substr(lineEnd);
        // Only noted for now, because a default line may still follow the first header.
        if (firstHeader == std::string::npos && isPrinterHeader(line))
            firstHeader = start;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (firstHeader == std::string::npos) {
        // Without a default line or a printer, the statement goes at the end; the newline keeps it
        // from running into an unfinished last line.
        bool needsNewline = !text.empty() && text.back() != '\n';
        return text + (needsNewline ? "\n" : "") + statement + "\n";
    }
    return text.substr(0, firstHeader) + statement + "\n\n" + text.substr(firstHeader);
}

} // namespace zt
