// SetWindowPos and ShowWindow with Win32 flag semantics: WM_WINDOWPOSCHANGING, the change,
// WM_WINDOWPOSCHANGED (whose default handling sends WM_MOVE and WM_SIZE), invalidation and
// activation. A call that changes nothing sends WM_WINDOWPOSCHANGING only.
#pragma once

#include "windows.h"

#include <vector>

namespace ce {

class Window;
class WindowManager;

class WindowPositioner {
  public:
    explicit WindowPositioner(WindowManager& windows);

    // FALSE for an insert-after handle that names no window. `changedFlags` are added to
    // the flags of WM_WINDOWPOSCHANGED only (the platform bits).
    bool setWindowPos(Window& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                      UINT changedFlags = 0);
    // Returns whether the window was visible before.
    bool showWindow(Window& window, int command);
    // SW_MINIMIZE on the Pocket PC: to the back of the z-order, still visible; the next
    // application window is activated when this one was active.
    void minimizeToBack(Window& window);
    // The Today screen's raise: see WindowManager::bringToFrontPushingOthers.
    void bringToFrontPushingOthers(Window& window, bool activate);

  private:
    enum class ZMove { None, Top, Topmost, NotTopmost, Bottom, After, Invalid };
    ZMove zMoveFor(const Window& window, HWND insertAfter, Window*& after) const;
    bool zChanges(Window& window, ZMove move, Window* after) const;
    void applyZ(Window& window, ZMove move, Window* after);
    std::vector<Window*> siblingOrderAfter(Window& window, ZMove move, Window* after) const;
    void invalidateAfterChange(Window& window, const RECT& oldRect, bool moved, bool sized,
                               bool shown, bool hidden);

    WindowManager& windows_;
};

} // namespace ce
