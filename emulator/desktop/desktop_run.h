// The desktop front end of a device: SDL, the window and the loop, for one interactive run.
#pragma once

#include "desktop/desktop_loop.h"
#include "desktop/desktop_window.h"
#include "desktop/sdl_video.h"

namespace ce {
class Device;
}

namespace ce::emu {

class DesktopRun {
  public:
    // Opens the window for the device's screen. Throws DesktopUnavailable.
    explicit DesktopRun(Device& device, DesktopClock clock = DesktopClock::real());

    DesktopWindow& window() { return window_; }
    DesktopLoop& loop() { return loop_; }
    // Until the window is closed.
    void run() { loop_.run(); }

  private:
    SdlVideo video_;
    DesktopWindow window_;
    DesktopLoop loop_;
};

} // namespace ce::emu
