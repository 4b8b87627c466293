// Finds the windows a script names: by class, or by title when no window has that class.
#pragma once

#include "windows.h"

#include <string>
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

    // The centre of the window's rectangle on the screen (its part on the screen).
    POINT centreOf(const Window& window) const;

  private:
    const WindowManager& windows_;
};

} // namespace ce::emu
