/*
 * Changes a window's position, size, z-order and visibility, and sends the messages that go with
 * it. setWindowPos() is the core: it asks the window through WM_WINDOWPOSCHANGING, works out what
 * really changes, applies it, repaints, activates and then reports with WM_WINDOWPOSCHANGED.
 * Showing, minimising and raising are built on it with different flags. Z-order has two forms, the
 * parent's children list for a child and the WindowStack for a top-level window. Since messages
 * may destroy the window, it is looked up again by handle after them.
 */
#include "window_positioner.h"

#include "activation.h"
#include "message_router.h"
#include "painter.h"
#include "shell_position_flags.h"
#include "window.h"
#include "window_class.h"
#include "window_lifecycle.h"
#include "window_manager.h"
#include "window_stack.h"

#include <algorithm>

namespace ce {

WindowPositioner::WindowPositioner(WindowManager& windows) : windows_(windows) {}

// Translates the insertAfter value into a move and sets `after` only for a real window handle.
// None means a valid request that changes nothing, Invalid an unknown handle. HWND_TOP is the null
// handle, so callers passing nullptr without SWP_NOZORDER ask for the top.
WindowPositioner::ZMove WindowPositioner::zMoveFor(const Window& window, HWND insertAfter,
                                                   Window*& after) const
{
    after = nullptr;
    if (insertAfter == HWND_TOP)
        return ZMove::Top;
    if (insertAfter == HWND_BOTTOM)
        return ZMove::Bottom;
    // Topmost is a matter of the top-level stack, so for a child the request means the top among
    // its siblings.
    if (insertAfter == HWND_TOPMOST)
        return window.parent() ? ZMove::Top : ZMove::Topmost;
    if (insertAfter == HWND_NOTOPMOST) {
        if (window.parent() != nullptr || !window.topmost())
            return ZMove::None;
        return ZMove::NotTopmost;
    }
    after = windows_.find(insertAfter);
    if (after == nullptr)
        return ZMove::Invalid;
    // A window cannot follow itself, nor one with a different parent, as the two share no order.
    if (after == &window || after->parent() != window.parent())
        return ZMove::None;
    return ZMove::After;
}

// Needs a window with a parent; the front of the list is the top. With children A, B, C and A
// moved after B, removing A leaves B, C, B is at index 0, so A goes in at 1: B, A, C.
std::vector<Window*> WindowPositioner::siblingOrderAfter(Window& window, ZMove move,
                                                         Window* after) const
{
    std::vector<Window*> order = window.parent()->children();
    order.erase(std::remove(order.begin(), order.end(), &window), order.end());
    size_t at = 0;
    if (move == ZMove::Bottom)
        at = order.size();
    else if (move == ZMove::After)
        at = static_cast<size_t>(std::find(order.begin(), order.end(), after) - order.begin()) + 1;
    // If `after` is not found, the index is one past the size; the minimum brings it back to the
    // end.
    order.insert(order.begin() + static_cast<long>(std::min(at, order.size())), &window);
    return order;
}

// Works out the result without applying it, so that setWindowPos() can skip moves that alter
// nothing and report SWP_NOZORDER.
bool WindowPositioner::zChanges(Window& window, ZMove move, Window* after) const
{
    if (move == ZMove::None || move == ZMove::Invalid)
        return false;
    if (window.parent() != nullptr)
        return siblingOrderAfter(window, move, after) != window.parent()->children();
    const WindowStack& stack = windows_.stack();
    int place = WindowStack::Top;
    switch (move) {
    case ZMove::Topmost: place = WindowStack::Topmost; break;
    case ZMove::NotTopmost: place = WindowStack::NotTopmost; break;
    case ZMove::Bottom: place = WindowStack::Bottom; break;
    case ZMove::After: place = WindowStack::After; break;
    default: break;
    }
    // Order alone is not enough: a lone window made topmost keeps its place in the list but
    // changes band. Behind another window it takes that window's band, at the bottom it loses
    // topmost, and a plain move to the top keeps what it had.
    bool wasTopmost = window.topmost();
    std::vector<Window*> order = stack.orderAfterMove(window, place, after);
    bool becomesTopmost = wasTopmost;
    if (move == ZMove::Topmost)
        becomesTopmost = true;
    else if (move == ZMove::NotTopmost || move == ZMove::Bottom)
        becomesTopmost = false;
    else if (move == ZMove::After)
        becomesTopmost = after->topmost();
    return order != stack.frontToBack() || becomesTopmost != wasTopmost;
}

void WindowPositioner::applyZ(Window& window, ZMove move, Window* after)
{
    // Uses the same function as zChanges(), so the order foretold for a child is the order it
    // gets.
    if (window.parent() != nullptr) {
        window.parent()->children() = siblingOrderAfter(window, move, after);
        return;
    }
    WindowStack& stack = windows_.stack();
    switch (move) {
    case ZMove::Top: stack.moveToTopOfBand(window); break;
    case ZMove::Topmost: stack.makeTopmost(window); break;
    case ZMove::NotTopmost: stack.makeNotTopmost(window); break;
    case ZMove::Bottom: stack.moveToBottom(window); break;
    case ZMove::After: stack.moveAfter(window, *after); break;
    default: break;
    }
}

void WindowPositioner::invalidateAfterChange(Window& window, const RECT& oldRect, bool moved,
                                             bool sized, bool shown, bool hidden)
{
    Painter& painter = windows_.painter();
    // The surface must fit the new size before anything is painted on it. Only top-level windows
    // have one.
    if (sized && window.parent() == nullptr)
        painter.resizeSurface(window);
    // A child has no surface of its own, so the area it used to cover must be repainted by the
    // parent.
    if (window.parent() != nullptr && (moved || sized || hidden))
        painter.invalidateParentArea(window, oldRect);
    if (shown || (window.parent() != nullptr && moved)) {
        painter.invalidate(window, nullptr, true);
        window.setFrameDirty(window.frame().top != 0);
    } else if (sized) {
        UINT classStyle = window.windowClass().style();
        RECT client = window.clientRect();
        int oldWidth = oldRect.right - oldRect.left;
        int oldHeight = oldRect.bottom - oldRect.top;
        // CS_HREDRAW and CS_VREDRAW ask for a full repaint only when the matching dimension
        // changed; a taller window with just CS_HREDRAW gets the strips.
        bool redrawAll = ((classStyle & CS_HREDRAW) && oldWidth != window.width()) ||
                         ((classStyle & CS_VREDRAW) && oldHeight != window.height());
        if (redrawAll) {
            painter.invalidate(window, nullptr, true);
        } else {
            // Only the newly exposed strips.
            RECT right{oldWidth - window.frame().left - window.frame().right, 0, client.right,
                       client.bottom};
            // The strips are in client coordinates, so the frame insets are taken off the old
            // size. A frameless window growing from 100x80 to 120x80 gets a right strip from 100
            // to 120, while the bottom strip runs from 80 to 80 and is empty.
            RECT bottom{0, oldHeight - window.frame().top - window.frame().bottom, client.right,
                        client.bottom};
            painter.invalidate(window, &right, true);
            painter.invalidate(window, &bottom, true);
        }
        window.setFrameDirty(window.frame().top != 0);
    }
}

// Returns false for an unknown insertAfter handle or when the window is destroyed during
// WM_WINDOWPOSCHANGING. A window destroyed later, during activation, still gives true because the
// change had been made.
bool WindowPositioner::setWindowPos(Window& window, HWND insertAfter, int x, int y, int cx, int cy,
                                    UINT flags, UINT changedFlags)
{
    HWND handle = window.handle();
    // Showing a visible window or hiding a hidden one is dropped here, so neither message
    // announces it.
    if (window.visibleFlag())
        flags &= ~UINT(SWP_SHOWWINDOW);
    else
        flags &= ~UINT(SWP_HIDEWINDOW);
    Window* after = nullptr;
    // Checked before any message goes out, so a bad handle has no side effects.
    if (!(flags & SWP_NOZORDER) && zMoveFor(window, insertAfter, after) == ZMove::Invalid) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }

