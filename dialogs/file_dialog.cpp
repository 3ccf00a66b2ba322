#include "dialogs/file_dialog.h"

#include "common/config_settings.h"
#include "dialogs/dialog_input_options.h"
#include "dialogs/file_list.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/text/cp437.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/scroll_list.h"

#include <algorithm>

namespace zt {
namespace {

constexpr int DIALOG_WIDTH = 373, DIALOG_HEIGHT = 269;
constexpr int SELECTION_FRAME_COLOUR = 5;
// The selected entry opens this many lines below the top of the list, when it can.
constexpr int LINES_ABOVE_SELECTION = 3;

std::vector<DialogStatic> fileDialogStatics() {
    return {staticLabel(14, 44, "Path Filter..."), staticLabel(15, 102, "Files..."),
            staticLabel(197, 102, "File:")};
}

// The slot of the font menus and dialogs are drawn in.
int dialogFontSlot(Widgets& widgets) {
    StateGuard guard(widgets.painter());
    widgets.selectUiFont();
    return widgets.painter().state().font;
}

// List entries stand in fixed cells, so that names line up.
void drawEntry(Painter& painter, const std::string& name) {
    painter.setFace(TextFace::FIXED);
    painter.drawText(name);
    painter.setFace(TextFace::PROPORTIONAL);
}

// One showing of the dialog, on the pattern and name texts of its caller: the file list of
// the path filter, the scrolling list that shows it and the hooks that keep the two fields
// and the list in step. The name is shown in code page 437 while the dialog runs and is the
// name on disk again when it ends.
class FileDialogRun {
  public:
    FileDialogRun(Widgets& widgets, std::string& pattern, std::string& name,
                  const AlsoListed& alsoListed)
        : widgets_(widgets), pattern_(pattern), name_(name), alsoListed_(alsoListed),
          list_(widgets),
          dialog_(widgets, {}, DIALOG_WIDTH, DIALOG_HEIGHT, controls(), fileDialogStatics()) {}

    // Answers FILE_DIALOG_CHOSEN when the dialog ended with Okay.
    int show(const std::string& title, const FileDialogFatal& fatal);

  private:
    std::vector<DialogControl> controls();
    void loadList();
    int fieldExit(Dialog& dialog, int field);
    int listKeyHook();
    int listAreaClick();
    void putInFileField(const std::string& text);
    std::string selectedEntry() const {
        return list_.selected >= 0 && list_.selected < files_.count()
                   ? files_.names()[static_cast<std::size_t>(list_.selected)]
                   : std::string();
    }

