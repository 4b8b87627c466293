// A device for the graphics tests, and memory device contexts to draw in.
#pragma once

#include "device/device.h"
#include "gdi/gdi.h"
#include "support/temp_dir.h"

#include "windows.h"

#include <memory>
#include <string>

namespace gditest {

class TestDevice {
  public:
    explicit TestDevice(const std::string& profile = "qvga", ce::Faults faults = {})
        : device_(std::make_unique<ce::Device>(*ce::DeviceProfile::find(profile), dir_.path(),
                                               std::move(faults)))
    {
        screen_ = device_->gdi().createScreenDC();
    }
    ~TestDevice() { device_->gdi().releaseDC(screen_); }

    ce::Device& device() { return *device_; }
    ce::Gdi& gdi() { return device_->gdi(); }
    HDC screen() const { return screen_; }

  private:
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
    HDC screen_ = nullptr;
};

// A memory device context with its own bitmap selected, both deleted at the end.
class MemoryCanvas {
  public:
    // A bitmap compatible with the screen, filled white.
    MemoryCanvas(HDC screen, int width, int height)
        : MemoryCanvas(screen, CreateCompatibleBitmap(screen, width, height))
    {
    }
    // Takes `bitmap` over; `clear` paints it white first.
    MemoryCanvas(HDC screen, HBITMAP bitmap, bool clear = true)
        : dc_(CreateCompatibleDC(screen)), bitmap_(bitmap)
    {
        previous_ = SelectObject(dc_, bitmap_);
        BITMAP info{};
        GetObjectW(bitmap_, sizeof(info), &info);
        RECT all{0, 0, info.bmWidth, info.bmHeight};
        if (clear)
            FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~MemoryCanvas()
    {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

    // The pixels of a rectangle as rows of characters: `ink` for pixels of that colour,
    // '.' for the others.
    std::string picture(const RECT& area, COLORREF ink) const
    {
        std::string result;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                result += at(x, y) == ink ? '#' : '.';
            result += '\n';
        }
        return result;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = nullptr;
};

} // namespace gditest