    // WM_WINDOWPOSCHANGING carries the caller's values as given, even those SWP_NOMOVE or
    // SWP_NOSIZE says to ignore.
    WINDOWPOS wp{handle, insertAfter, x, y, cx, cy, flags};
    MessageRouter& router = windows_.router();
    router.send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (windows_.find(handle) == nullptr)
        return false;

    // The procedure received a pointer to wp and may have changed it, so from here on its values
    // count, not the parameters.
    flags = wp.flags;
    RECT oldRect = window.rect();
    RECT newRect = oldRect;
    // Moving keeps the size, and the sizing below starts from the new corner. A 100x50 window at
    // 10,10 sent to 20,30 with size 40x20 becomes {20,30,120,80} first and {20,30,60,50} after.
    if (!(flags & SWP_NOMOVE)) {
        newRect.left = wp.x;
        newRect.top = wp.y;
        newRect.right = wp.x + window.width();
        newRect.bottom = wp.y + window.height();
    }
    if (!(flags & SWP_NOSIZE)) {
        newRect.right = newRect.left + std::max(0, wp.cx);
        newRect.bottom = newRect.top + std::max(0, wp.cy);
    }
    ZMove move = ZMove::None;
    if (!(flags & SWP_NOZORDER)) {
        // Resolved again because the procedure may have named another window or destroyed the
        // earlier one. A handle that is invalid now only cancels the z-order part.
        move = zMoveFor(window, wp.hwndInsertAfter, after);
        if (move == ZMove::Invalid)
            move = ZMove::None;
    }
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != window.width() ||
                 (newRect.bottom - newRect.top) != window.height();
    bool zChanged = zChanges(window, move, after);
    bool show = (flags & SWP_SHOWWINDOW) && !window.visibleFlag();
    bool hide = (flags & SWP_HIDEWINDOW) && window.visibleFlag();
    bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
    // Like the flags above, this must be computed before the rectangle and style are changed
    // below.
    bool hiddenThroughout = !window.visibleFlag() && !show;
    // Nothing to do means no WM_WINDOWPOSCHANGED and no activation either. A non-zero changedFlags
    // forces the message, so a window already at the back still hears that it was minimised.
    if (!moved && !sized && !zChanged && !show && !hide && !frameChanged && changedFlags == 0)
        return true;

