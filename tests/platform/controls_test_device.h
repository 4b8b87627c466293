// A device for the tests of menus, dialogs and controls, with a top-level parent window
// that records the notifications its controls send.
#pragma once

#include "core/device.h"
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

  private:
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
    HWND parent_ = nullptr;
};

} // namespace controlstest
