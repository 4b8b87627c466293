// Composes the screen: the desktop background (black), then every visible top-level
// window's surface from the bottom of the z-order to the top.
#pragma once

namespace ce {

class WindowManager;

class Compositor {
  public:
    explicit Compositor(WindowManager& windows);
    // Draws gdi.screen() anew from the surfaces.
    void compose();

  private:
    WindowManager& windows_;
};

} // namespace ce
