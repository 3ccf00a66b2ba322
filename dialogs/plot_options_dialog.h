#pragma once

#include "common/config_settings.h"
#include "plot/plot_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zt {

class Dialog;
class ReceiverLink;
class Widgets;

// The control indices of the Plot Options dialog: what its run answers.
enum PlotOptionsControl {
    PLOT_LAT_SPAN = 0,
    PLOT_LON_SPAN = 1,
    PLOT_ALT_SPAN = 2,
    PLOT_LAT_FIND_SPAN = 3,
    PLOT_LON_FIND_SPAN = 4,
    PLOT_ALT_FIND_SPAN = 5,
    PLOT_CENTER_LAT = 6,
    PLOT_CENTER_LON = 7,
    PLOT_CENTER_ALT = 8,
    PLOT_TRUTH_LAT = 9,
    PLOT_TRUTH_LON = 10,
    PLOT_TRUTH_ALT = 11,
    PLOT_ZOOM_FACTOR = 12,
    PLOT_REVERT = 13,
    PLOT_OKAY = 14,
    PLOT_CANCEL = 15,
    PLOT_SAVE = 16,
    PLOT_AUTO_TRACK = 17,
    PLOT_RINGS_ON_TRUTH = 18,
};

// The "Plot Options" dialog: the plot's spans, Find spans and centre, its zoom factor and
// AutoTrack threshold, the truth position, in metres, percent and coordinate texts, and whether
// the range rings lie around the truth.
// Okay checks every field in a fixed order, telling the first wrong one in a "Format Error"
// box beside it and putting its value back, and once all pass hands the settings to the plot,
// which redraws. Revert reads ZT.INI again (a damaged file is told and changes nothing); Save
// writes the settings in force (not those being edited) to it; Cancel puts the truth position
// back. A running link is held stopped while the dialog is open and runs again afterwards,
// however the dialog ends.
class PlotOptionsDialog {
  public:
    // How the dialog reaches the configuration file: Revert reads it again into the settings
    // records, answering the message of a line it rejected (the settings in force then stay);
    // Save writes the settings in force and answers whether it could.
    struct SettingsFile {
        std::function<std::optional<std::string>()> revert;
        std::function<bool()> save;
    };

    PlotOptionsDialog(Widgets& widgets, PlotSettingsOwner& plot, ConfigSettings& config,
                      SettingsFile settingsFile, ReceiverLink& link);
    ~PlotOptionsDialog();
    PlotOptionsDialog(const PlotOptionsDialog&) = delete;
    PlotOptionsDialog& operator=(const PlotOptionsDialog&) = delete;

    // The Plot... command; answers 1.
    int plotCommand();

  private:
    void loadDisplayedValues();
    void buildCoordinateTexts();
    // Okay's checks; answers whether every field passed (and was stored in the working copy).
    bool checkFields();
    void formatError(int field, const char* name);

    Widgets& widgets_;
    PlotSettingsOwner& plot_;
    ConfigSettings& config_;
    SettingsFile settingsFile_;
    ReceiverLink& link_;

    // The working copy, the copy a wrong field is put back from, and the truth record as it
    // was when the dialog opened.
    PlotSettings working_;
    PlotSettings backup_;
    InitSettings initBackup_;
    // What the fields show: spans in metres, the zoom factor in percent, coordinate texts.
    double latSpan_ = 0.0;
    double lonSpan_ = 0.0;
    double latFindSpan_ = 0.0;
    double lonFindSpan_ = 0.0;
    std::int16_t zoomPercent_ = 0;
    std::string centerLat_;
    std::string centerLon_;
    std::string truthLat_;
    std::string truthLon_;
    // Built at the first opening; the fields stay bound to the members above.
    std::unique_ptr<Dialog> dialog_;
};

} // namespace zt
