// System information of the window manager: the work area, system colours and their
// brushes, and the metrics GetSystemMetrics reports.
#pragma once

#include "base/device_profile.h"
#include "windows.h"

#include <array>

namespace ce {

class Gdi;

class SystemSettings {
  public:
    SystemSettings(const DeviceProfile& profile, Gdi& gdi);
    ~SystemSettings();

    // Starts as the screen below the task bar; the shell may set it.
    const RECT& workArea() const { return workArea_; }
    void setWorkArea(const RECT& area) { workArea_ = area; }

    static constexpr int kColorCount = COLOR_STATICTEXT + 1;
    // CLR_INVALID-like 0 for a bad index is left to the caller: valid() tells.
    static bool validColor(int index) { return index >= 0 && index < kColorCount; }
    COLORREF color(int index) const { return colors_[static_cast<size_t>(index)]; }
    // One brush per colour, made on first use and kept for the device's lifetime.
    HBRUSH brush(int index);

    int metric(int index) const;

  private:
    const DeviceProfile& profile_;
    Gdi& gdi_;
    RECT workArea_;
    std::array<COLORREF, kColorCount> colors_;
    std::array<HBRUSH, kColorCount> brushes_{};
};

} // namespace ce
