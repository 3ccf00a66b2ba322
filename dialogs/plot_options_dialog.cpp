/*
 * Runs the Plot Options dialog over two records: the plot's settings, edited in a working copy,
 * and the truth position, edited in place in the program's InitSettings. Latitude and longitude
 * spans are shown in metres and coordinates as text, so both are converted into separate members
 * before the dialog opens and back by checkFields on Okay. The plot receives the working copy only
 * when that check passes, while Cancel has to put the InitSettings back itself. A running link is
 * stopped for as long as the dialog is open and then resumed in the state it had.
 */
#include "dialogs/plot_options_dialog.h"

#include "common/coordinates.h"
#include "common/geodesy.h"
#include "dialogs/dialog_input_options.h"
#include "link/receiver_link.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/message_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {
namespace {

constexpr int DIALOG_WIDTH = 550, DIALOG_HEIGHT = 328;
constexpr const char* ERROR_TITLE = "Format Error";

std::vector<DialogStatic> plotStatics() {
    return {
        staticLabel(112, 53, "Lat"),
        staticLabel(248, 52, "Lon"),
        staticLabel(387, 52, "Alt"),
        staticLabel(472, 76, "meters"),
        staticLabel(472, 109, "meters"),
        staticLabel(291, 222, "% of span"),
        staticLabel(291, 252, "% near border, re-center (0:no)"),
        staticLine(47, 190, 466, 190),
    };
}

// The zoom factor in whole percent, truncated toward zero (and held within the field's
// 16 bits, whatever the configuration file gave).
std::int16_t zoomPercentOf(double factor) {
    // A factor of 1.505 gives 150, and 400.0 would give 40000 and is held at 32767.
    const double percent = std::trunc(factor * 100.0);
    // Written as a negated comparison so that NaN also ends here, as converting it to an integer
    // would be undefined.
    if (!(percent >= INT16_MIN))
        return INT16_MIN;
    return static_cast<std::int16_t>(std::min<double>(percent, INT16_MAX));
}

} // namespace

PlotOptionsDialog::PlotOptionsDialog(Widgets& widgets, PlotSettingsOwner& plot,
                                     ConfigSettings& config, SettingsFile settingsFile,
                                     ReceiverLink& link)
    : widgets_(widgets), plot_(plot), config_(config), settingsFile_(std::move(settingsFile)),
      link_(link) {}

// Defined in this file because Dialog is a complete type here, which deleting it through dialog_
// requires.
PlotOptionsDialog::~PlotOptionsDialog() = default;

// The widths are kept in degrees and shown in metres, with one factor for both axes. checkFields
// converts back with the inverse, so the two must change together. Altitude spans are absent
// because their fields edit working_ directly.
void PlotOptionsDialog::loadDisplayedValues() {
    latSpan_ = working_.LatWidth * METRES_PER_DEGREE;
    lonSpan_ = working_.LonWidth * METRES_PER_DEGREE;
    latFindSpan_ = working_.LatFindWidth * METRES_PER_DEGREE;
    lonFindSpan_ = working_.LonFindWidth * METRES_PER_DEGREE;
    zoomPercent_ = zoomPercentOf(working_.ReSizeFactor);
}

// The centre comes from the working copy but the truth from InitSettings, so both must be up to
// date before the call. The texts are what coordParse reads again in checkFields.
void PlotOptionsDialog::buildCoordinateTexts() {
    const InitSettings& init = *config_.getInitSettings();
    centerLat_ = latitudeText(working_.LatCenter, CoordLayout::PLAIN);
    centerLon_ = longitudeText(working_.LonCenter, CoordLayout::PLAIN);
    truthLat_ = latitudeText(init.trueLat, CoordLayout::PLAIN);
    truthLon_ = longitudeText(init.trueLon, CoordLayout::PLAIN);
}

// The box stands with its top-left corner at the field's top-right corner, so that it points
// at the field without covering it; the field then shows the value put back.
void PlotOptionsDialog::formatError(int field, const char* name) {
    const Rect r = dialog_->controlScreenRect(field);
    messageBox(widgets_, ERROR_TITLE, name, BoxPlace::at(r.right, r.top));
    dialog_->redraw(field);
}

