// Reading ZT.INI: the key table, the value rules and the messages of a rejected line.

#include "app/config_lines.h"
#include "app/config_values.h"
#include "app/ini_file.h"
#include "app/port_spec.h"
#include "app/receiver_spec.h"
#include "common/geodesy.h"
#include "common/text_tokens.h"
#include "platform/files/file_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zt {

namespace {

// The keys in the order they are tried; the first equal one wins.
enum class Key {
    NavInt,
    CommPort,
    TrueLat,
    TrueLon,
    TrueAlt,
    AlmFile,
    UtcOffset,
    InitWithPos,
    InitWithAlm,
    InitWithTime,
    InitCold,
    InitReset,
    LatFindWidth,
    LonFindWidth,
    ReSizeFactor,
    LatCenter,
    LonCenter,
    LatWidth,
    LonWidth,
    PlotRadius,
    AltFindWidth,
    AltCenter,
    AltWidth,
    MaxStore,
    TrueX,
    TrueY,
    TrueZ,
    AutoTrack,
    Receiver,
    RingsOnTruth,
};

struct KeyRule {
    const char* name;
    const char* message; // format of the message when the value is rejected
};

const KeyRule KEY_RULES[] = {
    {"NavInt", "Invalid NAV msg interval in line:\n%s"},
    {"CommPort", INVALID_PORT_SPEC},
    {"TrueLat", "Invalid lat in line:\n%s"},
    {"TrueLon", "Invalid lon in line:\n%s"},
    {"TrueAlt", "Invalid alt in line:\n%s"},
    {"AlmFile", "Invalid almanac file name in line:\n%s"},
    {"UtcOffset", "Invalid UTC Offset in line:\n%s"},
    {"InitWithPos", nullptr},
    {"InitWithAlm", nullptr},
    {"InitWithTime", nullptr},
    {"InitCold", nullptr},
    {"InitReset", nullptr},
    {"LatFindWidth", "Invalid lat find width in line:\n%s"},
    {"LonFindWidth", "Invalid lon find width in line:\n%s"},
    {"ReSizeFactor", "Invalid resize factor in line:\n%s"},
    {"LatCenter", "Invalid lat center <nDD MM SS.SS> in line:\n%s"},
    {"LonCenter", "Invalid lon center <nDDD MM SS.SS> in line:\n%s"},
    {"LatWidth", "Invalid lat width in line:\n%s"},
    {"LonWidth", "Invalid lon width in line:\n%s"},
    {"PlotRadius", "Invalid plot radius in line:\n%s"},
    {"AltFindWidth", "Invalid alt find width in line:\n%s"},
    {"AltCenter", "Invalid alt center in line:\n%s"},
    {"AltWidth", "Invalid alt width in line:\n%s"},
    {"MaxStore", "Invalid max # report stores in line:\n%s"},
    {"TrueX", "Invalid position in line:\n%s"},
    {"TrueY", "Invalid position in line:\n%s"},
    {"TrueZ", "Invalid position in line:\n%s"},
    {"AutoTrack", "Invalid AutoTrack in line:\n%s"},
    {"Receiver", "Invalid receiver in line:\n%s"},
    {"RingsOnTruth", nullptr},
};

// Shown with the number of a line longer than INI_LINE_MAX characters.
constexpr const char* LINE_TOO_LONG = "Line %s of ZT.INI too long (at most 4096 characters).";
static_assert(INI_LINE_MAX == 4096, "the message names the limit");

constexpr std::size_t KEY_COUNT = sizeof KEY_RULES / sizeof KEY_RULES[0];
static_assert(KEY_COUNT == 30);

// The report store holds at least 10 reports and at most a million: a day's fixes at ten a
// second fit.
constexpr long long MAX_STORE_LOW = 10;
constexpr long long MAX_STORE_HIGH = 1000000;

// The four coordinate keys take blanks in their values; for the others a blank ends the value.
bool valueHoldsBlanks(Key key) {
    return key == Key::TrueLat || key == Key::TrueLon || key == Key::LatCenter ||
           key == Key::LonCenter;
}

bool isPlotKey(Key key) {
    return (key >= Key::LatFindWidth && key <= Key::AutoTrack && key != Key::TrueX &&
            key != Key::TrueY && key != Key::TrueZ) ||
           key == Key::RingsOnTruth;
}

const KeyRule* findKey(std::string_view text, Key& key) {
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        if (equalsIgnoringCase(text, KEY_RULES[i].name)) {
            key = static_cast<Key>(i);
            return &KEY_RULES[i];
        }
    }
    return nullptr;
}

bool isYes(std::string_view value) {
    return equalsIgnoringCase(value, "YES");
}

