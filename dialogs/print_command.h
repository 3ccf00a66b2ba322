#pragma once

#include "common/colour_preferences.h"
#include "dialogs/print_progress_bar.h"
#include "dialogs/print_settings.h"
#include "platform/printkit/print_kit.h"

#include <functional>
#include <optional>
#include <string>

namespace zt {

class Widgets;

// The File menu's Print: a picture of the desktop, every open window on it, printed through
// the printer kit on the printer and to the destination the Print dialog chooses, with a
// progress bar in the menu-bar strip that any key or mouse button stops. The kit is loaded at
// the first Print and stays loaded; the choices carry over from one print to the next.
class PrintCommand {
  public:
    // How the definition file is looked for: its path, or nothing when there is none.
    using FileFinder = std::function<std::optional<std::string>(const std::string& name)>;

    // `find` defaults to the search of the files that ship with the program: the current
    // directory, then along PATH, then the program's data folder.
    PrintCommand(Widgets& widgets, const ColourPreferences& colours, FileFinder find = {});

    // The command; answers 1 (failures are told in message boxes).
    int print();
    // Gives back the printers' names (the orderly end calls it).
    void releasePrinterNames() { zt::releasePrinterNames(settings_); }

    const PrintSettings& settings() const { return settings_; }
    PrintKit& kit() { return kit_; }

  private:
    bool loadKit();
    // Steps after the dialog: the chosen printer and destination, the picture's scale, the
    // print with its progress bar, and the page.
    void printDesktop(std::int16_t previousIndex);
    void printWithProgressBar(const Rect& desktop);
    // The kit's progress hook: 0 goes on, -1 stops the print.
    int progressHook();
    // The colour a screen pixel prints in.
    int pixel(int x, int y) const;
    void reportKitError();

    Widgets& widgets_;
    const ColourPreferences& colours_;
    FileFinder find_;
    PrintSettings settings_;
    PrintKit kit_;
    PrintProgressBar bar_;
};

} // namespace zt
