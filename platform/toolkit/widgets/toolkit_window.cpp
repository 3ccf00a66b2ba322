/*
 * Keeps overlapping windows and pop-ups on one framebuffer by saving pixels instead of asking
 * programs to redraw. The stack runs from bottom to top, windows first and pop-ups after them, and
 * each layer holds the pixels it covers. A change in the middle peels the layers off from the top
 * down to the one concerned, alters the stack, and restacks them upwards, painting only windows
 * that have no saved image. The painter asks back through a callback which rectangles a window's
 * drawing must spare, so it is told whenever the stack changes. Dragging and resizing by hand run
 * their own event loops on top of these steps.
 */
#include "platform/toolkit/widgets/toolkit_window.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/tracking_pass.h"

#include <algorithm>
#include <cstring>

namespace zt {
namespace {

// Copies the part of the rectangle that lies on the screen, row after row without gaps, one byte a
// pixel. Off the screen altogether, the block comes back without pixels, which restack takes as
// "no image".
PixelBlock capture(const Framebuffer& screen, const Rect& r) {
    PixelBlock block;
    if (!rectIntersect(r, screen.bounds(), block.area))
        return block;
    const int w = block.area.width();
    block.pixels.resize(static_cast<std::size_t>(w) * block.area.height());
    for (int y = block.area.top; y <= block.area.bottom; ++y)
        std::memcpy(&block.pixels[static_cast<std::size_t>(y - block.area.top) * w],
                    screen.row(y) + block.area.left, w);
    return block;
}

// Puts a block back with its top-left corner at (x, y).
void put(Framebuffer& screen, const PixelBlock& block, int x, int y) {
    const int w = block.area.width();
    for (int row = 0; row < block.area.height(); ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= screen.height())
            continue;
        for (int col = 0; col < w; ++col) {
            const int sx = x + col;
            if (sx >= 0 && sx < screen.width())
                screen.row(sy)[sx] = block.pixels[static_cast<std::size_t>(row) * w + col];
        }
    }
    screen.markChanged();
}

} // namespace

// One entry of the stack: a shown window (id 1-15) or a pop-up (id 0).
struct Windows::Layer {
    // The id tells the two kinds apart throughout. Window layers belong to ownedLayers_, those of
    // pop-ups to their Popup; the stack only points at them.
    int id = 0;
    Rect area;        // screen rectangle it covers
    PixelBlock under; // what lies under it
};

Windows::Windows(Toolkit& toolkit) : toolkit_(toolkit) {
    const Rect screen = toolkit_.screen().bounds();
    screenFrame_ = screen;
    menuBarRect_ = rectSet(screen.left, screen.top, screen.right, MENU_BAR_HEIGHT - 1);
    screenContent_ = rectSet(screen.left, MENU_BAR_HEIGHT, screen.right, screen.bottom);
    // The callback holds this object's address, so the destructor has to take it out of the
    // painter again.
    toolkit_.painter().setHiddenParts(
        [this](int id, std::vector<Rect>& out) { hiddenParts(id, out); });
}

Windows::~Windows() {
    toolkit_.painter().setHiddenParts(nullptr);
}

void Windows::buildMainScreen(std::string_view title) {
    toolkit_.setTitle(title);
    Painter& painter = toolkit_.painter();
    StateGuard guard(painter);
    painter.setPort(painter.screenPort());
    // The edge comes last because the fill of the strip would paint over it.
    fillStyleArea(painter, toolkit_.styles(), screenContent_, STYLE_DESKTOP);
    fillStyleArea(painter, toolkit_.styles(), menuBarRect_, STYLE_MENU_BAR);
    drawRaisedEdge(painter, menuBarRect_, 1);
}

Rect Windows::desktop() const {
    return screenContent_;
}

void Windows::setNewWindowStyles(int clientStyle, int frameStyle) {
    newClientStyle_ = clientStyle;
    newFrameStyle_ = frameStyle;
}

