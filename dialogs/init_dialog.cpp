#include "dialogs/init_dialog.h"

#include "common/coordinates.h"
#include "dialogs/dialog_input_options.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/message_box.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace zt {
namespace {

constexpr int DIALOG_WIDTH = 520, DIALOG_HEIGHT = 271;
constexpr int TIME_GROUP = 1;
constexpr const char* ERROR_TITLE = "Invalid Entry";

// The texts the dialog edits besides the two numbers bound to the record.
struct InitTexts {
    std::string lat;
    std::string lon;
    std::string time;
    std::string date;
};

std::vector<DialogControl> initControls(InitSettings& init, InitTexts& texts) {
    return {
        checkBox(rectSet(32, 53, 45, 65), "~ Use Position", 'P'),
        textField(rectSet(57, 139, 175, 152), 22, &texts.lat, "Lat"),
        textField(rectSet(58, 166, 174, 179), 22, &texts.lon, "Lon"),
        doubleField(rectSet(58, 195, 130, 208), 9, &init.trueAlt, "Alt"),
        checkBox(rectSet(267, 52, 280, 64), "~ Use Time", 'T', CONTROL_ENDS_RUN),
        radioButton(rectSet(291, 77, 304, 89), "~ As Entered", 'E', TIME_GROUP),
        radioButton(rectSet(291, 101, 304, 113), "~ Use Current PC", 'U', TIME_GROUP),
        textField(rectSet(292, 137, 364, 150), 9, &texts.time, "Time"),
        // Ten pixels wider than the time field, for the year in full.
        textField(rectSet(292, 169, 374, 182), 10, &texts.date, "Date"),
        doubleField(rectSet(294, 199, 334, 212), 5, &init.utcOffset, "UTC Offset"),
        pushButton(rectSet(136, 236, 215, 256), "~ Okay", 'O'),
        pushButton(rectSet(249, 236, 328, 256), "~ Cancel", 'C'),
    };
}

// The position and time groups, each with its check box standing in a gap of its top edge.
std::vector<DialogStatic> initStatics() {
    return {
        staticLabel(144, 209, "m"),
        staticLabel(373, 153, "hh:mm:ss"),
        staticLabel(382, 184, "mm/dd/yyyy"),
        staticLabel(344, 212, "hrs (UTC-local)"),
        framedGroup(rectSet(14, 57, 192, 220), 27, 153),
        framedGroup(rectSet(205, 57, 481, 220), 258, 366),
    };
}

void fillFromClock(InitDateTime& t, const std::tm& now) {
    t.second = static_cast<std::int16_t>(now.tm_sec);
    t.minute = static_cast<std::int16_t>(now.tm_min);
    t.hour = static_cast<std::int16_t>(now.tm_hour);
    t.day = static_cast<std::int16_t>(now.tm_mday);
    t.month = static_cast<std::int16_t>(now.tm_mon);
    t.year = static_cast<std::int16_t>(now.tm_year);
    t.weekday = static_cast<std::int16_t>(now.tm_wday);
    t.yearDay = static_cast<std::int16_t>(now.tm_yday);
    t.daylight = static_cast<std::int16_t>(now.tm_isdst);
}

std::string twoDigitTriple(const char* format, int a, int b, int c) {
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The tokens of `text` between any of `separators`, runs of them counting as one.
std::vector<std::string> tokens(const std::string& text, std::string_view separators) {
    std::vector<std::string> out;
    std::size_t at = text.find_first_not_of(separators);
    while (at != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, at);
        out.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = text.find_first_not_of(separators, end);
    }
    return out;
}

// The number a token starts with, read as "%d" reads it; nothing when it starts with no
// number, or with one the record's 16-bit words cannot hold.
std::optional<int> leadingNumber(const std::string& token) {
    const char* begin = token.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// One part of a date or time text: its token (when there is one) read and checked; the word
// is changed only when the token passes. Answers false when it is there and fails.
bool readPart(const std::vector<std::string>& parts, std::size_t index, int low, int high,
              int offset, std::int16_t& word) {
    if (index >= parts.size())
        return true;
    const auto value = leadingNumber(parts[index]);
    if (!value || *value < low || *value > high)
        return false;
    word = static_cast<std::int16_t>(*value + offset);
    return true;
}

// The first year a receiver's date can be, and the record's years since 1900 of a year as
// typed: in full (1980 on, as the dialog shows it), or in two digits, 80-99 counting as the
// 1900s and 00-79 as the 2000s. Nothing for any other number.
constexpr int FIRST_YEAR = 1980;
std::optional<int> yearsSince1900(int year) {
    if (year >= FIRST_YEAR)
        return year - 1900;
    if (year >= 0 && year < 100)
        return year < FIRST_YEAR - 1900 ? year + 100 : year;
    return std::nullopt;
}

// The year part of a date text (when there is one) read into the record's word; answers false
// when it is there and fails.
bool readYear(const std::vector<std::string>& parts, std::int16_t& word) {
    if (parts.size() < 3)
        return true;
    const auto value = leadingNumber(parts[2]);
    const auto years = value ? yearsSince1900(*value) : std::nullopt;
    if (!years)
        return false;
    word = static_cast<std::int16_t>(*years);
    return true;
}

// Checks the entered date and then the time, storing each part that passes; answers the
// name of the first wrong part, or nothing.
const char* storeEnteredTime(InitDateTime& t, const InitTexts& texts) {
    const auto date = tokens(texts.date, "/ .");
    if (!readPart(date, 0, 1, 12, -1, t.month))
        return "Date Month";
    if (!readPart(date, 1, 1, 31, 0, t.day))
        return "Date Day";
    if (!readYear(date, t.year))
        return "Date Year";
    const auto time = tokens(texts.time, ": .");
    if (!readPart(time, 0, INT16_MIN, 23, 0, t.hour))
        return "Time Hour";
    if (!readPart(time, 1, INT16_MIN, 59, 0, t.minute))
        return "Time Minute";
    if (!readPart(time, 2, INT16_MIN, 59, 0, t.second))
        return "Time Second";
    return nullptr;
}

// A coordinate text read into `value`, which changes only when the text is valid.
bool storeCoordinate(const std::string& text, char negLetter, double& value) {
    double parsed = 0.0;
    if (coordParse(text, negLetter, parsed) == CoordParseResult::INVALID)
        return false;
    value = parsed;
    return true;
}

// Okay: checks and stores the entries in order; answers whether the dialog is done, having
// told the user the first wrong entry when not.
bool okay(Widgets& widgets, Dialog& dialog, InitSettings& init, const InitTexts& texts) {
    if (dialog.checked(INIT_USE_POSITION)) {
        if (!storeCoordinate(texts.lat, 'S', init.trueLat)) {
            messageBox(widgets, ERROR_TITLE, "Latitude");
            return false;
        }
        if (!storeCoordinate(texts.lon, 'W', init.trueLon)) {
            messageBox(widgets, ERROR_TITLE, "Longitude");
            return false;
        }
        init.initFlags |= INIT_WITH_POS;
    } else {
        init.initFlags &= static_cast<std::uint8_t>(~INIT_WITH_POS);
    }
    const bool useTime = dialog.checked(INIT_USE_TIME);
    if (useTime && dialog.checked(INIT_AS_ENTERED)) {
        if (const char* wrong = storeEnteredTime(init.initTime, texts)) {
            messageBox(widgets, ERROR_TITLE, wrong);
            return false;
        }
        init.initFlags |= INIT_WITH_TIME;
        init.initFlags &= static_cast<std::uint8_t>(~INIT_TIME_FROM_PC);
    } else if (useTime && dialog.checked(INIT_USE_PC)) {
        init.initFlags |= INIT_WITH_TIME | INIT_TIME_FROM_PC;
    } else {
        init.initFlags &= static_cast<std::uint8_t>(~INIT_WITH_TIME);
    }
    return true;
}

} // namespace

std::tm pcLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int initializationCommand(Widgets& widgets, InitSettings& init, const LocalTimeSource& now) {
    const InitSettings saved = init;
    InitTexts texts;
    Dialog dialog(widgets, "Initialization Options", DIALOG_WIDTH, DIALOG_HEIGHT,
                  initControls(init, texts), initStatics());

    if (init.initFlags & INIT_WITH_POS)
        dialog.setChecked(INIT_USE_POSITION, true);
    if (init.initFlags & INIT_WITH_TIME) {
        dialog.setChecked(INIT_USE_TIME, true);
        if (init.initFlags & INIT_TIME_FROM_PC) {
            dialog.setChecked(INIT_USE_PC, true);
            // The PC's clock is shown, whatever time was entered before.
            init.initTime.year = 0;
        } else {
            dialog.setChecked(INIT_AS_ENTERED, true);
        }
    }
    if (init.initTime.year < 80)
        fillFromClock(init.initTime, now());
    texts.lat = latitudeText(init.trueLat, CoordLayout::PLAIN);
    texts.lon = longitudeText(init.trueLon, CoordLayout::PLAIN);
    const InitDateTime& t = init.initTime;
    texts.date = twoDigitTriple("%02d/%02d/%04d", t.month + 1, t.day, t.year + 1900);
    texts.time = twoDigitTriple("%02d:%02d:%02d", t.hour, t.minute, t.second);

    EnterChoosesOkay input(widgets);
    dialog.open();
    for (bool done = false; !done;) {
        const bool useTime = dialog.checked(INIT_USE_TIME);
        for (int radio : {INIT_AS_ENTERED, INIT_USE_PC}) {
            if (!useTime)
                dialog.setChecked(radio, false);
            dialog.setEnabled(radio, useTime);
        }
        switch (dialog.run()) {
        case INIT_CANCEL:
            init = saved;
            done = true;
            break;
        case INIT_USE_TIME:
            if (dialog.checked(INIT_USE_TIME))
                dialog.setChecked(INIT_USE_PC, true);
            break;
        case INIT_OKAY:
            done = okay(widgets, dialog, init, texts);
            break;
        default:
            break;
        }
    }
    dialog.close();
    return 1;
}

} // namespace zt
