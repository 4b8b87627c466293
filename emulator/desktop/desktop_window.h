// The desktop window showing the device's screen, each device pixel as a square of
// scale x scale window pixels.
#pragma once

#include "windef.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace ce {
class Bitmap;
struct DeviceProfile;
} // namespace ce

namespace ce::emu {

class DesktopWindow {
  public:
    // A window for a screen of width x height device pixels. Throws DesktopUnavailable.
    DesktopWindow(const std::string& title, int width, int height, int scale);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // 2 for the small screens (240 x 320), 1 for the large ones (vga).
    static int scaleFor(int width, int height);
    static std::string titleFor(const DeviceProfile& profile);

    int scale() const { return scale_; }
    uint32_t id() const;

    // Shows the `changed` part of the screen (all of it once the window was exposed);
    // nothing when that is empty. True when it drew.
    bool present(const Bitmap& screen, const RECT& changed);
    // How many presents drew.
    uint64_t presentCount() const { return presentCount_; }
    // The desktop covered and uncovered the window: draw again at the next present.
    void invalidate() { stale_ = true; }

    // What the window shows, as 0x00RRGGBB row by row, (width * scale) x (height * scale).
    std::vector<uint32_t> readPixels() const;

  private:
    int width_;
    int height_;
    int scale_;
    bool stale_ = true;
    uint64_t presentCount_ = 0;
    // The part being shown, scaled, as SDL's ARGB8888 (kept to reuse its memory).
    std::vector<uint32_t> scaled_;
    SDL_Window* window_ = nullptr;
};

} // namespace ce::emu
