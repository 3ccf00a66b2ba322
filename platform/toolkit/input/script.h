#pragma once

#include "platform/toolkit/input/event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// One line of an input script. Scripts hold one command a line; '#' starts a comment (but on a
// line with a quoted text, which may hold one), blank lines are skipped:
//   key NAME          one key (keyFromName: letters, digits, Enter, Esc, Tab, arrows, Home,
//                     End, PgUp, PgDn, Backspace, Delete, F1-F12, with shift+, alt+, ctrl+)
//   text STRING       the characters of STRING (UTF-8) typed one by one; the rest of the
//                     line, or a string in double quotes with C escapes (\" \\ \n \t)
//   move X Y          the pointer to (X, Y) on the screen
//   press X Y         the left button pressed at (X, Y); release X Y, its release
//   click X Y         press and release at (X, Y)
//   menu TITLE/ITEM   opens the menu and chooses the item with the pointer, as a person would
//   wait MS           the program runs for MS milliseconds of its clock
//   shot FILE.png     the screen written to FILE.png
//   passes            the trace line `passes N`: the wait passes the program has made so far
struct ScriptCommand {
    enum class Kind { KEY, TEXT, MOVE, PRESS, RELEASE, CLICK, MENU, WAIT, SHOT, PASSES };
    Kind kind = Kind::KEY;
    int line = 0;
    Event key;        // KEY
    std::string text; // TEXT (code page 437), SHOT (file), MENU (title)
    std::string item; // MENU
    int x = 0, y = 0; // MOVE, PRESS, RELEASE, CLICK
    int ms = 0;       // WAIT
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Reads a script's text; a line that cannot be read gives nothing and a message naming the
// file, the line and what is wrong.
std::optional<Script> parseScript(std::string_view text, const std::string& file,
                                  std::string& error);
std::optional<Script> loadScript(const std::string& path, std::string& error);

} // namespace zt
