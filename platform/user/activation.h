// The foreground window, the focus window of each thread and the mouse capture.
// Activating a top-level window raises it to the top of its band, sends WM_NCACTIVATE and
// WM_ACTIVATE to the window losing activation, then to the one gaining it, whose
// DefWindowProcW moves the focus in. WM_ACTIVATE names the other window only when it belongs to the
// receiver's thread.
#pragma once

#include "windows.h"

#include <functional>
#include <map>

namespace ce {

class Window;
class WindowManager;

class Activation {
  public:
    explicit Activation(WindowManager& windows);

    Window* foreground() const { return foreground_; }
    // The focus window of a thread, and of the foreground thread.
    Window* focusOf(DWORD threadId) const;
    Window* focus() const;
    Window* capture() const { return capture_; }

    // Top-level, enabled and without WS_EX_NOACTIVATE: what an explicit activation
    // (SetForegroundWindow, SetActiveWindow) needs. A hidden window can be activated so.
    bool canActivate(const Window& window) const;
    // What the device's own choice of a window to activate needs as well: visible.
    bool canActivateAutomatically(const Window& window) const;
    // Activates the window's top-level window (`how` is WA_ACTIVE or WA_CLICKACTIVE);
    // null deactivates. Nothing happens for the window that is already foreground.
    bool activate(Window* window, int how);

    // Before `window` is hidden or destroyed: if it is the foreground window, activate its
    // owner, else the next application window below it (or deactivate).
    void leave(Window& window);
    // The highest visible, enabled top-level window outside the topmost band without
    // WS_EX_NOACTIVATE or WS_EX_TOOLWINDOW, other than `excluding` and its owned windows.
    Window* frontApplicationWindow(const Window* excluding) const;
    void activateFrontApplication();

    // SetFocus for the window's thread (null: the current thread's focus goes). Returns the
    // previous focus of that thread.
    Window* setFocus(Window* window);
    Window* clearFocus(DWORD threadId);
    // DefWindowProcW's handling of WM_ACTIVATE for an activated window: the focus moves into
    // it unless it is there already.
    void focusActivated(Window& window);
    // Moves a focus inside `window` away (to its parent, or none).
    void dropFocusFrom(Window& window);

    Window* setCapture(Window* window);
    bool releaseCapture();
    void dropCaptureFrom(Window& window);

    // A window that is gone: no message, just no pointer to it any more.
    void forget(Window& window);

    // Called after each change of the foreground window (the shell's task bar title).
    void setForegroundObserver(std::function<void(HWND)> observer)
    {
        observer_ = std::move(observer);
    }

  private:
    bool isApplicationWindow(const Window& window) const;
    // The focus into `target` unless it is inside already; a thread that lost the foreground
    // to another thread's window loses its focus.
    void moveFocusInto(Window& target, Window* previousForeground);
    Window* nextBelow(const Window& leaving) const;

    WindowManager& windows_;
    Window* foreground_ = nullptr;
    std::map<DWORD, Window*> focus_;
    Window* capture_ = nullptr;
    std::function<void(HWND)> observer_;
    HWND lastReported_ = nullptr;
    // While an activation sends WM_ACTIVATE to the new window: the window it replaces.
    HWND leavingForeground_ = nullptr;
    void reportForeground();
};

} // namespace ce