int Windows::create(std::string_view title, int width, int height) {
    // Takes the lowest free id and answers 0 when all are in use. The window starts at the
    // desktop's top-left corner and stays off the screen until show gives it a layer.
    for (int id = 1; id <= MAX_WINDOW_ID; ++id) {
        WindowState& w = windows_[id];
        if (w.exists)
            continue;
        w = WindowState{};
        w.exists = true;
        w.title = std::string(title);
        w.clientStyle = newClientStyle_;
        w.frameStyle = newFrameStyle_;
        w.frame = keptOnDesktop(rectSet(screenContent_.left, screenContent_.top,
                                        screenContent_.left + std::max(width, 1) - 1,
                                        screenContent_.top + std::max(height, 1) - 1));
        layoutContent(w);
        return id;
    }
    return 0;
}

void Windows::layoutContent(WindowState& w) {
    // The content is counted from the frame's own corner: a frame 100 wide with a border of 3 has
    // content from 3 to 96. All four sides are set anew, so a top given by setContentTop is lost
    // when resize or setBorderWidth comes through here.
    w.content = rectSet(w.border, w.border, w.frame.width() - 1 - w.border,
                        w.frame.height() - 1 - w.border);
}

// The frame moved so that it lies on the desktop, and cut to the desktop's size.
Rect Windows::keptOnDesktop(Rect frame) const {
    const Rect& d = screenContent_;
    // The size is cut first, which keeps the upper limit of the clamps from falling below the
    // lower one. On a desktop from 0 to 639, a frame 100 wide asked for at 600 may start at 640 -
    // 100 = 540 at most, and so covers 540 to 639.
    const int width = std::min(frame.width(), d.width());
    const int height = std::min(frame.height(), d.height());
    const int left = std::clamp<int>(frame.left, d.left, d.right - width + 1);
    const int top = std::clamp<int>(frame.top, d.top, d.bottom - height + 1);
    return rectSet(left, top, left + width - 1, top + height - 1);
}

int Windows::show(int id, int x, int y) {
    if (!valid(id))
        return 0;
    WindowState& w = windows_[id];
    // A window already on the screen is taken off first, so showing it again puts it in front and
    // paints it anew. hide also gives up its active state.
    if (w.layer)
        hide(id);
    w.frame = keptOnDesktop(rectSet(x, y, x + w.frame.width() - 1, y + w.frame.height() - 1));
    auto layer = std::make_unique<Layer>();
    layer->id = id;
    layer->area = w.frame;
    w.layer = layer.get();
    // A window goes in under the pop-ups: they come off the screen and go back on top.
    const std::size_t at = firstPopupIndex();
    auto images = peel(at);
    stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(at), layer.get());
    // The empty block keeps the images in step with the stack and makes restack paint the new
    // window.
    images.insert(images.begin(), PixelBlock{});
    // Moving the owner does not move the Layer itself, so the pointers in w.layer and the stack
    // stay good.
    ownedLayers_.push_back(std::move(layer));
    restack(at, images);
    return 1;
}

int Windows::hide(int id) {
    if (!valid(id))
        return 0;
    WindowState& w = windows_[id];
    if (!w.layer)
        return 1;
    const std::size_t at = indexOf(w.layer);
    // Peeling already puts back what lay under the window. Dropping its image and its entry is
    // then enough to make it vanish, and the layers that were above save a new background as they
    // return.
    auto images = peel(at);
    images.erase(images.begin());
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(at));
    // The layer is freed only after it has left the stack, and w.layer is cleared last because the
    // search compares with it.
    std::erase_if(ownedLayers_, [&](const auto& l) { return l.get() == w.layer; });
    w.layer = nullptr;
    restack(at, images);
    if (active_ == id)
        active_ = SCREEN_WINDOW;
    return 1;
}

int Windows::destroy(int id) {
    if (!valid(id))
        return 0;
    // The window must leave the screen while its layer is still known; clearing the state then
    // frees the id for create.
    hide(id);
    windows_[id] = WindowState{};
    return 1;
}

