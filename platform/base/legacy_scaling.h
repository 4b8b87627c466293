// The compatibility mode of a high-resolution screen: a process that does not declare itself
// high-resolution aware sees a screen of 96 dpi (240 x 320 on a 480 x 640 screen at 192 dpi),
// and the system converts every coordinate between it and the screen by `scale`.
//
// From the screen to the process a point is divided rounding down (the process's pixel that
// holds the screen's pixel); a rectangle keeps every screen pixel it covers (left and top
// round down, right and bottom up). From the process to the screen everything is multiplied.
#pragma once

#include "windef.h"
#include "winuser.h"

namespace ce {

struct DeviceProfile;

class LegacyScaling {
  public:
    explicit LegacyScaling(int scale = 1) : scale_(scale < 1 ? 1 : scale) {}
    // The scale a process that is not high-resolution aware gets on `profile`: its dpi over
    // 96, whole (2 on VGA, 1 below 192 dpi).
    static int legacyScaleOf(const DeviceProfile& profile);
    // The scale of the process whose code runs now, for the parts below the kernel (GDI); the
    // kernel names where it comes from. 1 without a source.
    static int callerScale();
    static void setCallerScaleSource(int (*source)());

    int scale() const { return scale_; }
    bool scales() const { return scale_ > 1; }

    int toDevice(int value) const { return value * scale_; }
    int toLegacy(int value) const;
    // A length (a width, a height, a font's size): rounded up, so nothing shrinks to 0.
    int lengthToLegacy(int value) const;
    POINT toDevice(POINT p) const { return POINT{toDevice(p.x), toDevice(p.y)}; }
    POINT toLegacy(POINT p) const { return POINT{toLegacy(p.x), toLegacy(p.y)}; }
    RECT toDevice(const RECT& r) const;
    RECT toLegacy(const RECT& r) const;
    SIZE toDevice(SIZE s) const { return SIZE{toDevice(s.cx), toDevice(s.cy)}; }
    SIZE toLegacy(SIZE s) const { return SIZE{lengthToLegacy(s.cx), lengthToLegacy(s.cy)}; }

    // A point packed in an LPARAM as mouse messages and WM_MOVE carry it (signed 16-bit x
    // and y).
    LPARAM packedToDevice(LPARAM packed) const;
    LPARAM packedToLegacy(LPARAM packed) const;
    // WM_SIZE's packed width and height (unsigned 16-bit).
    LPARAM packedSizeToLegacy(LPARAM packed) const;
    LPARAM packedSizeToDevice(LPARAM packed) const;

    // A WINDOWPOS as the process sees it (its rectangle converted as a rectangle), and
    // one of the process's on the screen.
    WINDOWPOS toLegacy(const WINDOWPOS& pos) const;
    WINDOWPOS toDevice(const WINDOWPOS& pos) const;

  private:
    int scale_;
};

} // namespace ce