// Stops at the first wrong entry, after putting a usable value back and showing one box, and
// answers false so that the dialog stays open. The converted spans and the zoom factor reach
// working_ only after every check has passed.
bool PlotOptionsDialog::checkFields() {
    InitSettings& init = *config_.getInitSettings();
    // 100 is the smallest zoom accepted, and 99 is refused. The old value can be rebuilt from
    // working_ because ReSizeFactor is not written until the end.
    if (zoomPercent_ < 100) {
        zoomPercent_ = zoomPercentOf(working_.ReSizeFactor);
        formatError(PLOT_ZOOM_FACTOR, "Zoom Factor");
        return false;
    }
    // This field writes straight into working_, so the earlier value is already overwritten there;
    // 0, which turns re-centring off, is put in its place.
    if (working_.AutoTrack < 0 || working_.AutoTrack > 100) {
        working_.AutoTrack = 0;
        formatError(PLOT_AUTO_TRACK, "AutoTrack %");
        return false;
    }
    // The coordinates that read are stored at once and stay even when a later check fails.
    struct Coordinate {
        // The references bind to the real text and value, so writing through a const Coordinate
        // changes the dialog's members and the settings themselves.
        int field;
        const char* name;
        std::string& text;
        char negLetter;
        double& value;
        double before;
    };
    const Coordinate coordinates[] = {
        {PLOT_TRUTH_LAT, "True Lat", truthLat_, 'S', init.trueLat, initBackup_.trueLat},
        {PLOT_TRUTH_LON, "True Lon", truthLon_, 'W', init.trueLon, initBackup_.trueLon},
        {PLOT_CENTER_LAT, "Lat Center", centerLat_, 'S', working_.LatCenter, backup_.LatCenter},
        {PLOT_CENTER_LON, "Lon Center", centerLon_, 'W', working_.LonCenter, backup_.LonCenter},
    };
    for (const Coordinate& c : coordinates) {
        if (coordParse(c.text, c.negLetter, c.value) != CoordParseResult::INVALID)
            continue;
        // A text that cannot be read goes back to the value held when the dialog opened, and the
        // text is rebuilt to match. The negative letter also tells the axis: S means a latitude, W
        // a longitude.
        c.value = c.before;
        c.text = c.negLetter == 'S' ? latitudeText(c.value, CoordLayout::PLAIN)
                                    : longitudeText(c.value, CoordLayout::PLAIN);
        formatError(c.field, c.name);
        return false;
    }
    // A span must be greater than 0; a wrong one shows the working copy's again.
    struct Span {
        int field;
        const char* name;
        double& shown;
        double restored;
    };
    // Where the value put back comes from depends on the field: the metre fields are separate
    // members, so working_ still has the old width, whereas the altitude fields have overwritten
    // working_ and need backup_.
    const Span spans[] = {
        {PLOT_LAT_FIND_SPAN, "Lat Find Span", latFindSpan_,
         working_.LatFindWidth * METRES_PER_DEGREE},
        {PLOT_LON_FIND_SPAN, "Lon Find Span", lonFindSpan_,
         working_.LonFindWidth * METRES_PER_DEGREE},
        {PLOT_LAT_SPAN, "Lat Span", latSpan_, working_.LatWidth * METRES_PER_DEGREE},
        {PLOT_LON_SPAN, "Lon Span", lonSpan_, working_.LonWidth * METRES_PER_DEGREE},
        {PLOT_ALT_SPAN, "Alt Span", working_.AltWidth, backup_.AltWidth},
        {PLOT_ALT_FIND_SPAN, "Alt Find Span", working_.AltFindWidth, backup_.AltFindWidth},
    };
    for (const Span& s : spans) {
        // Zero and negative spans are refused, and so is NaN, for which the comparison is false.
        if (s.shown > 0)
            continue;
        s.shown = s.restored;
        formatError(s.field, s.name);
        return false;
    }
    working_.LatWidth = latSpan_ * DEGREES_PER_METRE;
    working_.LonWidth = lonSpan_ * DEGREES_PER_METRE;
    working_.LatFindWidth = latFindSpan_ * DEGREES_PER_METRE;
    working_.LonFindWidth = lonFindSpan_ * DEGREES_PER_METRE;
    // A zoom of 150 percent is stored as 1.5.
    working_.ReSizeFactor = zoomPercent_ * 0.01;
    return true;
}

