#include "app/application.h"

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/error_file.h"
#include "app/receiver_spec.h"
#include "common/format_text.h"
#include "common/math_errors.h"
#include "common/status_format.h"
#include "dialogs/init_dialog.h"
#include "dialogs/truth_from_mean.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/drawing/styles.h"
#include "screen/channel_window.h"
#include "screen/fix_window.h"
#include "screen/navigation_window.h"
#include "screen/satellites_window.h"
#include "screen/sky_view_window.h"
#include "screen/status_window.h"
#include "screen/window_specs.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace zt {

Application::Application(Toolkit& toolkit, ErrorFile& errorFile)
    : toolkit_(toolkit), widgets_(toolkit),
      iniFile_(config_, plotSettings_,
               [this](const std::string& message) { toolkit_.fatalExit(message); }),
      windows_(widgets_, colours_, [this](const std::string& message) { shutDown(message); }),
      shutDown_(widgets_, windows_, errorFile),
      menus_(state_, windows_, [this] { return link_.replaysAtGo(); }),
      menuBar_(widgets_, menus_.menus()), linkUi_(widgets_),
      link_(toolkit.clock(), serial_, config_, dispatch_, linkUi_,
            [this] { return state_.replayMode == MODE_REPLAY; }),
      replay_(link_, linkUi_, menus_), print_(widgets_, colours_),
      fileCommands_(widgets_, config_, state_, windows_, replay_, menuBar_,
                    [this](const std::string& message) { shutDown(message); }),
      export_(widgets_, config_, menuBar_,
              [this](const std::string& message) { shutDown(message); }),
      serialDialog_(widgets_, config_), plotOptions_(widgets_, plotSettings_, config_,
                                                     {[this] { return iniFile_.revertIniFile(); },
                                                      [this] { return iniFile_.writeIniFile(); }},
                                                     link_),
      plotControls_(link_, replay_, config_, windows_),
      plotWindow_(windows_, dispatch_, plotSettings_, plotControls_,
                  [this](const std::string& message) { shutDown(message); }) {
    shutDown_.setCloseLink([this] { link_.closeLink(); });
    menus_.setModeChange([this] { replay_.modeChanged(); });
    shutDown_.setReleasePrintList([this] { print_.releasePrinterNames(); });
    toolkit_.setMenuLocator([this](std::string_view title, std::string_view item) {
        return menuBar_.locate(title, item);
    });
    // The plot draws each fix once, also those that came while the link's notices hid part of
    // it: what they hid is drawn again when they go.
    linkUi_.setWhenNoticesUncover([this](const Rect& area) {
        const WindowRecord* plot = plotWindow_.record();
        if (plotWindow_.isOpen() && rectsMeet(plot->frame, area))
            plotWindow_.redrawPlot();
    });
}

Application::~Application() = default;

// The command line comes before startUp because that step also reads ZT.INI and ZT_RECEIVER into
// config_, which the commands and windows work from. shutDown does not return, and this function's
// own [[noreturn]] rests on that.
void Application::run(int argc, char** argv) {
    loadFonts();
    examineCommandLine(argc, argv);
    maskFloatingPointExceptions();
    setMathErrorHook([this](const MathError& error) { shutDown_.mathErrorHandler(error); });
    startUp();
    eventLoop();
    shutDown(QUIT_MESSAGE, ExitStatus::SUCCESS);
}

// The two fonts, found in the current directory, along PATH or in the program's data folder,
// read whole and installed as the toolkit's first and second font.
void Application::loadFonts() {
    // The order here is the order of installation, so zt.fnt has to stay ahead of zt2.fnt.
    const std::pair<const char*, const char*> fonts[] = {
        {"zt.fnt", "Error loading ZT.FNT font file."},
        {"zt2.fnt", "Error loading ZT2.FNT font file."}};
    for (const auto& [name, message] : fonts) {
        // Why the font could not be loaded goes to the error file, for the user to read.
        const auto path = searchDataFile(name);
        // shutDown never returns, so past this test path holds a value and may be dereferenced;
        // the same goes for text below.
        if (!path) {
            std::fprintf(stderr,
                         "%s: not found in the current directory, along PATH or in the "
                         "program's data folder\n",
                         name);
            shutDown(message);
        }
        const std::optional<std::string> text = readWholeFile(*path);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read\n", path->c_str());
            shutDown(message);
        }
        // The block is moved into fontBlocks_ after the installation, not copied, so the bytes
        // installFont was given stay at the same address for as long as the application lives,
        // also when fontBlocks_ grows. A negative answer means failure, with the cause in reason.
        std::vector<std::uint8_t> block(text->begin(), text->end());
        std::string reason;
        if (toolkit_.installFont(block, reason) < 0) {
            std::fprintf(stderr, "%s: %s\n", path->c_str(), reason.c_str());
            shutDown(message);
        }
        fontBlocks_.push_back(std::move(block));
    }
}

