/*
 * Keeps track of which window is foreground, which has the focus in each thread and which has the
 * capture, and sends the messages that go with a change. Activation hands over in order: raise,
 * deactivate the old window, activate the new one, move the focus, tell the observer. Focus and
 * activation call each other, since focusing a window can bring its top-level window forward. Each
 * message sent may run a window procedure that destroys windows or activates another one, so state
 * is stored before sending, and handles are looked up again afterwards instead of trusting
 * pointers. The stored pointers do not own their windows; forget() must clear them when a window
 * goes.
 */
#include "activation.h"

#include "kernel/kernel.h"
#include "message_router.h"
#include "window.h"
#include "window_manager.h"
#include "window_positioner.h"
#include "window_stack.h"

namespace ce {

namespace {

// A null window is inside nothing, so callers can pass an absent focus or capture directly.
bool insideOrSelf(const Window* w, const Window& ancestor)
{
    return w != nullptr && (w == &ancestor || w->isDescendantOf(ancestor));
}

} // namespace

Activation::Activation(WindowManager& windows) : windows_(windows) {}

Window* Activation::focusOf(DWORD threadId) const
{
    auto it = focus_.find(threadId);
    return it == focus_.end() ? nullptr : it->second;
}

Window* Activation::focus() const
{
    return foreground_ ? focusOf(foreground_->threadId()) : nullptr;
}

bool Activation::canActivate(const Window& window) const
{
    // An owned window has no parent and passes. The destroying() test also keeps leave() from
    // handing the foreground to an owner that is itself going away.
    return window.parent() == nullptr && window.enabled() &&
           !(window.exStyle() & WS_EX_NOACTIVATE) && !window.destroying();
}

bool Activation::canActivateAutomatically(const Window& window) const
{
    return canActivate(window) && window.visibleFlag();
}

bool Activation::isApplicationWindow(const Window& window) const
{
    return canActivateAutomatically(window) && !window.topmost() &&
           !(window.exStyle() & WS_EX_TOOLWINDOW);
}

Window* Activation::frontApplicationWindow(const Window* excluding) const
{
    for (Window* w : windows_.stack().frontToBack()) {
        // Windows owned directly by the excluded one are skipped too, so a dialog is not chosen in
        // place of its departing owner.
        if (excluding != nullptr && (w == excluding || w->owner() == excluding))
            continue;
        if (isApplicationWindow(*w))
            return w;
    }
    return nullptr;
}

// Looks below the leaving window first, then from the front. With A, B, C from front to back and B
// leaving, C is chosen if it is an application window, otherwise A if that is one.
Window* Activation::nextBelow(const Window& leaving) const
{
    const auto& order = windows_.stack().frontToBack();
    bool below = false;
    for (Window* w : order) {
        if (w == &leaving) {
            below = true;
            continue;
        }
        if (below && w->owner() != &leaving && isApplicationWindow(*w))
            return w;
    }
    return frontApplicationWindow(&leaving);
}

void Activation::activateFrontApplication()
{
    if (Window* w = frontApplicationWindow(nullptr))
        activate(w, WA_ACTIVE);
}

void Activation::leave(Window& window)
{
    // Roots are compared, so a window in another top-level tree leaves the foreground as it is.
    if (foreground_ == nullptr || &foreground_->root() != &window.root())
        return;
    Window* next = nullptr;
    Window* owner = window.owner();
    if (owner != nullptr && canActivateAutomatically(*owner))
        next = owner;
    else
        next = nextBelow(window);
    activate(next, WA_ACTIVE);
    // The activation can fail, for example when the chosen window is destroyed while being raised.
    // The leaving window must not stay foreground, so it is then deactivated with no successor.
    if (foreground_ == &window)
        activate(nullptr, WA_INACTIVE);
}

bool Activation::activate(Window* window, int how)
{
    // A child stands for its top-level window. Null goes on as a request to deactivate and skips
    // the canActivate() check.
    Window* target = window ? &window->root() : nullptr;
    if (target != nullptr && !canActivate(*target))
        return false;
    if (target == foreground_) {
        reportForeground(); // a foreground window may have gone without messages
        return true;
    }
    HWND targetHandle = target ? target->handle() : nullptr;
    // Raised to the top of its band first (no position messages when it is there already).
    if (target != nullptr && windows_.stack().orderAfterMove(*target, WindowStack::Top, nullptr) !=
                                 windows_.stack().frontToBack()) {
        // SWP_NOACTIVATE keeps the raise from starting an activation of its own inside this one.
        windows_.positioner().setWindowPos(*target, HWND_TOP, 0, 0, 0, 0,
                                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The position messages may have destroyed the target. Nothing has been handed over yet,
        // so the old foreground window simply stays.
        target = windows_.find(targetHandle);
        if (target == nullptr)
            return false;
    }
    // Read after the raise, because handlers of the position messages may have changed the
    // foreground.
    Window* old = foreground_;
    HWND oldHandle = old ? old->handle() : nullptr;
    // Set before any activation message, so a procedure that asks during WM_ACTIVATE sees the new
    // foreground window.
    foreground_ = target;
    MessageRouter& router = windows_.router();
    auto sameThread = [](Window* a, Window* b) {
        return a != nullptr && b != nullptr && a->threadId() == b->threadId();
    };
    if (old != nullptr) {
        // Worked out before the first send, while both pointers are still known to be valid.
        bool same = sameThread(old, target);
        router.send(*old, WM_NCACTIVATE, FALSE, 0);
        if ((old = windows_.find(oldHandle)) != nullptr)
            router.send(*old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                        same ? reinterpret_cast<LPARAM>(targetHandle) : 0);
        old = windows_.find(oldHandle);
    }
    target = windows_.find(targetHandle);
    // Reached when deactivating, or when a handler destroyed the target or activated something
    // else. In the last case the nested activation wins and this one sends nothing more. The focus
    // is cleared only for a real deactivation.
    if (target == nullptr || foreground_ != target) {
        if (target == nullptr && targetHandle == nullptr && old != nullptr)
            clearFocus(old->threadId());
        reportForeground();
        return target != nullptr && foreground_ == target;
    }
    bool same = sameThread(old, target);
    router.send(*target, WM_NCACTIVATE, TRUE, 0);
    // Saved and restored because the WM_ACTIVATE handler can start another activation, which uses
    // the same field. focusActivated() reads it during the send.
    HWND outerLeaving = leavingForeground_;
    leavingForeground_ = oldHandle;
    if ((target = windows_.find(targetHandle)) != nullptr && foreground_ == target)
        router.send(*target, WM_ACTIVATE, MAKEWPARAM(how, 0),
                    same ? reinterpret_cast<LPARAM>(oldHandle) : 0);
    leavingForeground_ = outerLeaving;
    target = windows_.find(targetHandle);
    if (target == nullptr || foreground_ != target)
        return false;
    // A procedure that kept WM_ACTIVATE from DefWindowProcW (a replaced procedure answering
    // it itself) still sees its window take the focus.
    moveFocusInto(*target, windows_.find(oldHandle));
    reportForeground();
    return true;
}

void Activation::moveFocusInto(Window& target, Window* previousForeground)
{
    // The thread that lost the foreground loses its focus first.
    if (previousForeground != nullptr && previousForeground->threadId() != target.threadId())
        clearFocus(previousForeground->threadId());
    // A focus already inside the target stays, so an edit control that a WM_ACTIVATE handler chose
    // is not replaced by its top-level window.
    if (!insideOrSelf(focusOf(target.threadId()), target))
        setFocus(&target);
}

void Activation::reportForeground()
{
    HWND now = foreground_ ? foreground_->handle() : nullptr;
    // Repeated calls for the same window are silent, which lets activate() report on several of
    // its paths.
    if (now == lastReported_ || !observer_)
        return;
    // Stored before the call, so an observer that leads back here does not get the same window
    // twice.
    lastReported_ = now;
    observer_(now);
}

void Activation::focusActivated(Window& window)
{
    // Ignores a WM_ACTIVATE for a window that has meanwhile lost the foreground.
    if (foreground_ == &window)
        moveFocusInto(window, windows_.find(leavingForeground_));
}

Window* Activation::setFocus(Window* window)
{
    if (window == nullptr) {
        return clearFocus(windows_.kernel().currentThread().id());
    }
    DWORD tid = window->threadId();
    Window* old = focusOf(tid);
    if (old == window)
        return old;
    HWND handle = window->handle();
    HWND oldHandle = old ? old->handle() : nullptr;
    // Focus in a window of the foreground thread brings its top-level window forward.
    Window& root = window->root();
    // A background thread can set its focus without coming forward; its choice is just recorded.
    if (foreground_ != nullptr && foreground_->threadId() == tid && &root != foreground_ &&
        canActivate(root)) {
        activate(&root, WA_ACTIVE);
        window = windows_.find(handle);
        if (window == nullptr)
            return windows_.find(oldHandle);
        // The activation may have moved the focus itself. Focusing an edit control in B while A is
        // foreground first puts the focus on B, so B is the window that gets WM_KILLFOCUS below.
        old = focusOf(tid);
        oldHandle = old ? old->handle() : nullptr;
        if (old == window)
            return windows_.find(oldHandle);
    }
    focus_[tid] = window;
    MessageRouter& router = windows_.router();
    if (old != nullptr)
        router.send(*old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler may have destroyed the window or moved the focus on. WM_SETFOCUS is
    // then left out, as it would name a window without the focus.
    if ((window = windows_.find(handle)) != nullptr && focusOf(tid) == window)
        router.send(*window, WM_SETFOCUS, reinterpret_cast<WPARAM>(oldHandle), 0);
    // Looked up again, so the result is null if the previous focus window was destroyed on the
    // way.
    return windows_.find(oldHandle);
}

Window* Activation::clearFocus(DWORD threadId)
{
    Window* old = focusOf(threadId);
    if (old == nullptr)
        return nullptr;
    // Erased before the message, so the handler finds no focus and a nested clearFocus() does
    // nothing.
    focus_.erase(threadId);
    HWND oldHandle = old->handle();
    windows_.router().send(*old, WM_KILLFOCUS, 0, 0);
    return windows_.find(oldHandle);
}

void Activation::dropFocusFrom(Window& window)
{
    Window* f = focusOf(window.threadId());
    if (!insideOrSelf(f, window))
        return;
    // The parent takes over only within the same thread, because the focus is kept per thread.
    if (window.parent() != nullptr && window.parent()->threadId() == window.threadId())
        setFocus(window.parent());
    else
        clearFocus(window.threadId());
}

Window* Activation::setCapture(Window* window)
{
    Window* old = capture_;
    capture_ = window;
    // Setting the capture to its present holder sends nothing. The new holder is stored first, so
    // the old one already sees it while handling the message.
    if (old != nullptr && old != window)
        windows_.router().send(*old, WM_CAPTURECHANGED, 0,
                               reinterpret_cast<LPARAM>(window ? window->handle() : nullptr));
    return old;
}

bool Activation::releaseCapture()
{
    Window* old = capture_;
    capture_ = nullptr;
    if (old != nullptr)
        windows_.router().send(*old, WM_CAPTURECHANGED, 0, 0);
    // Succeeds even when nothing was captured.
    return true;
}

void Activation::dropCaptureFrom(Window& window)
{
    if (insideOrSelf(capture_, window))
        releaseCapture();
}

void Activation::forget(Window& window)
{
    // Cleared without a report. The observer hears of it at a later activate(), which reports even
    // when the target equals foreground_.
    if (foreground_ == &window)
        foreground_ = nullptr;
    if (capture_ == &window)
        capture_ = nullptr;
    // Every thread's entry is checked, and erase() returns the next iterator so the walk can go
    // on.
    for (auto it = focus_.begin(); it != focus_.end();) {
        if (it->second == &window)
            it = focus_.erase(it);
        else
            ++it;
    }
}

} // namespace ce
