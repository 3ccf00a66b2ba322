#include "app/shut_down.h"

#include "app/error_file.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_manager.h"

#include <string>

namespace zt {

ShutDown::ShutDown(Widgets& widgets, WindowManager& windows, ErrorFile& errorFile)
    : widgets_(widgets), windows_(windows), errorFile_(errorFile) {}

void ShutDown::shutDown(std::string_view message, ExitStatus status) {
    Toolkit& toolkit = widgets_.toolkit();
    // A fatal condition met while ending (a window's close handler failing, say) must not
    // run the end a second time: it ends at once with its own message.
    if (running_)
        toolkit.finalExit(static_cast<int>(ExitStatus::FAILURE), message);
    running_ = true;

    if (closeLink_)
        closeLink_();
    windows_.closeAllWindows();
    widgets_.windows().select(SCREEN_WINDOW, true);
    // The file stays either way; the box that points to it only when someone can answer it
    // (not after an end signal, nor headless with the script at its end).
    if (errorFile_.closeAndCheck() && toolkit.canAsk())
        messageBox(widgets_, ERROR_FILE_NAME, "Check error message file\nfor more information.");
    if (releasePrintList_)
        releasePrintList_();
    toolkit.finalExit(static_cast<int>(status), message);
}

void ShutDown::mathErrorHandler(const MathError& error) {
    shutDown(mathErrorMessage(error.kind));
}

} // namespace zt
