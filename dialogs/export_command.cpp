/*
 * Exports the current session's track to a file the user picks, in the format the file name asks
 * for. One dialog state, kept as long as the command object, is both what the dialog opens with
 * and what it answers. The command copies that state first, the choosing loop changes it, and the
 * copy is put back when the user cancels or declines to overwrite.
 */
#include "dialogs/export_command.h"

#include "common/config_settings.h"
#include "common/track/output_file.h"
#include "dialogs/menu_bar_commands.h"
#include "link/replay_reader.h"
#include "link/session_export.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/message_box.h"
#include "screen/message_routines.h"

#include <cstring>

namespace zt {
namespace {

std::string withoutFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The session's name with the ending of a GPX file: DRIVE.nmea as DRIVE.gpx.
std::string gpxNameOf(const std::string& source) {
    // The folder is taken off first, so that a dot in it is not mistaken for the ending:
    // logs.old/DRIVE gives DRIVE.gpx. A name without a dot is kept whole.
    const std::string name = withoutFolder(source);
    return name.substr(0, name.find_last_of('.')) + ".gpx";
}

} // namespace

ExportCommand::ExportCommand(Widgets& widgets, ConfigSettings& config, MenuBar& menuBar,
                             FileDialogFatal fatal)
    : widgets_(widgets), config_(config), menuBar_(menuBar), fatal_(std::move(fatal)) {
    state_.title = "Export Filename";
    state_.filter = "*.GPX";
}

int ExportCommand::exportCommand(MenuItem&) {
    const std::string source = config_.getPortSettings().logPath;
    // Copied before the name is filled in, so a cancelled first export leaves the name empty and
    // the next one is named after the session of that time.
    const FileDialogState before = state_;
    // A first export of a session is named after it.
    if (state_.name.empty())
        state_.name = gpxNameOf(source);
    TrackFormat format = TrackFormat::gpx;
    if (!chooseExportFile(source, format)) {
        state_ = before;
        return 1;
    }
    // A size of 0 counts as existing, so an empty file is asked about too.
    if (fileSize(state_.path) >= 0 &&
        confirmBox(widgets_, menuBar_.itemScreenRect(MENU_FILE, FILE_EXPORT), "CONFIRM",
                   "File already exists...overwrite?") == 0) {
        state_ = before;
        return 1;
    }
    writeExport(source, format);
    return 1;
}

bool ExportCommand::chooseExportFile(const std::string& source, TrackFormat& format) {
    for (;;) {
        if (runFileDialog(widgets_, state_, FileChoice::ANY, fatal_) != FILE_DIALOG_CHOSEN)
            return false;
        // The ending test below does not cover this: a session named DRIVE.csv would pass it.
        // After either message the dialog opens again on the refused choice, which state_ already
        // holds.
        if (sameFile(state_.path, source))
            messageBox(widgets_, "ERROR",
                       "The export would overwrite the session's own file:\n" + state_.path);
        else if (!trackFormatOfName(state_.name, format))
            messageBox(widgets_, "ERROR",
                       "An export file's name ends in .gpx, .kml or .csv:\n" + state_.name);
        else
            return true;
    }
}

void ExportCommand::writeExport(const std::string& source, TrackFormat format) {
    // The state is not put back from here on, so after a failed write the next export opens with
    // the same folder and name.
    const SessionExport result = exportSession(source, format, state_.path);
    switch (result.outcome) {
    case SessionExport::Outcome::written:
        messageBox(widgets_, "NOTE",
                   std::to_string(result.points) + (result.points == 1 ? " point" : " points") +
                       " of " + withoutFolder(source) + " written to " + state_.path + ".");
        return;
    case SessionExport::Outcome::unreadable:
        messageBox(widgets_, "ERROR",
                   "Reading " + source + " to export it (" + std::strerror(result.error) + ")");
        return;
    case SessionExport::Outcome::holdsNothing:
        messageBox(widgets_, "ERROR", nothingToReplayText(source));
        return;
    case SessionExport::Outcome::notWritten:
        messageBox(widgets_, "ERROR",
                   "Writing export file: " + state_.path + " (" + std::strerror(result.error) +
                       ")\nNothing was written.");
        return;
    }
}

} // namespace zt
