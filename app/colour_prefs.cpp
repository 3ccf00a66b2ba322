/*
 * Builds a ColourPreferences record from a text file of colour lines. The file is searched for
 * first, then read line by line, and each line is applied to one record that starts out holding
 * the defaults, so a later line for the same key wins. Matching is by substring in lower-cased
 * text, so spaces or extra words around a key or a colour do no harm. Nothing is kept between
 * calls.
 */
#include "app/colour_prefs.h"

#include "app/config_lines.h"
#include "platform/files/file_search.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zt {

namespace {

// The palette's colour names by index.
constexpr const char* COLOUR_NAMES[16] = {
    "black",    "blue",         "green",  "cyan",       "red",        "magenta",
    "brown",    "white",        "gray",   "lightblue",  "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow", "lightwhite",
};

// Ties a key's spelling to the member it sets, so that one loop serves the whole table.
struct ColourKey {
    const char* name;
    std::int16_t ColourPreferences::*setting;
};

// The keys in the order they are tried.
constexpr ColourKey COLOUR_KEYS[] = {
    {"dyncolor", &ColourPreferences::dyncolor},
    {"statcolor", &ColourPreferences::statcolor},
    {"mainwinbcolor", &ColourPreferences::mainwinbcolor},
    {"eachwinbcolor", &ColourPreferences::eachwinbcolor},
    {"eachwintitlecolor", &ColourPreferences::eachwintitlecolor},
    {"plotgridcolor", &ColourPreferences::plotgridcolor},
    {"plotcurrcolor", &ColourPreferences::plotcurrcolor},
    {"plotgoodcolor", &ColourPreferences::plotgoodcolor},
    {"plotbadcolor", &ColourPreferences::plotbadcolor},
    {"plotradiuscolor", &ColourPreferences::plotradiuscolor},
    {"hotkeycolor", &ColourPreferences::hotkeycolor},
    {"plottruthcolor", &ColourPreferences::plottruthcolor},
};

void applyLine(ColourPreferences& prefs, std::string line) {
    if (line.find('!') != std::string::npos)
        return;
    // Both name tables are in lower case, so the line must be lowered before either is searched.
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto equals = line.find('=');
    if (equals == std::string::npos)
        return;
    std::string_view value = std::string_view(line).substr(equals + 1);
    for (const auto& key : COLOUR_KEYS) {
        if (line.find(key.name) == std::string::npos)
            continue;
        // A named key goes back to its default first, so a value without a known colour also
        // undoes an earlier line's choice.
        const ColourPreferences defaults;
        prefs.*key.setting = defaults.*key.setting;
        // With hotkeycolor=lightblue the countdown stops at 9 and never reaches blue at 1.
        for (int index = 15; index >= 0; --index) {
            if (value.find(COLOUR_NAMES[index]) != std::string_view::npos) {
                prefs.*key.setting = static_cast<std::int16_t>(index);
                break;
            }
        }
        // One line sets one key at most, even if it names several.
        return;
    }
}

} // namespace

ColourPreferences readColourPreferencesFrom(const std::optional<std::string>& path) {
    ColourPreferences prefs;
    if (!path)
        return prefs;
    ConfigLines file(*path, CONFIG_LINE_MAX);
    std::string line;
    // A file that did not open ends the loop at once, leaving the defaults.
    while (file.next(line))
        applyLine(prefs, line);
    return prefs;
}

ColourPreferences readColourPreferences() {
    return readColourPreferencesFrom(searchPath(COLOUR_FILE_NAME));
}

} // namespace zt