// An unsigned 32-bit decimal as C's unsigned conversion reads one: a minus sign wraps, so -1
// reads as 0xFFFFFFFF (the never value written back as -1).
std::optional<std::uint32_t> unsigned32(std::string_view token) {
    auto value = tokenInteger(token);
    constexpr long long LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (!value || *value > LIMIT || *value < -LIMIT)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<double> positive(std::string_view token) {
    auto value = tokenReal(token);
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

} // namespace

// One read of ZT.INI: the working copies and the state that lives only for the read.
class IniReader {
  public:
    // `refuse` is told the message of a rejected line, after which the read stops.
    IniReader(IniFile& ini, const FatalExit& refuse)
        : ini_(ini), settings_(ini.settings_), refuse_(refuse) {}

    void run() {
        InitSettings& init = *settings_.getInitSettings();
        init.initTime = {};
        init.initFlags = 0;
        ecef_[0] = ecef_[1] = ecef_[2] = 0;
        ini_.ellipsoid_.ellipsoidSet(WGS84_ELLIPSOID);
        settings_.setAlmanacFileName("");

        auto path = findFileIn(INI_FILE_NAME, {ini_.folder_});
        if (!path)
            return;
        ConfigLines file(*path, INI_LINE_MAX);
        if (!file.isOpen())
            return;

        plot_ = ini_.plot_.getPlotSettings();
        port_ = settings_.getPortSettings();
        ecefRead_ = false;
        firstRadius_ = true;

        std::string line;
        while (file.next(line)) {
            if (!readLine(file, line))
                return;
        }
        if (ecefRead_) {
            auto truth = ecefTruth();
            if (truth) {
                init.trueLat = truth->lat;
                init.trueLon = truth->lon;
                init.trueAlt = truth->height;
            }
        }
        file.close();
    }

  private:
    // Applies one line; false when it was rejected and the program told to end.
    bool readLine(ConfigLines& file, const std::string& line) {
        if (file.pieceCut())
            return fail(file, LINE_TOO_LONG, std::to_string(file.lineNumber()));
        TextTokens tokens(line);
        auto keyText = tokens.next("=\n");
        if (!keyText)
            return fail(file, "Could not find token '=' in line:\n%s", line);
        Key key;
        const KeyRule* rule = findKey(*keyText, key);
        if (!rule)
            return fail(file, "Found unknown token in ZT.INI: %s", *keyText);
        auto value = tokens.next(valueHoldsBlanks(key) ? "!\n" : " !\n");
        if (!value)
            return fail(file, std::string("Missing ") + rule->name + " parameter in line:\n%s",
                        line);
        if (!apply(key, *value))
            return fail(file, rule->message, line);
        if (isPlotKey(key))
            ini_.plot_.setPlotSettings(plot_, Redraw::NO);
        return true;
    }

    bool fail(ConfigLines& file, std::string_view format, std::string_view text) {
        ini_.iniFatal(&file, format, text, refuse_);
        return false;
    }

    // Stores the value of one key; false when the value is rejected.
    bool apply(Key key, std::string_view value) {
        InitSettings& init = *settings_.getInitSettings();
        switch (key) {
        case Key::NavInt: {
            auto interval = unsigned32(value);
            if (interval)
                settings_.setNavInterval(*interval);
            return interval.has_value();
        }
        case Key::CommPort:
            if (parsePortSpec(value, port_))
                return false;
            settings_.setPortSettings(port_);
            return true;
        case Key::TrueLat:
            return storeCoord(value, 'S', init.trueLat);
        case Key::TrueLon:
            return storeCoord(value, 'W', init.trueLon);
        case Key::TrueAlt:
            return store(tokenReal(value), init.trueAlt);
        case Key::AlmFile:
            // A control character (a stray carriage return) would not survive a Save: the
            // file written would not read back.
            if (value.size() > ALMANAC_NAME_MAX ||
                std::any_of(value.begin(), value.end(),
                            [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
                return false;
            settings_.setAlmanacFileName(std::string(value));
            return true;
        case Key::UtcOffset:
            return store(tokenReal(value), init.utcOffset);
        case Key::InitWithPos:
            return setFlag(init, INIT_WITH_POS, value);
        case Key::InitWithAlm:
            return setFlag(init, INIT_WITH_ALM, value);
        case Key::InitWithTime:
            return setFlag(init, INIT_WITH_TIME | INIT_TIME_FROM_PC, value);
        case Key::InitCold:
            return setFlag(init, INIT_COLD, value);
        case Key::InitReset:
            return setFlag(init, INIT_RESET, value);
        case Key::LatFindWidth:
            return storeMetres(positive(value), plot_.LatFindWidth);
        case Key::LonFindWidth:
            return storeMetres(positive(value), plot_.LonFindWidth);
        case Key::ReSizeFactor: {
            auto percent = tokenReal(value);
            if (!percent || !(*percent >= 100))
                return false;
            plot_.ReSizeFactor = *percent * 0.01;
            return true;
        }
        case Key::LatCenter:
            return storeCoord(value, 'S', plot_.LatCenter);
        case Key::LonCenter:
            return storeCoord(value, 'W', plot_.LonCenter);
        case Key::LatWidth:
            return storeMetres(positive(value), plot_.LatWidth);
        case Key::LonWidth:
            return storeMetres(positive(value), plot_.LonWidth);
        case Key::PlotRadius:
            return addRadius(positive(value));
        case Key::AltFindWidth:
            return store(positive(value), plot_.AltFindWidth);
        case Key::AltCenter:
            return store(tokenReal(value), plot_.AltCenter);
        case Key::AltWidth:
            return store(positive(value), plot_.AltWidth);
        case Key::MaxStore: {
            auto count = tokenInteger(value);
            if (!count)
                return false;
            plot_.MaxStore =
                static_cast<std::int32_t>(std::clamp(*count, MAX_STORE_LOW, MAX_STORE_HIGH));
            return true;
        }
        case Key::TrueX:
        case Key::TrueY:
        case Key::TrueZ:
            ecefRead_ = true;
            return store(tokenReal(value),
                         ecef_[static_cast<int>(key) - static_cast<int>(Key::TrueX)]) &&
                   convertsFinitely();
        case Key::AutoTrack:
            return convert(value, plot_.AutoTrack);
        case Key::RingsOnTruth:
            plot_.ringsOnTruth = isYes(value);
            return true;
        case Key::Receiver: {
            auto receiver = parseReceiverChoice(value);
            if (receiver)
                settings_.setReceiver(*receiver);
            return receiver.has_value();
        }
        }
        return false;
    }

    // The truth the earth-centred position read so far stands for, when it stands for one.
    std::optional<GeodeticPosition> ecefTruth() {
        return ini_.ellipsoid_.ecefToGeodetic(ecef_[0], ecef_[1], ecef_[2]);
    }

    // A position far beyond the earth (a coordinate above about 1e154) overflows the
    // conversion; refused at its line, it never reaches the plot or a saved file as inf.
    bool convertsFinitely() {
        auto truth = ecefTruth();
        return !truth || (std::isfinite(truth->lat) && std::isfinite(truth->lon) &&
                          std::isfinite(truth->height));
    }

    static bool store(std::optional<double> value, double& field) {
        if (value)
            field = *value;
        return value.has_value();
    }

    // A coordinate text; a text with its minutes or seconds left out counts.
    static bool storeCoord(std::string_view value, char negLetter, double& field) {
        double degrees = 0;
        if (coordParse(value, negLetter, degrees) == CoordParseResult::INVALID)
            return false;
        field = degrees;
        return true;
    }

    // A width given in metres, held in degrees.
    static bool storeMetres(std::optional<double> metres, double& degrees) {
        if (metres)
            degrees = *metres * DEGREES_PER_METRE;
        return metres.has_value();
    }

    // "YES" in any letter case sets the flags; any other word clears them, as a later line
    // replaces an earlier one.
    static bool setFlag(InitSettings& init, std::uint8_t flags, std::string_view value) {
        if (isYes(value))
            init.initFlags |= flags;
        else
            init.initFlags &= static_cast<std::uint8_t>(~flags);
        return true;
    }

    // The first PlotRadius line of a read starts the list again; the list holds
    // PLOT_RADIUS_SLOTS radii and refuses more.
    bool addRadius(std::optional<double> metres) {
        if (!metres)
            return false;
        if (firstRadius_) {
            plot_.radiusCount = 0;
            firstRadius_ = false;
        }
        if (plot_.radiusCount >= PLOT_RADIUS_SLOTS)
            return false;
        plot_.radii[plot_.radiusCount++] = *metres;
        return true;
    }

    IniFile& ini_;
    ConfigSettings& settings_;
    const FatalExit& refuse_;
    PlotSettings plot_;
    PortSettings port_;
    double ecef_[3] = {0, 0, 0};
    bool ecefRead_ = false;
    bool firstRadius_ = true;
};

void IniFile::readIniFile() {
    IniReader(*this, fatal_).run();
}

std::optional<std::string> IniFile::revertIniFile() {
    const ConfigSettings settings = settings_;
    const PlotSettings plot = plot_.getPlotSettings();
    const Ellipsoid ellipsoid = ellipsoid_;
    std::optional<std::string> refused;
    IniReader(*this, [&refused](const std::string& message) { refused = message; }).run();
    if (refused) {
        // The lines before the rejected one took effect as they were read.
        settings_ = settings;
        plot_.setPlotSettings(plot, Redraw::NO);
        ellipsoid_ = ellipsoid;
    }
    return refused;
}

} // namespace zt