int PlotOptionsDialog::plotCommand() {
    working_ = plot_.getPlotSettings();
    backup_ = working_;
    loadDisplayedValues();
    InitSettings& init = *config_.getInitSettings();
    initBackup_ = init;
    // The dialog is built on the first call and used again afterwards. Its fields hold pointers to
    // this object's members and to the trueAlt of the InitSettings, so those must keep their
    // addresses, and new values are assigned into them before each opening.
    if (!dialog_) {
        std::vector<DialogControl> controls = {
            doubleField(rectSet(117, 62, 227, 75), 14, &latSpan_, "Current Span"),
            doubleField(rectSet(252, 62, 363, 75), 14, &lonSpan_),
            doubleField(rectSet(390, 62, 462, 75), 9, &working_.AltWidth),
            doubleField(rectSet(117, 94, 226, 107), 14, &latFindSpan_, "<Find> Span"),
            doubleField(rectSet(253, 94, 362, 107), 14, &lonFindSpan_),
            doubleField(rectSet(390, 94, 462, 107), 9, &working_.AltFindWidth),
            textField(rectSet(117, 126, 225, 139), 15, &centerLat_, "Center"),
            textField(rectSet(254, 126, 362, 139), 15, &centerLon_),
            doubleField(rectSet(390, 126, 462, 139), 9, &working_.AltCenter),
            textField(rectSet(117, 158, 226, 171), 15, &truthLat_, "Truth"),
            textField(rectSet(253, 158, 362, 171), 15, &truthLon_),
            doubleField(rectSet(390, 158, 462, 171), 9, &init.trueAlt),
            int16Field(rectSet(246, 206, 278, 219), 4, &zoomPercent_, "Zoom Factor"),
            pushButton(rectSet(84, 284, 147, 302), "~ Revert", 'R'),
            pushButton(rectSet(188, 284, 251, 302), "~ Okay", 'O'),
            pushButton(rectSet(292, 284, 355, 302), "~ Cancel", 'C'),
            pushButton(rectSet(396, 284, 459, 302), "~ Save", 'S'),
            int16Field(rectSet(246, 238, 278, 250), 4, &working_.AutoTrack, "AutoTrack"),
            checkBox(rectSet(246, 261, 258, 273), "~ Range rings around the truth", 'T'),
        };
        dialog_ = std::make_unique<Dialog>(widgets_, "Plot Options", DIALOG_WIDTH, DIALOG_HEIGHT,
                                           std::move(controls), plotStatics());
    }
    buildCoordinateTexts();
    // The check box has no pointer to a setting, so its state is copied in here and after a
    // Revert, and read back on Okay.
    dialog_->setChecked(PLOT_RINGS_ON_TRUTH, working_.ringsOnTruth);

    // Held stopped while the dialog is open: nothing else of the Stop command happens.
    const RunState runState = link_.getRunState();
    if (runState != RUN_STOPPED)
        link_.stopRun();

    EnterChoosesOkay input(widgets_);
    const Rect desktop = widgets_.windows().desktop();
    dialog_->openAt(desktop.left, desktop.top);
    bool accepted = false;
    bool reverted = false;
    for (bool done = false; !done;) {
        switch (dialog_->run()) {
        case PLOT_REVERT:
            // A result here means that the revert was refused, and its text is shown. The break
            // leaves only the switch, so the dialog goes on with the entries as they were.
            if (const auto refused = settingsFile_.revert()) {
                messageBox(widgets_, "ERROR", *refused);
                break;
            }
            reverted = true;
            // The working copy and each shown value are loaded again after the revert, or a later
            // Okay would write the earlier entries over the file's settings.
            working_ = plot_.getPlotSettings();
            loadDisplayedValues();
            buildCoordinateTexts();
            dialog_->setChecked(PLOT_RINGS_ON_TRUTH, working_.ringsOnTruth);
            dialog_->redrawAll();
            break;
        case PLOT_OKAY:
            // The dialog closes only when the check passes; otherwise both flags stay false and
            // the loop runs it again.
            accepted = done = checkFields();
            working_.ringsOnTruth = dialog_->checked(PLOT_RINGS_ON_TRUTH);
            break;
        case PLOT_CANCEL:
            // Needed because the truth altitude field and checkFields write into the live record,
            // even on an Okay that was refused. The plot's working copy can simply be dropped.
            init = initBackup_;
            done = true;
            break;
        case PLOT_SAVE:
            // Save does not run checkFields or hand working_ to the plot, and the dialog stays
            // open whether or not the file was written.
            if (!settingsFile_.save())
                messageBox(widgets_, "ERROR", "Could not write ZT.INI.");
            break;
        default:
            done = true;
            break;
        }
    }
    dialog_->close();
    // Okay after a Revert counts as accepted, so the edited copy goes to the plot.
    if (accepted)
        plot_.setPlotSettings(working_, Redraw::YES);
    else if (reverted)
        // The file's settings are in force now: the plot must show them, not the view it had.
        plot_.setPlotSettings(plot_.getPlotSettings(), Redraw::YES);
    // Only a link that was running is started again, in single step if it was stepping before; one
    // already stopped is left alone.
    if (runState != RUN_STOPPED)
        link_.setRunState(runState == RUN_SINGLE_STEP);
    return 1;
}

} // namespace zt