int Windows::bringToFront(int id) {
    if (!valid(id))
        return 0;
    Layer* layer = windows_[id].layer;
    if (!layer)
        return 1;
    const std::size_t at = indexOf(layer);
    // Windows come before pop-ups in the stack, so the topmost window sits just below the first
    // pop-up.
    const std::size_t top = firstPopupIndex() - 1;
    if (at == top)
        return 1;
    auto images = peel(at);
    // The window's own pixels go up to the top of the windows, the others keep their order.
    std::rotate(stack_.begin() + static_cast<std::ptrdiff_t>(at),
                stack_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                stack_.begin() + static_cast<std::ptrdiff_t>(top) + 1);
    // The images count from `at`, so the same turn is made at shifted positions. With windows A,
    // B, C and a pop-up, raising A gives B, C, A, pop-up in both lists.
    std::rotate(images.begin(), images.begin() + 1,
                images.begin() + static_cast<std::ptrdiff_t>(top - at) + 1);
    restack(at, images);
    return 1;
}

int Windows::move(int id, int x, int y) {
    if (!valid(id))
        return 0;
    WindowState& w = windows_[id];
    const Rect moved =
        keptOnDesktop(rectSet(x, y, x + w.frame.width() - 1, y + w.frame.height() - 1));
    // A hidden window only notes its new place, as there are no pixels to shift.
    if (!w.layer) {
        w.frame = moved;
        return 1;
    }
    if (moved == w.frame)
        return 1;
    const std::size_t at = indexOf(w.layer);
    auto images = peel(at);
    w.frame = moved;
    w.layer->area = moved;
    // The saved pixels go back at the new place and nothing is repainted. The size cannot change
    // here, because create, show and resize have already cut the frame to the desktop.
    images.front().area = moved;
    restack(at, images);
    return 1;
}

int Windows::resize(int id, int width, int height) {
    if (!valid(id))
        return 0;
    WindowState& w = windows_[id];
    // Growth past the edge pushes the window back: on a desktop from 0 to 639, one at 500 made 300
    // wide moves to 340.
    const Rect sized =
        keptOnDesktop(rectSet(w.frame.left, w.frame.top, w.frame.left + std::max(width, 1) - 1,
                              w.frame.top + std::max(height, 1) - 1));
    if (!w.layer) {
        w.frame = sized;
        layoutContent(w);
        return 1;
    }
    const std::size_t at = indexOf(w.layer);
    auto images = peel(at);
    w.frame = sized;
    w.layer->area = sized;
    layoutContent(w);
    // The old pixels no longer fit, so the image is thrown away and restack paints the window in
    // its styles. Whatever the program had drawn in it must be drawn again.
    images.front() = PixelBlock{};
    restack(at, images);
    return 1;
}

int Windows::setMinimumSize(int id, int width, int height) {
    if (!valid(id))
        return 0;
    // These limits bind resizeInteractively; resize itself does not look at them.
    windows_[id].minWidth = width;
    windows_[id].minHeight = height;
    return 1;
}

int Windows::drag(int id, std::optional<Point> grabbedAt) {
    if (!valid(id) || !windows_[id].layer)
        return 0;
    // The window dragged comes to the front, so that it cannot be put away under another.
    bringToFront(id);
    const Rect start = windows_[id].frame;
    // Each step is reckoned from the start, not from the step before, so a window held up at the
    // desktop's edge falls into step again when the pointer returns. Started at 100 and grabbed at
    // 120, it lies at 130 with the pointer at 150.
    const Point from = grabbedAt.value_or(toolkit_.pointer());
    for (;;) {
        while (auto event = toolkit_.remove()) {
            if (event->isMouse(EVENT_RELEASE)) {
                // The release counts at its own position, as the pointer may have moved on since.
                // The answer is 1 only if the window ends up somewhere else.
                move(id, start.left + event->x - from.x, start.top + event->y - from.y);
                return windows_[id].frame == start ? 0 : 1;
            }
            // Esc puts the window back, and so does a request to end the program.
            if ((event->isKey() && event->scanCode() == scan::ESC) ||
                event->eventClass == EVENT_QUIT) {
                move(id, start.left, start.top);
                return 0;
            }
        }
        const Point p = toolkit_.pointer();
        move(id, start.left + p.x - from.x, start.top + p.y - from.y);
        trackingPass(toolkit_);
    }
}

