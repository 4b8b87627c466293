// Finds the windows a script names: by class, or by title when no window has that class.
#pragma once

#include "windows.h"

#include <string>
#include <string_view>
#include <vector>

namespace ce {
class Window;
class WindowManager;
} // namespace ce

namespace ce::emu {

class WindowFinder {
  public:
    explicit WindowFinder(const WindowManager& windows) : windows_(windows) {}

    // Every window in drawing order from the front: each top-level window from the top of
    // the z-order down, its children (front first, each with its own children before it)
    // ahead of itself.
    std::vector<const Window*> frontToBack() const;

    // The window a NAME or TITLE argument stands for: of class NAME (ignoring case) if any
    // window has that class, else titled NAME; the front-most one. With `visibleOnly`, only
    // windows that are really visible count. Null when there is none.
    const Window* find(const std::string& name, bool visibleOnly) const;

    // The front-most child window with that control identifier (GetDlgCtrlID) that is
    // really visible and at least partly on the screen. Top-level windows have no control
    // identifier and never match. Null when there is none.
    const Window* findByControlId(LONG id) const;

    // The really visible windows of that class (ignoring case) that are at least partly on
    // the screen, front-most first.
    std::vector<const Window*> visibleWithClass(std::u16string_view className) const;

    // The part of a screen rectangle that lies on the screen; empty when none does.
    RECT onScreen(const RECT& rect) const;

    // The centre of the window's rectangle on the screen (its part on the screen).
    POINT centreOf(const Window& window) const;

  private:
    // Really visible and at least partly on the screen.
    bool showing(const Window& window) const;

    const WindowManager& windows_;
};

} // namespace ce::emu
