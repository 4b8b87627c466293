// Where the shell's windows lie, scaled with the screen (1 on QVGA, 2 on VGA).
#pragma once

#include "windef.h"

namespace ce {

struct DeviceProfile;

class ShellGeometry {
  public:
    explicit ShellGeometry(const DeviceProfile& profile);

    int scale() const { return scale_; }
    int scaled(int qvgaPixels) const { return qvgaPixels * scale_; }
    // Height of the task bar and of a menu bar.
    int barHeight() const { return scaled(26); }

    RECT screen() const { return {0, 0, width_, height_}; }
    RECT taskBar() const { return {0, 0, width_, barHeight()}; }
    RECT workArea() const { return {0, barHeight(), width_, height_}; }
    RECT menuBar() const { return {0, height_ - barHeight(), width_, height_}; }
    // The Today screen: the work area above the menu bar.
    RECT today() const { return {0, barHeight(), width_, height_ - barHeight()}; }
    // The SIP of an input method `qvgaHeight` pixels high, just above the menu bar.
    RECT sip(int qvgaHeight) const
    {
        return {0, height_ - barHeight() - scaled(qvgaHeight), width_, height_ - barHeight()};
    }
    RECT sipButton() const { return {width_ - scaled(36), height_ - barHeight(), width_, height_}; }

  private:
    int scale_;
    int width_;
    int height_;
};

} // namespace ce
