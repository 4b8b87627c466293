// SDL's video subsystem, held for as long as the desktop window is open.
#pragma once

#include <stdexcept>

namespace ce::emu {

// The desktop window cannot be shown (no display, or SDL refused); the run goes headless.
class DesktopUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SdlVideo {
  public:
    // Throws DesktopUnavailable with SDL's reason.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
    static bool displayNamed();
};

} // namespace ce::emu