    // Hiding the active window hands the activation on once it is hidden, as Win32 does;
    // that activation also takes the focus out of it.
    Activation& activation = windows_.activation();
    bool leaves = hide && window.parent() == nullptr && activation.foreground() == &window;
    window.setRect(newRect);
    if (zChanged)
        applyZ(window, move, after);
    if (show)
        window.setStyle(window.style() | WS_VISIBLE);
    if (hide) {
        window.setStyle(window.style() & ~DWORD(WS_VISIBLE));
        // When the window is about to hand on the activation, the focus is left for
        // activation.leave() to deal with.
        if (!leaves)
            activation.dropFocusFrom(window);
    }
    // The insets depend on the style, so a caller that changed border or caption bits passes
    // SWP_FRAMECHANGED to have them recomputed.
    if (frameChanged) {
        window.setFrame(windows_.lifecycle().frameFor(window.style()));
        window.setFrameDirty(window.frame().top != 0);
    }
    // SWP_NOREDRAW suppresses the invalidation, but a top-level surface must still follow the new
    // size.
    if (!(flags & SWP_NOREDRAW))
        invalidateAfterChange(window, oldRect, moved, sized, show || frameChanged, hide);
    else if (sized && window.parent() == nullptr)
        windows_.painter().resizeSurface(window);

    // Without SWP_NOACTIVATE the window is activated before WM_WINDOWPOSCHANGED, as Win32
    // does.
    if (!(flags & SWP_NOACTIVATE) && window.parent() == nullptr && !hide) {
        activation.activate(&window, WA_ACTIVE);
        if (windows_.find(handle) == nullptr)
            return true;
    }
    // The report carries the final geometry even where nothing moved, unlike WM_WINDOWPOSCHANGING.
    // A pure move, for example, arrives with SWP_NOSIZE and SWP_NOZORDER set and with the
    // unchanged size filled in.
    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.right - newRect.left;
    wp.cy = newRect.bottom - newRect.top;
    // WM_WINDOWPOSCHANGED says what did not change (so DefWindowProcW sends only the WM_MOVE
    // or WM_SIZE that applies), and that a hidden window was not drawn. The shell's marked
    // records (minimised to the back) keep their z-order request.
    wp.flags = flags | changedFlags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE) |
               (zChanged || changedFlags != 0 ? 0 : SWP_NOZORDER) |
               (hiddenThroughout ? SWP_NOREDRAW : 0);
    router.send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (Window* positioned = windows_.find(handle); positioned != nullptr && leaves)
        activation.leave(*positioned);
    return true;
}

