/*
 * Keeps notice texts by key and shows them together in one popup in the middle of the screen.
 * Telling, withdrawing and dismissing change the map first and then call showPanel(), which drops
 * the old popup and builds another from what the map now holds.
 */
#include "platform/toolkit/widgets/desktop_notices.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/box_layout.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

#include <optional>

namespace zt {

DesktopNotices::DesktopNotices(Widgets& widgets) : widgets_(widgets) {}

// Defined here because unique_ptr needs the complete Popup type to destroy it, and the header only
// declares that type.
DesktopNotices::~DesktopNotices() = default;

void DesktopNotices::tell(int key, std::string_view text) {
    // try_emplace leaves an existing text alone, so the old one can still be compared; an
    // unchanged text writes no trace and rebuilds nothing.
    auto [notice, added] = notices_.try_emplace(key, text);
    if (!added && notice->second == text)
        return;
    notice->second = text;
    widgets_.toolkit().trace().line("notice " + Trace::quote(text));
    showPanel();
}

void DesktopNotices::withdraw(int key) {
    const auto notice = notices_.find(key);
    if (notice == notices_.end())
        return;
    end(notice, "withdrawn");
    showPanel();
}

bool DesktopNotices::takeEvent(const Event& event) {
    if (!shown())
        return false;
    const bool key =
        event.isKey() && (event.scanCode() == scan::ENTER || event.scanCode() == scan::ESC);
    const bool pressOnPanel =
        event.isMouse(EVENT_PRESS) && panel_ &&
        rectContains(panel_->area(), Point{clampCoord(event.x), clampCoord(event.y)});
    if (!key && !pressOnPanel)
        return false;
    // Each end() erases the entry it is given, so begin() is asked for again every time. The panel
    // is rebuilt once, after the last one.
    while (!notices_.empty())
        end(notices_.begin(), "dismissed");
    showPanel();
    return true;
}

void DesktopNotices::end(std::map<int, std::string>::iterator notice, std::string_view how) {
    // The trace line comes before the erase because the text lives in the map entry.
    widgets_.toolkit().trace().line("notice " + Trace::quote(notice->second) + " -> " +
                                    std::string(how));
    notices_.erase(notice);
}

void DesktopNotices::showPanel() {
    // The area has to be read before the popup is destroyed. The handler gets it only after the
    // new panel is in place.
    const std::optional<Rect> left = panel_ ? std::optional(panel_->area()) : std::nullopt;
    panel_.reset();
    placePanel();
    if (left && whenUncovered_)
        whenUncovered_(*left);
}

void DesktopNotices::placePanel() {
    if (notices_.empty())
        return;
    std::string text;
    for (const auto& [key, notice] : notices_)
        text += (text.empty() ? "" : "\n\n") + notice;
    Toolkit& toolkit = widgets_.toolkit();
    const BoxLayout layout = BoxLayout::forText(widgets_, {}, text, 0);
    const Rect screen = toolkit.screen().bounds();
    const int x = (screen.width() - layout.width) / 2;
    const int y = (screen.height() - layout.height) / 2;
    // Edges are inclusive: a layout 200 wide on a 640 screen runs from 220 to 419.
    const Rect area = rectSet(x, y, x + layout.width - 1, y + layout.height - 1);
    panel_ = std::make_unique<Popup>(widgets_.windows(), area, [&] {
        Painter& painter = widgets_.painter();
        StateGuard guard(painter);
        painter.setPort(Port{SCREEN_WINDOW, Point{area.left, area.top}, area});
        widgets_.selectUiFont();
        painter.setFace(TextFace::PROPORTIONAL);
        drawPanel(painter, toolkit.styles(), rectSet(0, 0, layout.width - 1, layout.height - 1));
        for (const DialogStatic& line : layout.textLines())
            drawStatic(painter, line);
    });
}

} // namespace zt
