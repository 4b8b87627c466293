/*
 * Tracks which part of each window is stale and supplies the device contexts to redraw it.
 * Invalidation runs from a window down to the children under the area, and an immediate update
 * sends WM_PAINT in the same parent-first order. Beginning a paint takes over and clears the
 * update rectangle, then clips a context to it. Contexts draw on the root window's surface, so
 * their origins and clips are in root coordinates, while update rectangles are in client
 * coordinates. Sending a message can destroy windows, so handles are kept across a send and looked
 * up again.
 */
#include "painter.h"

#include "activation.h"
#include "compositor_region.h"
#include "gdi/bitmap.h"
#include "gdi/canvas.h"
#include "gdi/gdi.h"
#include "message_router.h"
#include "window.h"
#include "window_class.h"
#include "window_manager.h"

#include <algorithm>
#include <memory>

namespace ce {

namespace {

RECT offset(RECT r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Edges that coincide count as covered.
bool covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

} // namespace

Painter::Painter(WindowManager& windows) : windows_(windows) {}

HBRUSH Painter::brushOf(HBRUSH classBrush)
{
    // A class brush may be a system colour index plus one, as Win32 allows.
    uintptr_t value = reinterpret_cast<uintptr_t>(classBrush);
    // Values from 1 up to the last index plus one are colours: 6 gives system colour 5. Null is
    // kept as null, which eraseBackground takes to mean that there is nothing to fill with.
    if (value != 0 && value <= COLOR_STATICTEXT + 1)
        return GetSysColorBrush(static_cast<int>(value - 1));
    return classBrush;
}

void Painter::invalidate(Window& window, const RECT* clientPart, bool erase)
{
    RECT client = window.clientRect();
    // Clipping to the client area also ends the recursion: a part that misses the window comes out
    // empty and goes no further.
    RECT part = clientPart ? intersect(*clientPart, client) : client;
    if (part.right <= part.left || part.bottom <= part.top)
        return;
    window.invalidate(part, erase);
    // Device contexts clip to rectangles only, so a parent cannot leave its children out
    // (WS_CLIPCHILDREN): the children under the area repaint after it instead.
    for (Window* child : window.children()) {
        // A child's rectangle is in its parent's client coordinates, the same space as the part.
        const RECT& r = child->rect();
        RECT inChild = intersect(part, r);
        if (inChild.right <= inChild.left || inChild.bottom <= inChild.top)
            continue;
        // Any overlap marks the whole frame for redrawing, as the update rectangle covers only the
        // client area and cannot record frame damage.
        if (child->frame().top != 0)
            child->setFrameDirty(true);
        // Moves the part into the child's client coordinates. With the child at left 10 and a
        // frame 1 wide, a part starting at 30 starts at 19. Where it covers the frame it goes
        // negative, and the recursive call clips that away.
        inChild = offset(inChild, -(r.left + child->frame().left), -(r.top + child->frame().top));
        invalidate(*child, &inChild, erase);
    }
}

void Painter::invalidateParentArea(Window& child, const RECT& oldRectInParent)
{
    // The old rectangle is already in the parent's client coordinates. A top-level window has no
    // parent, so nothing happens for it.
    if (Window* parent = child.parent()) {
        invalidate(*parent, &oldRectInParent, true);
    }
}

void Painter::validate(Window& window, const RECT* clientPart)
{
    // The update area is one rectangle: validating a part that covers it clears it.
    if (clientPart == nullptr || covers(*clientPart, window.updateRect()))
        window.validate();
}

// Sends WM_PAINT straight to the window, without the queue, and then goes through its children. A
// window that is not really visible is skipped with its whole subtree and keeps its update
// rectangle.
void Painter::update(Window& window)
{
    if (!window.reallyVisible())
        return;
    HWND handle = window.handle();
    if (window.hasUpdate() || window.frameDirty()) {
        RECT before = window.updateRect();
        windows_.router().send(window, WM_PAINT, 0, 0);
        Window* still = windows_.find(handle);
        if (still == nullptr)
            return;
        const RECT& now = still->updateRect();
        // An unchanged rectangle means the procedure did not validate the window. It is cleared
        // here, or the window would stay pending however often it was painted. A changed rectangle
        // is left alone, since it holds new damage.
        if (now.left == before.left && now.top == before.top && now.right == before.right &&
            now.bottom == before.bottom) {
            still->validate();
            still->setFrameDirty(false);
        }
    }
    Window* w = windows_.find(handle);
    if (w == nullptr)
        return;
    // Painting one child may create or destroy others, so the handles are copied first and each is
    // looked up just before its turn.
    std::vector<HWND> children;
    for (Window* child : w->children())
        children.push_back(child->handle());
    for (HWND h : children) {
        if (Window* child = windows_.find(h))
            update(*child);
    }
}

RECT Painter::visibleClipInRoot(const Window& window, const RECT& partInRoot) const
{
    RECT clip = partInRoot;
    // The walk starts at the parent because callers pass a part that already lies within the
    // window. For a top-level window the part comes back unchanged.
    for (const Window* a = window.parent(); a != nullptr; a = a->parent()) {
        POINT o = a->clientOriginInRoot();
        clip = intersect(clip, offset(a->clientRect(), o.x, o.y));
    }
    return clip;
}

HDC Painter::makeDC(Window& window, POINT originInRoot, const RECT& clipInRoot)
{
    Window& root = window.root();
    // The surface is created at the first context asked for, if the root window has none yet.
    if (!root.surface())
        resizeSurface(root);
    return windows_.gdi().createWindowDC(root.surface(), originInRoot, clipInRoot);
}

// Repaints the frame if needed, takes over the update rectangle, opens a context clipped to it and
// has the background erased. The result is null if the window is destroyed while its frame is
// painted.
HDC Painter::beginPaint(Window& window, PAINTSTRUCT& paint)
{
    HWND handle = window.handle();
    if (window.frameDirty()) {
        // Cleared before the send, so a frame marked dirty during WM_NCPAINT stays marked. The
        // parameter 1 asks for the entire frame.
        window.setFrameDirty(false);
        windows_.router().send(window, WM_NCPAINT, 1, 0);
    }
    Window* w = windows_.find(handle);
    if (w == nullptr)
        return nullptr;
    // The rectangle and the erase flag are read before validate() clears the update. Validating
    // before the erase message is sent means that anything invalidated by its handler stays
    // pending for the next paint.
    RECT update = w->updateRect();
    bool erase = w->erasePending();
    w->validate();
    POINT origin = w->clientOriginInRoot();
    RECT clip = visibleClipInRoot(*w, offset(update, origin.x, origin.y));
    HDC dc = makeDC(*w, origin, clip);
    paint = PAINTSTRUCT{};
    paint.hdc = dc;
    paint.rcPaint = update;
    // A handler that returns 0 has not erased, and fErase then tells the program to do it itself.
    if (erase && dc != nullptr)
        paint.fErase =
            windows_.router().send(*w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

void Painter::endPaint(const PAINTSTRUCT& paint)
{
    if (paint.hdc != nullptr)
        windows_.gdi().releaseDC(paint.hdc);
}

HDC Painter::clientDC(Window& window)
{
    POINT origin = window.clientOriginInRoot();
    RECT clip = visibleClipInRoot(window, offset(window.clientRect(), origin.x, origin.y));
    return makeDC(window, origin, clip);
}

HDC Painter::windowDC(Window& window)
{
    // The origin is the outer corner, so (0, 0) is on the frame and not in the client area.
    RECT r = window.rectInRoot();
    return makeDC(window, POINT{r.left, r.top}, visibleClipInRoot(window, r));
}

bool Painter::eraseBackground(Window& window, HDC dc)
{
    HBRUSH brush = brushOf(window.windowClass().background());
    if (brush == nullptr)
        return false;
    // Windows CE windows always have WS_CLIPCHILDREN: the background is not painted under
    // the visible children, which paint their own. Beyond the list's bound the whole client
    // area is filled, which the children then paint over.
    RectangleList uncovered(window.clientRect());
    for (const Window* child : window.children()) {
        if (child->visibleFlag() && !uncovered.subtract(child->rect())) {
            uncovered = RectangleList(window.clientRect());
            break;
        }
    }
    // The pieces do not include the visible children's whole rectangles, frames included, unless
    // the fallback above was taken.
    for (const RECT& part : uncovered.rectangles())
        FillRect(dc, &part, brush);
    return true;
}

void Painter::drawFrame(Window& window)
{
    const RECT& frame = window.frame();
    // A window without a border or caption has no frame to draw.
    if (frame.left == 0 && frame.top == 0)
        return;
    HDC dc = windowDC(window);
    if (dc == nullptr)
        return;
    int w = window.width();
    int h = window.height();
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // One-pixel strips along each side: for a 100 by 50 window the bottom one spans y 49 to 50.
    RECT edges[] = {{0, 0, w, 1}, {0, h - 1, w, h}, {0, 0, 1, h}, {w - 1, 0, w, h}};
    for (const RECT& edge : edges)
        FillRect(dc, &edge, black);
    // A frame thicker than one pixel at the top has a caption, which fills the rows below the
    // border line.
    if (frame.top > 1) {
        bool active = windows_.activation().foreground() == &window;
        RECT caption{1, 1, w - 1, frame.top};
        FillRect(dc, &caption,
                 GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        LOGFONTW lf{};
        // A negative height asks for a character height rather than a cell height. A top frame of
        // 19 gives -9, half of the caption's 18 rows.
        lf.lfHeight = -(frame.top - 1) / 2;
        lf.lfWeight = FW_BOLD;
        const char16_t face[] = u"Tahoma";
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        RECT text{caption.left + 4, caption.top, caption.right - 4, caption.bottom};
        const std::u16string& title = window.title();
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(title.c_str()), static_cast<int>(title.size()),
                  &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The font must be out of the context before it is deleted.
        if (font) {
            SelectObject(dc, oldFont);
            DeleteObject(font);
        }
    }
    windows_.gdi().releaseDC(dc);
}

void Painter::resizeSurface(Window& topLevel)
{
    // Drawing outside the surface is clipped, so a window far larger than any screen (a bad
    // size) costs no more than this.
    constexpr int kMaxSurfaceSide = 2048;
    // A negative size becomes 0 and 3000 becomes 2048. The colour depth is taken from the device
    // profile only when the surface is first made.
    int w = std::clamp(topLevel.width(), 0, kMaxSurfaceSide);
    int h = std::clamp(topLevel.height(), 0, kMaxSurfaceSide);
    if (const std::shared_ptr<Bitmap>& surface = topLevel.surface())
        surface->resize(w, h);
    else
        topLevel.setSurface(std::make_shared<Bitmap>(w, h, windows_.profile().bitsPerPixel));
}

} // namespace ce
