#include "app/about_box.h"

#include "link/packet_dispatch.h"
#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/widgets.h"

#include <cstdio>

// The about box's own lines (version, contact, build) are build settings (CMakeLists.txt).
#if !defined(ZT_VERSION_TEXT) || !defined(ZT_CONTACT_TEXT) || !defined(ZT_CONTACT_LINE_2) ||       \
    !defined(ZT_CONTACT_LINE_3) || !defined(ZT_BUILD_TEXT) || !defined(ZT_FONT_TEXT)
#error "the about box's lines are build settings: build with CMake"
#endif

namespace zt {
namespace {

constexpr int ABOUT_LINES = 20; // box height in text lines: margins, 16 lines, gap, prompt
constexpr int SHADOW_DEPTH = 6;

// Colours of the six rings from the outside in: left, right, top and bottom edge.
struct RingColours {
    int left, right, top, bottom;
};
constexpr RingColours RINGS[] = {{3, 1, 3, 1},   {15, 3, 15, 3}, {15, 15, 15, 15},
                                 {3, 15, 3, 15}, {1, 3, 1, 3},   {0, 1, 0, 1}};

void drawRing(Painter& painter, const Rect& r, const RingColours& c) {
    painter.setPenColour(c.left);
    painter.moveTo(r.left, r.top);
    painter.lineTo(r.left, r.bottom);
    painter.setPenColour(c.bottom);
    painter.lineTo(r.right, r.bottom);
    painter.setPenColour(c.right);
    painter.lineTo(r.right, r.top);
    painter.setPenColour(c.top);
    painter.lineTo(r.left, r.top);
}

} // namespace

std::array<std::string, 16> aboutLines() {
    char title[64];
    std::snprintf(title, sizeof title, "%s%s v%x.%02x", getReceiverName(), " Zenotrak", 0, 16);
    return {title,
            ZT_VERSION_TEXT,
            " ",
            "One of a family of real-time GPS receiver",
            "monitoring and control applications.",
            " ",
            "For more information on this and related",
            "products, contact:",
            " ",
            " ",
            ZT_CONTACT_TEXT,
            ZT_CONTACT_LINE_2,
            ZT_CONTACT_LINE_3,
            " ",
            ZT_BUILD_TEXT,
            ZT_FONT_TEXT};
}

int aboutBox(Widgets& widgets) {
    Toolkit& toolkit = widgets.toolkit();
    Painter& painter = widgets.painter();
    const auto lines = aboutLines();
    {
        StateGuard state(painter);
        painter.setPort(painter.screenPort());
        widgets.selectUiFont();
        const int W = toolkit.screenWidth();
        const int H = toolkit.screenHeight();
        const int h = painter.cellHeight();
        const int top = (H - ABOUT_LINES * h) / 2;
        const Rect box = rectSet(W / 4, top, 3 * W / 4, top + ABOUT_LINES * h);
        // The box is a pop-up: what lies under it (shadow included) comes back when it goes,
        // and the windows' values are not drawn over it meanwhile.
        Popup popup(widgets.windows(), rectSet(box.left, box.top, box.right + SHADOW_DEPTH,
                                               box.bottom + SHADOW_DEPTH));

        painter.setPenColour(7);
        painter.setPattern(PenPattern::SOLID);
        painter.fillRect(box);
        drawDropShadow(painter, box, SHADOW_DEPTH);
        Rect ring = box;
        for (const RingColours& colours : RINGS) {
            drawRing(painter, ring, colours);
            rectInset(ring, 1, 1);
        }

        // Fixed cells as the box was designed for; a font too wide for the longest line
        // inside the rings falls back to its proportional face rather than draw over them.
        painter.setFace(TextFace::FIXED);
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, painter.textWidth(line));
        if (widest > ring.width())
            painter.setFace(TextFace::PROPORTIONAL);

        painter.setPenColour(0);
        painter.setBackColour(7);
        auto centred = [&](int y, const std::string& text) {
            painter.drawText(W / 2 - painter.textWidth(text) / 2, y, text);
        };
        int y = top + 2 * h;
        for (const std::string& line : lines) {
            centred(y, line);
            y += h;
        }
        centred(y + h, "Hit any key to continue...");
        toolkit.present();

        // The release of the button that chose the item is not an answer.
        for (;;) {
            const Event event = toolkit.waitEvent();
            if (!event.isMouse(EVENT_RELEASE))
                break;
        }
    }
    toolkit.present();
    return 1;
}

} // namespace zt