// Returns whether the window was visible before the call, as ShowWindow does, not whether the
// command worked.
bool WindowPositioner::showWindow(Window& window, int command)
{
    bool wasVisible = window.visibleFlag();
    HWND handle = window.handle();
    MessageRouter& router = windows_.router();
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
    bool child = window.parent() != nullptr;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return false;
        // Sent while the window is still visible. Its handler may destroy the window, hence the
        // lookup before hiding it.
        router.send(window, WM_SHOWWINDOW, FALSE, 0);
        if (Window* w = windows_.find(handle))
            setWindowPos(*w, nullptr, 0, 0, 0, 0,
                         keep | SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    // Minimising only sends the window to the back; WS_VISIBLE stays as it was.
    case SW_MINIMIZE: minimizeToBack(window); return wasVisible;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        if (wasVisible)
            return true;
        router.send(window, WM_SHOWWINDOW, TRUE, 0);
        if (Window* w = windows_.find(handle))
            setWindowPos(*w, nullptr, 0, 0, 0, 0,
                         keep | SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    default: {
        // A child is shown in place, while a top-level window is also raised and, without
        // SWP_NOACTIVATE, activated by setWindowPos().
        UINT flags = keep | SWP_SHOWWINDOW | (child ? (SWP_NOZORDER | SWP_NOACTIVATE) : 0);
        if (wasVisible) {
            // For a visible top-level window SW_SHOW does nothing, whereas other commands that
            // land here, such as SW_RESTORE, activate it.
            if (command != SW_SHOW && !child)
                windows_.activation().activate(&window, WA_ACTIVE);
            return true;
        }
        router.send(window, WM_SHOWWINDOW, TRUE, 0);
        if (Window* w = windows_.find(handle))
            setWindowPos(*w, HWND_TOP, 0, 0, 0, 0, flags);
        return false;
    }
    }
}

void WindowPositioner::minimizeToBack(Window& window)
{
    if (window.parent() != nullptr) {
        setWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE,
                     kMinimizedToBackFlag);
        return;
    }
    Activation& activation = windows_.activation();
    Window* foreground = activation.foreground();
    // Determined before the move, whose messages may change the foreground. An active window owned
    // by this one, such as its dialog, counts as well.
    bool wasActive =
        foreground != nullptr && (foreground == &window || foreground->owner() == &window);
    HWND handle = window.handle();
    setWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE,
                 kMinimizedToBackFlag);
    Window* w = windows_.find(handle);
    if (w != nullptr && wasActive)
        activation.activate(activation.frontApplicationWindow(w), WA_ACTIVE);
}

void WindowPositioner::bringToFrontPushingOthers(Window& window, bool activate)
{
    // A child cannot be raised over other applications by itself, so its top-level window is
    // raised in its place.
    Window& top = window.root();
    HWND handle = top.handle();
    std::vector<HWND> pushed;
    // Must run before the raise, as only windows now in front of `top` get passed. With A, B, T, C
    // from the front and T raised, A and B are recorded and C is not. The other band and windows
    // owned by `top` are left out.
    for (Window* w : windows_.stack().frontToBack()) {
        if (w == &top)
            break;
        if (w->topmost() == top.topmost() && w->owner() != &top)
            pushed.push_back(w->handle());
    }
    setWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Window* raised = windows_.find(handle);
    if (raised != nullptr && activate)
        windows_.activation().activate(raised, WA_ACTIVE);
    // These windows get the message alone; their rectangles are reported unchanged and no
    // setWindowPos() runs for them. They are looked up by handle because the raise and activation
    // above ran window procedures.
    for (HWND h : pushed) {
        Window* w = windows_.find(h);
        if (w == nullptr)
            continue;
        WINDOWPOS wp{h,
                     HWND_TOP,
                     w->rect().left,
                     w->rect().top,
                     w->width(),
                     w->height(),
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | kPushedByTodayFlag};
        windows_.router().send(*w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    }
}

} // namespace ce