int Windows::resizeInteractively(int id) {
    if (!valid(id) || !windows_[id].layer)
        return 0;
    WindowState& w = windows_[id];
    const Rect start = w.frame;
    const Point from = toolkit_.pointer();
    Painter& painter = toolkit_.painter();
    // The top-left corner stays fixed and the far edges follow the pointer's offset: a right edge
    // at 299, grabbed at 297, goes to 319 with the pointer at 317. The lower limit is the window's
    // minimum or 8 pixels, whichever is more.
    auto outlineFor = [&](Point p) {
        const int right =
            std::clamp<int>(start.right + p.x - from.x, start.left + std::max(w.minWidth, 8) - 1,
                            screenContent_.right);
        const int bottom =
            std::clamp<int>(start.bottom + p.y - from.y, start.top + std::max(w.minHeight, 8) - 1,
                            screenContent_.bottom);
        return rectSet(start.left, start.top, right, bottom);
    };
    // The outline is drawn in exclusive-or, so drawing it again takes it away.
    auto drawOutline = [&](const Rect& r) {
        StateGuard guard(painter);
        painter.setPort(painter.screenPort());
        painter.setRasterOp(RasterOp::XOR);
        painter.setDash(DashStyle::SOLID);
        painter.setPenColour(15);
        painter.frameRect(r);
        Rect inner = r;
        rectInset(inner, 1, 1);
        painter.frameRect(inner);
    };
    // From here to the end of the loop exactly one outline is on the screen, and `outline` holds
    // it. Each change must therefore draw the old one away before the variable is overwritten.
    Rect outline = outlineFor(from);
    drawOutline(outline);
    bool cancelled = false;
    for (bool done = false; !done;) {
        while (auto event = toolkit_.remove()) {
            if (event->isMouse(EVENT_RELEASE) ||
                (event->isKey() && event->scanCode() == scan::ESC) ||
                event->eventClass == EVENT_QUIT) {
                cancelled = !event->isMouse(EVENT_RELEASE);
                if (!cancelled) {
                    drawOutline(outline);
                    outline = outlineFor(Point{clampCoord(event->x), clampCoord(event->y)});
                    drawOutline(outline);
                }
                done = true;
                break;
            }
        }
        if (done)
            break;
        const Rect next = outlineFor(toolkit_.pointer());
        // An unchanged outline is left standing, which spares a needless erase and redraw on every
        // pass.
        if (!(next == outline)) {
            drawOutline(outline);
            outline = next;
            drawOutline(outline);
        }
        trackingPass(toolkit_);
    }
    // The outline has to go before resize, whose peeling would otherwise save its pixels as part
    // of the windows.
    drawOutline(outline);
    if (cancelled || outline == start)
        return 0;
    resize(id, outline.width(), outline.height());
    return 1;
}

const Rect* Windows::frame(int id) const {
    if (id == SCREEN_WINDOW)
        return &screenFrame_;
    // The pointer leads to the window's live state, so later moves and resizes show through it. An
    // unknown id gives null.
    return valid(id) ? &windows_[id].frame : nullptr;
}

const Rect* Windows::content(int id) const {
    if (id == SCREEN_WINDOW)
        return &screenContent_;
    return valid(id) ? &windows_[id].content : nullptr;
}

int Windows::setContentTop(int id, int top) {
    if (!valid(id))
        return 0;
    windows_[id].content.top = clampCoord(top);
    return 1;
}

const Rect* Windows::windowRect(int id, int number) {
    if (number == WINDOW_FRAME_RECT)
        return frame(id);
    if (number == WINDOW_CONTENT_RECT)
        return content(id);
    if (number == WINDOW_MENU_BAR_RECT && id == SCREEN_WINDOW)
        return &menuBarRect_;
    return nullptr;
}

int Windows::borderWidth(int id) const {
    return valid(id) ? windows_[id].border : 0;
}

int Windows::setBorderWidth(int id, int width) {
    if (!valid(id))
        return 0;
    // The width only insets the content, while the visible edge comes from the frame style.
    // Nothing is drawn by this call.
    windows_[id].border = std::max(width, 0);
    layoutContent(windows_[id]);
    return 1;
}

