/*
 * Turns the text of an input script into a list of commands, or into one message about the first
 * line that cannot be read. loadScript fetches the file and hands its text to parseScript, which
 * cuts it into lines, drops comments and blank lines and passes the rest to parseLine. That picks
 * the kind by the first word and checks the arguments with the small readers. One bad line refuses
 * the whole script, so no partial command list is handed out.
 */
#include "platform/toolkit/input/script.h"

#include "platform/files/file_reading.h"
#include "platform/toolkit/input/keyboard.h"
#include "platform/toolkit/text/cp437.h"

#include <charconv>

namespace zt {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Takes one whole number off the front of s and moves s past it, so that calls can follow each
// other. The number must lie in lo..hi and end at a blank or the end of the text: "12 7" gives 12
// and leaves " 7", while "12x" is refused.
bool readInt(std::string_view& s, int& out, int lo, int hi) {
    s = trim(s);
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    if (result.ec != std::errc() || out < lo || out > hi)
        return false;
    s.remove_prefix(static_cast<std::size_t>(result.ptr - s.data()));
    return s.empty() || s.front() == ' ' || s.front() == '\t';
}

bool readPoint(std::string_view args, ScriptCommand& c) {
    return readInt(args, c.x, 0, 32767) && readInt(args, c.y, 0, 32767) && trim(args).empty();
}

// A quoted string with C escapes, or the text as it stands.
bool readText(std::string_view args, std::string& out) {
    // Without an opening quote the text is literal, so a backslash in it stays a backslash.
    if (args.empty() || args.front() != '"') {
        out = std::string(args);
        return !out.empty();
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        char c = args[i];
        // The closing quote must be the last character; anything after it makes the text
        // unreadable.
        if (c == '"')
            return i + 1 == args.size();
        if (c == '\\' && i + 1 < args.size()) {
            c = args[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        out += c;
    }
    return false;
}

// Fills `c` from one command line; answers the problem, or nothing.
std::optional<std::string> parseLine(std::string_view line, ScriptCommand& c) {
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view args =
        space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
    using Kind = ScriptCommand::Kind;
    if (word == "key") {
        c.kind = Kind::KEY;
        const auto key = keyFromName(args);
        if (!key)
            return "unknown key \"" + std::string(args) + "\"";
        c.key = *key;
    } else if (word == "text") {
        c.kind = Kind::TEXT;
        std::string utf8;
        // A pair of quotes with nothing between them reads well but leaves nothing to type, so it
        // is refused here.
        if (!readText(args, utf8) || utf8.empty())
            return std::string(
                "text needs a string (in double quotes if it has blanks at its ends)");
        c.text = utf8ToCp437(utf8);
    } else if (word == "move" || word == "press" || word == "release" || word == "click") {
        c.kind = word == "move"      ? Kind::MOVE
                 : word == "press"   ? Kind::PRESS
                 : word == "release" ? Kind::RELEASE
                                     : Kind::CLICK;
        if (!readPoint(args, c))
            return std::string(word) + " needs X Y, two whole numbers from 0";
    } else if (word == "menu") {
        c.kind = Kind::MENU;
        // The first slash divides title from item, so "File/A/B" means the item "A/B" of "File".
        const std::size_t slash = args.find('/');
        if (slash == std::string_view::npos || trim(args.substr(0, slash)).empty() ||
            trim(args.substr(slash + 1)).empty())
            return std::string("menu needs TITLE/ITEM");
        c.text = utf8ToCp437(trim(args.substr(0, slash)));
        c.item = utf8ToCp437(trim(args.substr(slash + 1)));
    } else if (word == "wait") {
        c.kind = Kind::WAIT;
        std::string_view rest = args;
        // The upper limit is one day, 86,400,000 ms, which still fits an int.
        if (!readInt(rest, c.ms, 0, 24 * 3600 * 1000) || !trim(rest).empty())
            return std::string("wait needs a number of milliseconds");
    } else if (word == "shot") {
        c.kind = Kind::SHOT;
        if (args.empty())
            return std::string("shot needs a file name");
        c.text = std::string(args);
    } else if (word == "passes") {
        c.kind = Kind::PASSES;
        if (!args.empty())
            return std::string("passes takes nothing after it");
    } else {
        return "unknown command \"" + std::string(word) + "\"";
    }
    return std::nullopt;
}

} // namespace

std::optional<Script> parseScript(std::string_view text, const std::string& file,
                                  std::string& error) {
    Script script{file, {}};
    int number = 0;
    std::size_t start = 0;
    // With <= the rest after the last newline counts as a line too, even when empty. For "a\nb"
    // (size 3) start goes 0, 2, 4, and 4 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // A '#' starts a comment, except inside a quoted text.
        if (!line.starts_with("text") || trim(line.substr(4)).substr(0, 1) != "\"")
            line = line.substr(0, line.find('#'));
        // Done after the comment is cut, so blanks before a '#' and the '\r' of a CRLF line end go
        // as well.
        line = trim(line);
        if (line.empty())
            continue;
        ScriptCommand command;
        // Skipped lines were counted too, so this is the line's number in the file.
        command.line = number;
        if (auto problem = parseLine(line, command)) {
            error = "script " + file + " line " + std::to_string(number) + ": " + *problem;
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> loadScript(const std::string& path, std::string& error) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    return parseScript(*text, path, error);
}

} // namespace zt