    Widgets& widgets_;
    std::string& pattern_;
    std::string& name_;
    const AlsoListed& alsoListed_;
    std::string lastPattern_;
    FileList files_;
    ScrollList list_;
    Dialog dialog_;
};

std::vector<DialogControl> FileDialogRun::controls() {
    auto listOperation = [this](void (ScrollList::*operation)()) {
        return [this, operation](Dialog&, int) {
            (list_.*operation)();
            return HOOK_NOT_USED;
        };
    };
    return {
        textField(rectSet(15, 48, 351, 69), PATH_FILTER_MAX, &pattern_),
        textField(rectSet(201, 109, 352, 129), FILE_NAME_FIELD_MAX, &name_),
        scrollBarControl(rectSet(156, 135, 182, 224), listOperation(&ScrollList::listThumbMoved)),
        arrowButton(rectSet(158, 110, 182, 131), STYLE_UP_ARROW,
                    listOperation(&ScrollList::listScrollUp)),
        arrowButton(rectSet(158, 229, 182, 252), STYLE_DOWN_ARROW,
                    listOperation(&ScrollList::listScrollDown)),
        listArea(rectSet(20, 107, 153, 254), LIST_AREA_OWNER_DRAWN, STYLE_LIST,
                 [this](Dialog&, int) { return listAreaClick(); }),
        pushButton(rectSet(242, 182, 318, 205), "~ Okay", 'O'),
        pushButton(rectSet(242, 231, 320, 254), "~ Cancel", 'C'),
    };
}

// The list shows the file list afresh from its top, nothing selected.
void FileDialogRun::loadList() {
    list_.items = files_.names();
    list_.count = files_.count();
    list_.top = 0;
    list_.selected = -1;
    list_.maxTop = std::max(0, list_.count - list_.visibleLines);
}

int FileDialogRun::show(const std::string& title, const FileDialogFatal& fatal) {
    dialog_.setTitle(title);
    lastPattern_ = pattern_;
    if (files_.build(pattern_, alsoListed_) == FILE_LIST_NO_MEMORY) {
        messageBox(widgets_, "ERROR", "Create file list memory allocation");
        return FILE_DIALOG_NOT_CHOSEN;
    }
    if (name_.empty() && files_.count() > 0)
        name_ = files_.names().front();
    if (list_.listAttach(dialog_, SELECTION_FRAME_COLOUR, dialogFontSlot(widgets_), drawEntry) !=
        0) {
        fatal("Control List not structured correctly.");
        return FILE_DIALOG_NOT_CHOSEN;
    }
    loadList();
    list_.selected = files_.indexOf(name_);
    // A few lines of the list stay above the selected entry, and the list fills the area.
    list_.top = std::clamp(list_.selected - LINES_ABOVE_SELECTION, 0, list_.maxTop);
    list_.listPaint();

    dialog_.setFieldExitHook(
        [this](Dialog& dialog, int field) { return fieldExit(dialog, field); });
    dialog_.setKeyHook([this](Dialog&, const Event&) { return listKeyHook(); });
    int ended;
    {
        EnterChoosesOkay enter(widgets_);
        ended = dialog_.run();
    }
    dialog_.setFieldExitHook({});
    dialog_.setKeyHook({});
    list_.listRelease();
    // The File field holds the name as the screen shows it.
    name_ = files_.diskName(name_);
    files_.clear();
    return ended == FILE_DIALOG_OKAY ? FILE_DIALOG_CHOSEN : FILE_DIALOG_NOT_CHOSEN;
}

int FileDialogRun::fieldExit(Dialog& dialog, int field) {
    if (field == FILE_DIALOG_PATH_FILTER && pattern_ != lastPattern_) {
        // Folder names are case-sensitive here: a change of case names another folder.
        FileList fresh;
        if (fresh.build(pattern_, alsoListed_) == FILE_LIST_NO_MEMORY) {
            messageBox(widgets_, "ERROR", "File list memory allocation");
            return HOOK_NOT_USED;
        }
        const int oldCount = files_.count();
        files_ = std::move(fresh);
        dialog.setFieldText(FILE_DIALOG_FILE, "");
        dialog.setScrollValue(FILE_DIALOG_SCROLL_BAR, 0, true);
        if (oldCount > files_.count())
            list_.listClear();
        loadList();
        list_.listPaint();
        lastPattern_ = pattern_;
    } else if (field == FILE_DIALOG_FILE) {
        list_.selected = files_.indexOf(name_);
        list_.listPaint();
    }
    return HOOK_NOT_USED;
}

int FileDialogRun::listKeyHook() {
    const int rc = list_.listKey();
    // A key that finds nothing to select leaves a typed name alone.
    if (rc == LIST_KEY_USED && list_.selected >= 0)
        putInFileField(selectedEntry());
    return rc;
}

int FileDialogRun::listAreaClick() {
    list_.listClick();
    putInFileField(selectedEntry());
    return HOOK_NOT_USED;
}

// The File field shows the text: as its edit text, caret at the end, while it has the focus,
// else as its value.
void FileDialogRun::putInFileField(const std::string& text) {
    if (dialog_.currentField() == FILE_DIALOG_FILE) {
        dialog_.setFieldText(FILE_DIALOG_FILE, text);
    } else {
        name_ = text;
        dialog_.redraw(FILE_DIALOG_FILE);
    }
}

} // namespace

std::string fileDialogPattern(const FileDialogState& state) {
    if (state.directory.empty())
        return state.filter;
    return state.directory + (state.directory.back() == '/' ? "" : "/") + state.filter;
}

void storeFileDialogChoice(FileDialogState& state, std::string_view pattern,
                           std::string_view name) {
    state.directory = std::string(patternDirectory(pattern));
    state.filter = std::string(patternWildcard(pattern));
    state.name = std::string(name);
    state.path = state.directory + state.name;
}

int runFileDialog(Widgets& widgets, FileDialogState& state, FileChoice choice,
                  const FileDialogFatal& fatal, const AlsoListed& alsoListed) {
    for (;;) {
        std::string name = utf8ToCp437(state.name);
        std::string pattern = fileDialogPattern(state);
        if (static_cast<int>(pattern.size()) > PATH_FILTER_MAX) {
            messageBox(widgets, "Filename Too Long", pattern);
            return FILE_DIALOG_NOT_CHOSEN;
        }
        if (FileDialogRun(widgets, pattern, name, alsoListed).show(state.title, fatal) !=
            FILE_DIALOG_CHOSEN)
            return FILE_DIALOG_NOT_CHOSEN;
        storeFileDialogChoice(state, pattern, name);
        if (choice == FileChoice::EXISTING) {
            if (auto found = searchPath(state.path))
                state.path = *found;
        }
        // The log file name has room for so many characters, and is never cut.
        if (state.path.size() > LOG_PATH_MAX) {
            messageBox(widgets, "ERROR",
                       "Log file name too long (at most " + std::to_string(LOG_PATH_MAX) +
                           " characters):\n" + state.path);
            continue;
        }
        // A folder is no log file, whether to replay or to write.
        if (!state.name.empty() && (choice == FileChoice::ANY || fileSize(state.path) > 0))
            return FILE_DIALOG_CHOSEN;
        messageBox(widgets, "File Does Not Exist", state.path);
    }
}

} // namespace zt