int Windows::clientStyle(int id) const {
    return valid(id) ? windows_[id].clientStyle : 0;
}
int Windows::frameStyle(int id) const {
    return valid(id) ? windows_[id].frameStyle : 0;
}
std::string Windows::title(int id) const {
    return valid(id) ? windows_[id].title : "";
}
bool Windows::exists(int id) const {
    return valid(id);
}
bool Windows::shown(int id) const {
    return valid(id) && windows_[id].layer != nullptr;
}

int Windows::windowAt(int x, int y) const {
    // The search runs from the top down, so the front window wins where several overlap. Pop-ups
    // are passed over: a point on one answers the window beneath it.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if ((*it)->id != 0 && rectContains((*it)->area, x, y))
            return (*it)->id;
    return 0;
}

int Windows::frontWindow() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if ((*it)->id != 0)
            return (*it)->id;
    return 0;
}

bool Windows::covered(int id) const {
    if (!shown(id))
        return false;
    // Only windows count as cover here; a pop-up lying over the window does not.
    for (std::size_t i = indexOf(windows_[id].layer) + 1; i < stack_.size(); ++i)
        if (stack_[i]->id != 0 && rectsMeet(stack_[i]->area, windows_[id].frame))
            return true;
    return false;
}

std::uint16_t Windows::windowsAbove(int id) const {
    if (!shown(id))
        return 0;
    std::uint16_t bits = 0;
    for (std::size_t i = indexOf(windows_[id].layer) + 1; i < stack_.size(); ++i)
        if (stack_[i]->id != 0)
            bits |= static_cast<std::uint16_t>(1u << (stack_[i]->id - 1));
    return bits;
}

int Windows::select(int id, bool activate) {
    Painter& painter = toolkit_.painter();
    if (id == SCREEN_WINDOW) {
        painter.setPort(painter.screenPort());
    } else if (valid(id)) {
        const Rect& f = windows_[id].frame;
        // Origin and limits are taken from the frame as it is at this moment, and drawing then
        // counts from the window's top-left corner. A hidden window may be selected too;
        // hiddenParts then keeps its drawing off the screen.
        painter.setPort(Port{id, Point{f.left, f.top}, f});
    } else {
        return 0;
    }
    if (activate)
        active_ = id;
    return 1;
}

std::vector<Rect> Windows::popups() const {
    std::vector<Rect> out;
    for (const Layer* layer : stack_)
        if (layer->id == 0)
            out.push_back(layer->area);
    return out;
}

bool Windows::meetsPopup(const Rect& screenRect) const {
    return std::any_of(stack_.begin(), stack_.end(), [&](const Layer* layer) {
        return layer->id == 0 && rectsMeet(layer->area, screenRect);
    });
}

// ---- the stack ----

// What a window's drawing must leave alone: the layers above it that meet its frame, and the
// whole screen while it is not shown. While the stack is put back on the screen the layers
// above are off it, and a window painted anew is painted whole.
void Windows::hiddenParts(int id, std::vector<Rect>& out) const {
    if (restacking_ || id < 1 || id > MAX_WINDOW_ID)
        return;
    const WindowState& w = windows_[id];
    if (!w.layer) {
        out.push_back(screenFrame_);
        return;
    }
    // Pop-ups count here, unlike in covered, since drawing must not run over them either.
    for (std::size_t i = indexOf(w.layer) + 1; i < stack_.size(); ++i)
        if (rectsMeet(stack_[i]->area, w.frame))
            out.push_back(stack_[i]->area);
}

std::size_t Windows::indexOf(const Layer* layer) const {
    // A layer that is not in the stack gives stack_.size(), which removePopup relies on.
    return static_cast<std::size_t>(std::find(stack_.begin(), stack_.end(), layer) -
                                    stack_.begin());
}

std::size_t Windows::firstPopupIndex() const {
    std::size_t i = 0;
    while (i < stack_.size() && stack_[i]->id != 0)
        ++i;
    return i;
}

std::vector<PixelBlock> Windows::peel(std::size_t from) {
    std::vector<PixelBlock> images(stack_.size() - from);
    // The order must be top to bottom: a layer's pixels are whole only once those above are gone.
    // With five layers and `from` 2 it visits 4, 3 and 2, and images[0] belongs to layer 2.
    for (std::size_t i = stack_.size(); i-- > from;) {
        Layer* layer = stack_[i];
        images[i - from] = capture(toolkit_.screen(), layer->area);
        put(toolkit_.screen(), layer->under, layer->under.area.left, layer->under.area.top);
    }
    return images;
}

