// A device for the tests of menus, dialogs and controls, with a top-level parent window
// that records the notifications its controls send.
#pragma once

#include "device/device.h"
#include "support/temp_dir.h"

#include "windows.h"

#include <memory>
#include <string>
#include <vector>

namespace controlstest {

struct Notification {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window's client area as it shows, row by row.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    int count(COLORREF colour) const;
    // The leftmost and rightmost columns (inclusive) of `area` with a pixel other than
    // `background`; {-1, -1} when there is none.
    std::pair<int, int> inkColumns(COLORREF background, RECT area) const;
};

// Brings the window up to date (UpdateWindow) and reads its client area.
Drawn drawnWindow(HWND window);
// A Tahoma font of that height; the caller deletes it.
HFONT createTahoma(LONG height, LONG weight = FW_NORMAL);

class ControlsDevice {
  public:
    explicit ControlsDevice(const std::string& profile = "qvga");
    ~ControlsDevice();

    ce::Device& device() { return *device_; }
    // A visible top-level window at (0, 26, 240, 294); its WM_COMMAND, WM_DRAWITEM and
    // WM_CTLCOLOR* messages are recorded.
    HWND parent() const { return parent_; }
    std::vector<Notification>& notifications();
    // WM_COMMAND codes the parent received, as (id, code) pairs.
    std::vector<std::pair<int, int>> commands() const;

    HWND createChild(const char16_t* className, const char16_t* text, DWORD style, int id,
                     RECT rect = {10, 10, 110, 30});
    std::u16string textOf(HWND window) const;
    // The owner-draw records the parent received, copied while the message ran.
    std::vector<DRAWITEMSTRUCT>& drawItems();
    // Dispatches every message waiting for the test's thread (stylus input, paints).
    void pump();
    // A stylus tap at a client point of `window`, delivered.
    void tap(HWND window, POINT client);
    // Brings the window up to date (UpdateWindow) and reads its client area.
    Drawn drawn(HWND window);
    // A Tahoma font of that height, deleted with the device.
    HFONT font(LONG height, LONG weight = FW_NORMAL);

  private:
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
    HWND parent_ = nullptr;
    std::vector<HFONT> fonts_;
};

} // namespace controlstest
