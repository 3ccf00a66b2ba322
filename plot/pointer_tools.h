#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "plot/plot_geometry.h"
#include "plot/plot_grid.h"

#include <optional>
#include <string>
#include <vector>

namespace zt {

// The decisions of the plot's three pointer tools, called with the pointer position (window
// coordinates) and the mouse event the window was given (a press, its release), or none when the
// tools' timer has them follow the pointer. They answer what to draw in exclusive-or mode, where
// drawing a thing a second time removes it, and whether they took the event (it then goes to
// nothing else). The drawing itself is the window's.

// The sizes of the font the tools write with.
struct ToolFont {
    int charWidth = 0, charHeight = 0;
    double lineSpacing = 1.0;
};

// The mouse event a tool is given, if any.
enum class ToolEvent { NONE, MOUSE_PRESS, MOUSE_RELEASE };

// The cursor readout's two lines beside the pointer and the area to protect while drawing them.
struct ReadoutText {
    std::string lines[2];
    Point at[2];
    Rect protect;
    bool operator==(const ReadoutText&) const = default;
};

// The readout for the pointer at p: latitude (or, below the Lat-Lon plot, altitude) and
// longitude, placed left of the pointer near the plot's right edge and above it near the bottom
// of the plot it is over.
ReadoutText readoutText(const PlotSettings& settings, const PlotView& view, Point p,
                        const ToolFont& font);

class CursorReadout {
  public:
    // The texts to draw, in order: the old one to remove, then the new one.
    std::vector<ReadoutText> track(const PlotSettings& settings, const PlotView& view,
                                   const Rect& plotsRect, Point p, const ToolFont& font);

    // The text on screen, if any, to remove when the tool is switched off.
    std::optional<ReadoutText> switchOff();

    // The text on screen, if any.
    const std::optional<ReadoutText>& shown() const { return shown_; }

    // A full redraw has wiped the text: nothing is on screen any more. The view may have moved
    // under a pointer at rest, so the next look draws the text again even there.
    void forgetDrawing() {
        shown_.reset();
        readoutPoint_.reset();
    }

  private:
    std::optional<Point> readoutPoint_; // where the pointer was when last looked at
    std::optional<ReadoutText> shown_;
};

// A rubber band of the distance or zoom-box tool: the line from anchor to end, or the box with
// those corners, and its label.
struct RubberBand {
    Point anchor, end;
    PlotLabel label;
    bool operator==(const RubberBand&) const = default;
};

struct ToolStep {
    bool eventUsed = false;
    std::vector<RubberBand> draws; // in order; removing a band is drawing it again
    std::optional<ZoomBox> zoomTo; // the zoom-box tool: the user clicked inside the finished box
};

// What the distance and zoom-box tools share: a press in the Lat-Lon plot starts a drag, a
// release ends it, and while dragging the band follows the pointer inside the plot and vanishes
// outside it.
class RubberBandTool {
  public:
    // The band on screen, if any, to remove when the tool is switched off.
    std::optional<RubberBand> switchOff();

    // The band on screen, if any.
    const std::optional<RubberBand>& shown() const { return shown_; }

    // A full redraw has wiped the band: nothing is on screen any more.
    void forgetDrawing() { shown_.reset(); }

  protected:
    // One look at the pointer. `makeBand` makes the band from anchor to pointer; `startPress`
    // decides what a press does when not dragging and answers whether the drag starts.
    template <typename MakeBand, typename StartPress>
    ToolStep trackDrag(const PlotView& view, Point p, ToolEvent event, MakeBand makeBand,
                       StartPress startPress);

    std::optional<RubberBand> shown_;

  private:
    Point anchor_;
    bool dragging_ = false;
};

// The distance tool: press inside the Lat-Lon plot and drag; the line follows the pointer with
// its length, and stays when the button is released.
class DistanceTool : public RubberBandTool {
  public:
    ToolStep track(const PlotSettings& settings, const PlotView& view, Point p, ToolEvent event,
                   const ToolFont& font);
};

// The zoom-box tool: press inside the Lat-Lon plot and drag a box, labelled with its extents;
// then a click inside the box zooms to it and a click outside forgets it. A box dragged up or
// to the left is the same box as one dragged down and to the right.
class ZoomBoxTool : public RubberBandTool {
  public:
    ToolStep track(const PlotSettings& settings, const PlotView& view, Point p, ToolEvent event,
                   const ToolFont& font);

  private:
    ZoomBox box_; // the shown box's extents and centre
};

} // namespace zt