void Windows::restack(std::size_t from, std::vector<PixelBlock>& images) {
    // Every change of the stack ends here: what each window's drawing must leave alone is
    // asked for again, also while the layers go back on (when nothing is left alone).
    restacking_ = true;
    toolkit_.painter().hiddenPartsChanged();
    for (std::size_t i = from; i < stack_.size(); ++i) {
        Layer* layer = stack_[i];
        // The background is read afresh, because the layers below may have changed, and before the
        // layer's own pixels go on, or it would save itself.
        layer->under = capture(toolkit_.screen(), layer->area);
        PixelBlock& image = images[i - from];
        if (image.pixels.empty())
            paintWindow(layer->id);
        else
            put(toolkit_.screen(), image, layer->area.left, layer->area.top);
    }
    restacking_ = false;
    toolkit_.painter().hiddenPartsChanged();
}

// A window freshly on the screen: its frame in the frame style with that style's border, its
// content in the client style.
void Windows::paintWindow(int id) {
    if (!valid(id))
        return;
    const WindowState& w = windows_[id];
    Painter& painter = toolkit_.painter();
    StateGuard guard(painter);
    painter.setPort(Port{id, Point{w.frame.left, w.frame.top}, w.frame});
    const Rect whole = rectSet(0, 0, w.frame.width() - 1, w.frame.height() - 1);
    // The three fills overlap, so they go from the back forwards: the whole frame, its border,
    // then the content on top.
    fillStyleArea(painter, toolkit_.styles(), whole, w.frameStyle);
    drawStyleBorder(painter, toolkit_.styles(), whole, w.frameStyle);
    fillStyleArea(painter, toolkit_.styles(), w.content, w.clientStyle);
}

void Windows::pushPopup(Layer* layer) {
    stack_.push_back(layer);
    toolkit_.painter().hiddenPartsChanged();
    // The background is saved before anything is painted; drawing the pop-up is left to whoever
    // made it.
    layer->under = capture(toolkit_.screen(), layer->area);
}

void Windows::insertUnderPopups(Layer* layer, const std::function<void()>& paint) {
    const std::size_t at = firstPopupIndex();
    auto images = peel(at);
    stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(at), layer);
    // The pop-ups above are off the screen now, so the new one saves only what truly lies under it
    // and `paint` can draw it whole.
    layer->under = capture(toolkit_.screen(), layer->area);
    toolkit_.painter().hiddenPartsChanged();
    paint();
    // The images hold no entry for the new layer, which is already painted, so restacking begins
    // one above it.
    restack(at + 1, images);
}

void Windows::removePopup(Layer* layer) {
    const std::size_t at = indexOf(layer);
    if (at == stack_.size())
        return;
    // Pop-ups need not close in the order they opened: those above this one are lifted and put
    // back.
    auto images = peel(at);
    images.erase(images.begin());
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(at));
    restack(at, images);
}

Popup::Popup(Windows& windows, const Rect& screenRect)
    : windows_(windows), layer_(std::make_unique<Windows::Layer>()) {
    // The area is cut to the screen, so it can be smaller than the rectangle asked for.
    rectIntersect(screenRect, windows.toolkit().screen().bounds(), layer_->area);
    windows_.pushPopup(layer_.get());
}

Popup::Popup(Windows& windows, const Rect& screenRect, const std::function<void()>& paint)
    : windows_(windows), layer_(std::make_unique<Windows::Layer>()) {
    rectIntersect(screenRect, windows.toolkit().screen().bounds(), layer_->area);
    windows_.insertUnderPopups(layer_.get(), paint);
}

Popup::~Popup() {
    // The body runs before layer_ is destroyed, so the stack lets go of the layer before it is
    // freed. The Windows object must therefore outlive its pop-ups.
    windows_.removePopup(layer_.get());
}

const Rect& Popup::area() const {
    return layer_->area;
}

} // namespace zt
