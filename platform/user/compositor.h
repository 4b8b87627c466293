// Composes the screen from the surfaces of the visible top-level windows, front to back:
// each window gives the part of its surface that no window above covers, row by row, and the
// desktop background (black) fills what no window covers. Only what changed since the last
// compose is composed again: what was painted into a surface (each surface keeps the
// rectangle written since the compositor last looked), what a window's coming, going,
// moving, resizing or change of z-order uncovers or covers, and what was drawn on the screen
// itself (its device context), which the windows cover again.
#pragma once

#include "compositor_layers.h"
#include "windows.h"

#include <cstdint>
#include <vector>

namespace ce {

class WindowManager;

class Compositor {
  public:
    explicit Compositor(WindowManager& windows);

    // True when composing now would change the screen. Cheap when nothing did: no pixel is
    // read.
    bool needsCompose();
    // Brings gdi.screen() up to date with the surfaces; true when it changed anything.
    bool compose();

    // The part of the screen the last compose() changed (empty when it changed nothing).
    const RECT& lastChange() const { return lastChange_; }
    // How many composes have changed the screen: a user that remembers the count knows
    // whether the screen changed since it last looked.
    uint64_t changeCount() const { return changeCount_; }
    // Composes `area` (screen coordinates) again at the next compose, changed or not.
    void invalidate(const RECT& area);

  private:
    RECT pendingChanges();
    void composeArea(const RECT& area);
    void composeBackToFront(const RECT& area);

    WindowManager& windows_;
    // The layers the screen was last composed from, and those it would be composed from now.
    std::vector<Layer> shown_;
    std::vector<Layer> current_;
    RECT invalid_{};
    RECT lastChange_{};
    uint64_t changeCount_ = 0;
};

} // namespace ce