void Application::examineCommandLine(int argc, char** argv) {
    const CommandLineSteps steps{
        // The final exit puts a newline before its message, as the usage text begins.
        [this](const std::string& usage) {
            toolkit_.finalExit(static_cast<int>(ExitStatus::SUCCESS), usage.substr(1));
        },
        [this] { iniFile_.readIniFile(); },
        [this](const std::string& message) { toolkit_.fatalExit(message); }};
    // The zt:: is needed: inside the class the plain name means this member function and not the
    // free one. ZT.INI is read during the call, through steps, so what is set in config_ below
    // goes on top of the file's values.
    const std::string name = zt::examineCommandLine(argc, argv, steps);
    // ZT_RECEIVER, when set, chooses the receiver of this run over ZT.INI's line and is never
    // saved; a bad one ends the run at once, as a bad Receiver line does.
    if (const char* receiver = std::getenv(RECEIVER_VARIABLE); receiver && *receiver) {
        // A variable that is set but empty counts as not set and does not get this far.
        const auto choice = parseReceiverChoice(receiver);
        if (!choice)
            toolkit_.fatalExit(
                formatText("Invalid receiver in %s:\n%s", RECEIVER_VARIABLE, receiver));
        config_.setReceiverOverride(choice);
    }
    state_.logDisplayName = logDisplayNameOf(name);
    // The port record is fetched, changed in one field and put back, so the other port settings
    // stay as they were.
    PortSettings port = config_.getPortSettings();
    port.logPath = name;
    config_.setPortSettings(port);
}

// The colours are read before the main screen is built and the menu bar drawn. The commands are
// connected before menus_.startUp, since connectCommands also registers the Control menu's
// start-up step.
void Application::startUp() {
    colours_ = readColourPreferences();
    StyleTable& styles = toolkit_.styles();
    // The desktop keeps its present foreground and takes just mainwinbcolor from the preferences.
    styles.recolourStyle(STYLE_DESKTOP, styles.style(STYLE_DESKTOP).foreground,
                         colours_.mainwinbcolor);
    widgets_.setHotKeyColour(colours_.hotkeycolor);

    widgets_.windows().buildMainScreen(std::string(getReceiverName()) + " Zenotrak");
    // The pointing-device probe answers a mouse driver (0x20) on this platform, whose window
    // has the system's pointer: the serial ports are never probed and the mouse stays on.
    windows_.recordScreenSize();
    state_.replayMode = MODE_LIVE;

    connectCommands();
    menus_.startUp(*link_.getReceiverCapabilities());
    // The titles are drawn once the start-up has marked them for their hot-key letters.
    menuBar_.draw();
}

void Application::createDataWindows() {
    viewWindows_[0] = std::make_unique<ChannelWindow>(windows_, dispatch_);
    viewWindows_[1] = std::make_unique<NavigationWindow>(windows_, dispatch_);
    viewWindows_[2] = std::make_unique<StatusWindow>(
        windows_, dispatch_,
        [this] {
            const PortSettings port = config_.getPortSettings();
            const LinkState& link = link_.state();
            // The mode the link runs in: without a receiver it replays, whatever the menu says.
            // While it is open, a position no longer current shows there too.
            const StatusModeFlags mode{.silent = link.silent,
                                       .noFix = link.open && dispatch_.positionLost()};
            return StatusValues{
                link_.replaysAtGo(),          state_.logDisplayName, port.logPath, link.packetCount,
                replay_.getThrottlePercent(), link.logBytes,         mode};
        },
        toolkit_.clock(), disk_);
    viewWindows_[3] = std::make_unique<SkyViewWindow>(windows_, dispatch_);
    viewWindows_[4] = std::make_unique<SatellitesWindow>(windows_, dispatch_);
    viewWindows_[5] = std::make_unique<FixWindow>(windows_, dispatch_, toolkit_);
}

