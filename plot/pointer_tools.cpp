/*
 * Works out what the readout, the distance line and the zoom box must draw at each look at the
 * pointer, without drawing anything itself. Each tool keeps in shown_ what is on screen and lists
 * it for removal before its replacement, so the caller must draw the whole list in order or the
 * screen and shown_ drift apart. The two dragging tools share trackDrag and pass it callbacks that
 * build the band and decide what a press does.
 */
#include "plot/pointer_tools.h"

#include "common/coordinates.h"
#include "common/format_text.h"

#include <algorithm>

namespace zt {

namespace {

int textWidth(const std::string& text, const ToolFont& font) {
    return static_cast<int>(text.size()) * font.charWidth;
}

RubberBand band(const PlotView& view, Point anchor, Point end, std::string text,
                const ToolFont& font) {
    const Point at =
        toolLabelPoint(view, anchor, end, textWidth(text, font), font.charWidth, font.charHeight);
    return {anchor, end, {std::move(text), at}};
}

} // namespace

ReadoutText readoutText(const PlotSettings& s, const PlotView& view, Point p,
                        const ToolFont& font) {
    const ReadoutPosition position = readoutPosition(s, view, p);
    ReadoutText text;
    if (position.overLatLonPlot) {
        text.lines[0] = latitudeText(position.lat, CoordLayout::SYMBOLS);
    } else {
        text.lines[0] = formatText("%-.1lf", position.alt);
    }
    text.lines[1] = longitudeText(position.lon, CoordLayout::SYMBOLS);

    const int w = std::max(textWidth(text.lines[0], font), textWidth(text.lines[1], font));
    const int h = static_cast<int>(font.charHeight * font.lineSpacing);
    int x = p.x;
    if (x + w > view.plotRect.right)
        x = view.plotRect.right - w;
    const int bottom = position.overLatLonPlot ? view.plotRect.bottom : view.altRect.bottom;
    int y = p.y + 2 * font.charHeight;
    // Near the bottom both lines move above the pointer: with h and charHeight 12 and a bottom of
    // 300, p.y 270 gives y 294, whose 306 passes 300, so y becomes 246.
    if (y + h >= bottom)
        y = p.y - 2 * h;
    text.at[0] = pointSet(x, y);
    text.at[1] = pointSet(x, y + h);
    text.protect = rectSet(x, y - font.charHeight - 2, x + w, y + 2 * h);
    return text;
}

std::vector<ReadoutText> CursorReadout::track(const PlotSettings& s, const PlotView& view,
                                              const Rect& plotsRect, Point p,
                                              const ToolFont& font) {
    std::vector<ReadoutText> draws;
    // A pointer at rest yields no draws; clearing readoutPoint_ makes the next look draw again.
    if (readoutPoint_ == p)
        return draws;
    if (rectContains(plotsRect, p)) {
        if (shown_)
            draws.push_back(*shown_);
        shown_ = readoutText(s, view, p, font);
        draws.push_back(*shown_);
        readoutPoint_ = p;
    } else if (readoutPoint_) {
        if (shown_)
            draws.push_back(*shown_);
        shown_.reset();
        readoutPoint_.reset();
    }
    return draws;
}

std::optional<ReadoutText> CursorReadout::switchOff() {
    std::optional<ReadoutText> shown = shown_;
    shown_.reset();
    readoutPoint_.reset();
    return shown;
}

template <typename MakeBand, typename StartPress>
ToolStep RubberBandTool::trackDrag(const PlotView& view, Point p, ToolEvent event,
                                   MakeBand makeBand, StartPress startPress) {
    ToolStep step;
    const bool inPlot = rectContains(view.plotRect, p);
    // A release ends the drag wherever the pointer is, and the test below then returns before the
    // band moves: one shown to (50, 60) and released at (52, 61) still ends at (50, 60).
    if (event == ToolEvent::MOUSE_RELEASE && dragging_) {
        step.eventUsed = true;
        dragging_ = false;
    } else if (event == ToolEvent::MOUSE_PRESS && !dragging_ && inPlot) {
        step.eventUsed = true;
        if (startPress(step)) {
            anchor_ = p;
            dragging_ = true;
        }
    }
    if (!dragging_ || (shown_ && shown_->end == p))
        return step;
    if (shown_)
        step.draws.push_back(*shown_);
    if (inPlot) {
        shown_ = makeBand(anchor_, p);
        step.draws.push_back(*shown_);
    } else {
        // dragging_ stays set, so the band comes back from the same anchor once the pointer
        // re-enters the plot.
        shown_.reset();
    }
    return step;
}

std::optional<RubberBand> RubberBandTool::switchOff() {
    std::optional<RubberBand> shown = shown_;
    shown_.reset();
    // Left set, the next look after switching on again could draw a band from the old anchor
    // without a press.
    dragging_ = false;
    return shown;
}

ToolStep DistanceTool::track(const PlotSettings& s, const PlotView& view, Point p, ToolEvent event,
                             const ToolFont& font) {
    const auto makeBand = [&](Point a, Point b) {
        return band(view, a, b, distanceLabel(toolDistance(s, view, a, b)), font);
    };
    // A press while a line is shown removes it and starts the next one.
    const auto startPress = [&](ToolStep& step) {
        if (shown_)
            step.draws.push_back(*shown_);
        // If shown_ kept the old line, trackDrag could list it a second time and so bring it back
        // on screen.
        shown_.reset();
        return true;
    };
    return trackDrag(view, p, event, makeBand, startPress);
}

ToolStep ZoomBoxTool::track(const PlotSettings& s, const PlotView& view, Point p, ToolEvent event,
                            const ToolFont& font) {
    const auto makeBand = [&](Point a, Point b) {
        // Set together with the band, so box_ matches the band in shown_; it is read only while
        // one is shown.
        box_ = zoomBoxFor(s, view, a, b);
        return band(view, a, b, zoomBoxLabel(box_), font);
    };
    // With a box on screen a press inside it zooms and one outside forgets the box; without
    // one, a press starts a box.
    const auto startPress = [&](ToolStep& step) {
        if (!shown_)
            return true;
        if (rectContains(normalisedBox(shown_->anchor, shown_->end), p)) {
            step.zoomTo = box_;
        } else {
            step.draws.push_back(*shown_);
            shown_.reset();
        }
        // No drag starts here, so after a press outside the box another press is needed to begin a
        // new one.
        return false;
    };
    return trackDrag(view, p, event, makeBand, startPress);
}

} // namespace zt
