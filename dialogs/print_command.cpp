#include "dialogs/print_command.h"

#include "common/format_text.h"
#include "dialogs/print_colours.h"
#include "dialogs/print_dialog.h"
#include "dialogs/print_scale.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/text/cp437.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"

#include <filesystem>

namespace zt {

namespace {

// The style whose border width sets the picture's margin, and the menu-bar strip's style,
// whose background the progress bar is erased to.
constexpr int MARGIN_STYLE = 2;
constexpr int STRIP_STYLE = 5;

constexpr std::int64_t PROGRESS_INTERVAL_MS = 1000;
constexpr std::int64_t STATUS_INTERVAL_MS = 20000;

int colourModelFor(char type) {
    switch (type) {
    case 'K':
        return 0x50;
    case 'R':
        return 0x30;
    case 'Y':
        return 0x40;
    default:
        return 0x20;
    }
}

} // namespace

PrintCommand::PrintCommand(Widgets& widgets, const ColourPreferences& colours, FileFinder find)
    : widgets_(widgets), colours_(colours),
      find_(find ? std::move(find) : FileFinder(searchDataFile)), bar_(widgets.painter()) {}

void PrintCommand::reportKitError() {
    messageBox(widgets_, "ERROR", kit_.errorText());
}

int PrintCommand::pixel(int x, int y) const {
    const Framebuffer& screen = widgets_.toolkit().screen();
    if (!rectContains(screen.bounds(), x, y))
        return 15; // off the screen: paper
    return printColour(screen.at(x, y), colours_);
}

bool PrintCommand::loadKit() {
    if (settings_.kitLoaded)
        return true;
    auto found = find_(settings_.definitionFile);
    if (!found) {
        messageBox(
            widgets_, "ERROR",
            formatText("Could not find %s\nin your path.", settings_.definitionFile.c_str()));
        return false;
    }
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(*found, ec);
    kit_.setDefinitionFile(ec ? *found : full.lexically_normal().string());
    kit_.setPixelReader([this](int x, int y) { return pixel(x, y); });
    int number = kit_.defaultPrinter();
    settings_.printerIndex = static_cast<std::int16_t>(number > 0 ? number - 1 : 0);
    if (number < 0) {
        std::string text = kit_.errorText();
        kit_.resetError();
        messageBox(widgets_, "ERROR", text);
        return false;
    }
    if (number == 0)
        kit_.resetError();
    settings_.margin =
        static_cast<std::int16_t>(widgets_.toolkit().styles().style(MARGIN_STYLE).borderWidth + 1);
    settings_.kitLoaded = true;
    return true;
}

int PrintCommand::print() {
    if (!loadKit())
        return 1;
    const std::int16_t previousIndex = settings_.printerIndex;
    if (runPrintDialog(widgets_, settings_, kit_) != 1)
        return 1;
    printDesktop(previousIndex);
    // Whatever went wrong loading the printer, ending the page or closing the output is told,
    // then forgotten.
    if (kit_.errorState())
        reportKitError();
    kit_.resetError();
    return 1;
}

void PrintCommand::printDesktop(std::int16_t previousIndex) {
    const int number = settings_.printerIndex + 1;
    if (settings_.printerIndex != previousIndex && kit_.makeDefault(number) != 0) {
        // The choice is not kept for the next run, but this print still goes to it.
        reportKitError();
        kit_.resetError();
    }
    // The printer the dialog showed, which is also the file's default now.
    // A printer that cannot be loaded is told by print(), with every error left at the end.
    auto type = kit_.loadPrinter(number);
    if (!type)
        return;
    kit_.setOutputKind(settings_.port == PRINT_FILE ? PrintKit::FILE_OUTPUT
                                                    : PrintKit::DEVICE_OUTPUT);
    // A job for the print service carries the program's title, as its window does.
    kit_.setJobTitle(cp437ToUtf8(widgets_.toolkit().title()));
    if (kit_.openOutput(settings_.destinations[settings_.port]) != 0) {
        reportKitError();
        kit_.closeOutput();
        kit_.resetError();
        return;
    }
    kit_.setColourModel(colourModelFor(*type));

    const Rect desktop = widgets_.windows().desktop();
    kit_.setMode(settings_.mode);
    kit_.setRotation(settings_.rotation);
    const PrintKit::PrintableArea area = kit_.printableArea();
    PrintScale scale =
        computePrintScale(desktop, settings_.margin, settings_.rotation, area.farX - area.originX,
                          area.farY - area.originY, settings_.scaleX, settings_.scaleY);
    settings_.imageWidth = scale.imageWidth;
    settings_.imageHeight = scale.imageHeight;
    kit_.setScale(scale.scaleX, scale.scaleY);
    if (kit_.errorState()) {
        // A setting the printer refused (a printable area too small for one dot a pixel) would
        // print at the scale of an earlier print: nothing is printed, and print() tells why.
        kit_.abandonOutput();
        return;
    }

    // The hook stays while the page goes out too: a printer device that takes nothing is given
    // up by a key as the print is.
    settings_.aborted = false;
    kit_.setProgressHook([this] { return progressHook(); });
    printWithProgressBar(desktop);
    if (!settings_.aborted) {
        kit_.endPage();
        kit_.closeOutput();
    }
    kit_.setProgressHook({});
    if (settings_.aborted) {
        // The file printed to before stays as it was; a device given up says nothing more.
        kit_.abandonOutput();
        kit_.resetError();
        messageBox(widgets_, "NOTE", "User-requested abort");
    }
}

void PrintCommand::printWithProgressBar(const Rect& desktop) {
    Toolkit& toolkit = widgets_.toolkit();
    Painter& painter = toolkit.painter();
    const int stripColour = toolkit.styles().style(STRIP_STYLE).background;
    toolkit.hidePointer();
    {
        StateGuard guard(painter);
        painter.setPort(painter.screenPort());
        widgets_.selectUiFont();
        const Rect* strip = widgets_.windows().windowRect(SCREEN_WINDOW, WINDOW_MENU_BAR_RECT);
        settings_.progressUnit = bar_.show(strip ? *strip : rectSet(0, 0, 639, 23), stripColour);
        toolkit.present();

        settings_.progressShown = 0;
        kit_.printRectangle(desktop.left, desktop.top, desktop.right, desktop.bottom);

        bar_.erase(stripColour);
    }
    toolkit.showPointer();
    toolkit.present();
}

int PrintCommand::progressHook() {
    Toolkit& toolkit = widgets_.toolkit();
    const std::int64_t now = toolkit.milliseconds();
    if (now >= settings_.nextProgressTime) {
        settings_.nextProgressTime = now + PROGRESS_INTERVAL_MS;
        const PrintKit::ProgressCounters work = kit_.progressCounters();
        if (work.done > settings_.progressShown) {
            settings_.progressShown = work.done;
            bar_.fill(work.total ? static_cast<double>(work.done) / work.total : 1.0);
            toolkit.present();
        }
        if (toolkit.pending()) {
            // The key or button that stopped the print is used up here, so that it does not
            // also close the note that says so.
            toolkit.remove();
            settings_.aborted = true;
            return -1;
        }
    }
    if (now >= settings_.nextStatusTime) {
        settings_.nextStatusTime = now + STATUS_INTERVAL_MS;
        if (kit_.errorState()) {
            reportKitError();
            kit_.resetError(); // told once
            return -1;
        }
    }
    return 0;
}

} // namespace zt