void Application::connectCommands() {
    createDataWindows();
    const int items[] = {VIEW_CHANNEL, VIEW_NAVIGATION, VIEW_STATUS,
                         VIEW_SKY,     VIEW_SATELLITES, VIEW_FIX};
    for (std::size_t i = 0; i < viewWindows_.size(); ++i) {
        DataWindow* window = viewWindows_[i].get();
        menus_.setCommand(MENU_VIEW, items[i],
                          [window](MenuItem& item) { return window->open(item); });
    }
    const std::pair<int, std::function<int(MenuItem&)>> plotCommands[] = {
        {VIEW_LAT_LON_ALT, [this](MenuItem& item) { return plotWindow_.open(item); }},
        {VIEW_FIND, [this](MenuItem&) { return plotWindow_.viewFind(); }},
        {VIEW_TRUTH, [this](MenuItem&) { return plotWindow_.viewTruth(); }},
        {VIEW_ZOOM_IN, [this](MenuItem&) { return plotWindow_.viewZoomIn(); }},
        {VIEW_ZOOM_OUT, [this](MenuItem&) { return plotWindow_.viewZoomOut(); }},
        {VIEW_ERASE, [this](MenuItem&) { return plotWindow_.viewErase(); }}};
    for (const auto& [index, command] : plotCommands)
        menus_.setCommand(MENU_VIEW, index, command);
    menus_.setPlotButtonsRedraw([this] { plotWindow_.redrawButtons(); });
    menus_.setCommand(MENU_CONTROL, CONTROL_GO, [this](MenuItem&) { return replay_.goCommand(); });
    menus_.setCommand(MENU_CONTROL, CONTROL_STOP,
                      [this](MenuItem&) { return replay_.stopCommand(); });
    menus_.setCommand(MENU_CONTROL, CONTROL_JUMP_TO,
                      [this](MenuItem&) { return replay_.jumpToCommand(); });
    menus_.setCommand(MENU_CONTROL, CONTROL_RESTART,
                      [this](MenuItem&) { return replay_.restartCommand(); });
    menus_.setControlStartUp([this] { replay_.initControlMenu(); });
    menus_.setCommand(MENU_FILE, FILE_NEW,
                      [this](MenuItem& item) { return fileCommands_.newCommand(item); });
    menus_.setCommand(MENU_FILE, FILE_OPEN,
                      [this](MenuItem& item) { return fileCommands_.openCommand(item); });
    menus_.setCommand(MENU_FILE, FILE_EXPORT,
                      [this](MenuItem& item) { return export_.exportCommand(item); });
    menus_.setCommand(MENU_FILE, FILE_PRINT, [this](MenuItem&) { return print_.print(); });
    // The dialog also chooses the receiver kind, which the menu ticks, and the port, which
    // with the kind decides whether the link can run live.
    menus_.setCommand(MENU_OPTIONS, OPTIONS_SERIAL, [this](MenuItem&) {
        const bool replayed = link_.replaysAtGo();
        serialDialog_.serialCommand();
        menus_.receiverChanged(replayed);
        return 1;
    });
    // A first start has no receiver: Go asks for it, and goes live on the port chosen.
    replay_.setReceiverQuestion([this] {
        const bool chosen = serialDialog_.runDialog(PortEnabling::enable);
        menus_.markReceiverKind();
        return chosen;
    });
    menus_.setCommand(MENU_OPTIONS, OPTIONS_INITIALIZATION, [this](MenuItem&) {
        return initializationCommand(widgets_, *config_.getInitSettings(), pcLocalTime);
    });
    menus_.setCommand(MENU_OPTIONS, OPTIONS_PLOT,
                      [this](MenuItem&) { return plotOptions_.plotCommand(); });
    menus_.setCommand(MENU_OPTIONS, OPTIONS_TRUTH_FROM_MEAN, [this](MenuItem&) {
        return setTruthFromMean(widgets_, plotWindow_.statistics(), *config_.getInitSettings(),
                                [this] { plotWindow_.redrawPlot(); });
    });
    // A kind chosen in the menu is the one in force and the one Save writes, over ZT_RECEIVER's
    // choice for the run.
    menus_.setReceiverKindAccess([this] { return config_.linkReceiver().kind; },
                                 [this](ReceiverKind kind) {
                                     ReceiverChoice receiver = config_.linkReceiver();
                                     receiver.kind = kind;
                                     config_.setReceiver(receiver);
                                     config_.setReceiverOverride(std::nullopt);
                                 });
    menus_.setCommand(MENU_HELP, HELP_ABOUT, [this](MenuItem&) { return aboutBox(widgets_); });
}

void Application::eventLoop() {
    state_.quitRequested = false;
    // The window's close button and the end signals end the program as Quit does, also when
    // they come while a command waits for input of its own.
    while (!state_.quitRequested && !toolkit_.quitRequested()) {
        const MenuChoice choice = menuBar_.run();
        if (toolkit_.quitRequested())
            break;
        if (!choice.chosen()) {
            // The link's notices, over the windows, take what is meant for them first.
            if (choice.passedOn && !linkUi_.takeNoticeEvent(toolkit_.latestEvent()))
                windows_.windowClickDispatch();
            continue;
        }
        if (choice.item < 0)
            continue;
        MenuItem& item = menus_.item(choice.menu, choice.item);
        if (item.command)
            item.command(item);
    }
}

} // namespace zt
