// Writing ZT.INI: the keys in their order and formats, and the safe replacement of the file.

#include "app/ini_file.h"
#include "app/port_spec.h"
#include "app/receiver_spec.h"
#include "common/format_text.h"
#include "common/geodesy.h"
#include "platform/files/file_writing.h"

#include <cctype>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// One "%lg" value as C's printf writes it.
std::string g(double value) {
    return formatText("%g", value);
}

void add(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

} // namespace

std::string IniFile::iniText() const {
    const PortSettings port = settings_.getPortSettings();
    const InitSettings& init = settings_.initSettings();
    const PlotSettings plot = plot_.getPlotSettings();
    std::string out;

    add(out, "CommPort",
        formatText("%s,%ld,%c,%d,%d", portSpecName(port).c_str(), static_cast<long>(port.baud),
                   std::toupper(static_cast<unsigned char>(port.parity)), port.dataBits,
                   port.stopBits));
    // Only a receiver other than the native one is written, so a file of before the line
    // existed comes back byte for byte.
    if (settings_.receiver() != ReceiverChoice{})
        add(out, "Receiver", receiverChoiceText(settings_.receiver()));
    add(out, "TrueLat", latitudeText(init.trueLat, CoordLayout::PLAIN));
    add(out, "TrueLon", longitudeText(init.trueLon, CoordLayout::PLAIN));
    add(out, "TrueAlt", g(init.trueAlt));
    // Written signed, so the never value reads "-1", which reads back as never.
    add(out, "NavInt", std::to_string(static_cast<std::int32_t>(settings_.getNavInterval())));
    add(out, "MaxStore", std::to_string(plot.MaxStore));
    add(out, "UtcOffset", g(init.utcOffset));
    add(out, "LatFindWidth", g(plot.LatFindWidth * METRES_PER_DEGREE));
    add(out, "LonFindWidth", g(plot.LonFindWidth * METRES_PER_DEGREE));
    add(out, "AltFindWidth", g(plot.AltFindWidth));
    add(out, "ReSizeFactor", g(plot.ReSizeFactor * 100));
    add(out, "LatCenter", latitudeText(plot.LatCenter, CoordLayout::PLAIN));
    add(out, "LonCenter", longitudeText(plot.LonCenter, CoordLayout::PLAIN));
    add(out, "AltCenter", g(plot.AltCenter));
    add(out, "LatWidth", g(plot.LatWidth * METRES_PER_DEGREE));
    add(out, "LonWidth", g(plot.LonWidth * METRES_PER_DEGREE));
    add(out, "AltWidth", g(plot.AltWidth));
    for (int i = 0; i < plot.radiusCount && i < PLOT_RADIUS_SLOTS; ++i)
        add(out, "PlotRadius", g(plot.radii[i]));
    const struct {
        std::uint8_t flag;
        const char* key;
    } flags[] = {{INIT_WITH_POS, "InitWithPos"},
                 {INIT_WITH_ALM, "InitWithAlm"},
                 {INIT_WITH_TIME, "InitWithTime"},
                 {INIT_COLD, "InitCold"},
                 {INIT_RESET, "InitReset"}};
    for (const auto& f : flags) {
        if (init.initFlags & f.flag)
            add(out, f.key, "YES");
    }
    if (!settings_.almanacFileName().empty())
        add(out, "AlmFile", settings_.almanacFileName());
    if (plot.AutoTrack != 0)
        add(out, "AutoTrack", std::to_string(plot.AutoTrack));
    // Written only when set, so a file of before the key existed comes back byte for byte.
    if (plot.ringsOnTruth)
        add(out, "RingsOnTruth", "YES");
    return out;
}

bool IniFile::writeIniFile() {
    // A ZT.INI that is a link to the user's file elsewhere stays a link: the file it names is
    // the one replaced.
    std::string target = iniPath();
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(target, ec);
    if (!ec)
        target = resolved.string();
    // Replacing the file needs only the folder's permission: a file that may not be written is
    // left alone instead. One without any write permission counts as read-only for everyone, the
    // superuser included, as a read-only file was on the PC.
    if (struct stat current{}; stat(target.c_str(), &current) == 0 &&
                               ((current.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
        return false;
    return replaceFile(target, iniText()).empty();
}

} // namespace zt
