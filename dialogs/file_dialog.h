#pragma once

#include "common/config_settings.h"
#include "dialogs/file_list.h"

#include <functional>
#include <string>
#include <string_view>

namespace zt {

class Widgets;

// What the file selection dialog keeps from one run to the next, so that it opens again where
// it was left.
struct FileDialogState {
    std::string title = "Log Filename";
    std::string path;             // the chosen file: folder part and name
    std::string directory = "./"; // the path filter's folder, normally ending in '/'
    std::string filter = "*.LOG"; // the path filter's wildcard
    std::string name;             // the chosen file name

    bool operator==(const FileDialogState&) const = default;
};

// Whether the dialog must end with a file that exists and holds something (Open...), or may
// name any file (New...).
enum class FileChoice { ANY, EXISTING };

// The answers of runFileDialog.
constexpr int FILE_DIALOG_CHOSEN = 0;
constexpr int FILE_DIALOG_NOT_CHOSEN = 1;

// The dialog's controls, in the order a run answers them.
constexpr int FILE_DIALOG_PATH_FILTER = 0;
constexpr int FILE_DIALOG_FILE = 1;
constexpr int FILE_DIALOG_SCROLL_BAR = 2;
constexpr int FILE_DIALOG_UP = 3;
constexpr int FILE_DIALOG_DOWN = 4;
constexpr int FILE_DIALOG_LIST = 5;
constexpr int FILE_DIALOG_OKAY = 6;
constexpr int FILE_DIALOG_CANCEL = 7;

// The longest path filter the dialog takes (a longer one would be refused the next time), and
// the longest file name its File field holds: a whole log file name, as the list shows it.
constexpr int PATH_FILTER_MAX = 34;
constexpr int FILE_NAME_FIELD_MAX = static_cast<int>(LOG_PATH_MAX);

// The path filter the dialog opens with: the folder, a '/' when it does not end in one, then
// the wildcard. Without a folder the wildcard stands alone (the current directory).
std::string fileDialogPattern(const FileDialogState& state);

// Keeps the path filter as the user left it (its folder and wildcard) and the name, and makes
// the path: the filter's folder part followed by the name.
void storeFileDialogChoice(FileDialogState& state, std::string_view pattern, std::string_view name);

// Ends the program with a message; does not return.
using FileDialogFatal = std::function<void(const std::string& message)>;

// The "Log Filename" dialog: a path filter, the sorted list of the files it matches with its
// scroll buttons and bar, a File field, Okay and Cancel. Answers FILE_DIALOG_CHOSEN with the
// state updated, or FILE_DIALOG_NOT_CHOSEN when the user cancelled or the dialog could not be
// shown (the state as it was). An empty File field brings the dialog back after "File Does Not
// Exist"; with FileChoice::EXISTING so does a name until it ends with a file that holds something
// (found, if need be, along PATH); a chosen path longer than a log file name may be comes back the
// same way after its message. A dialog without the list's controls ends the program through
// `fatal`.
// `alsoListed` lists files beside those the path filter matches.
int runFileDialog(Widgets& widgets, FileDialogState& state, FileChoice choice,
                  const FileDialogFatal& fatal, const AlsoListed& alsoListed = {});

} // namespace zt
