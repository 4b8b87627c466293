// Driving the common dialogs from a test: the modal loop fed one step per idle turn
// (support/modal_steps.h), the dialog in front, its controls' texts, and screenshots of the
// device's screen.
#pragma once

#include "screenshot.h"
#include "support/modal_steps.h"
#include "support/temp_dir.h"

#include "device/device.h"
#include "gdi/png_writer.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace commdlgtest {

using tandemo::test::Steps;
using tandemo::test::withSteps;

// The dialog in front: the foreground window while a common dialog runs.
inline HWND front()
{
    return GetForegroundWindow();
}

inline std::u16string itemText(HWND dialog, int id)
{
    WCHAR buffer[300] = {};
    GetDlgItemTextW(dialog, id, buffer, 300);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

inline void setItemText(HWND dialog, int id, const char16_t* text)
{
    SetDlgItemTextW(dialog, id, reinterpret_cast<LPCWSTR>(text));
}

inline RECT screenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Every visible control of the dialog lies inside its client area, and the dialog inside
// the screen between the task bar and the menu bar (each `barHeight` high).
inline ::testing::AssertionResult fitsOnScreen(HWND dialog, int barHeight)
{
    RECT client{};
    GetClientRect(dialog, &client);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    OffsetRect(&client, origin.x, origin.y);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT rect = screenRectOf(child);
        if (rect.left < client.left || rect.top < client.top || rect.right > client.right ||
            rect.bottom > client.bottom)
            return ::testing::AssertionFailure()
                   << "control " << GetDlgCtrlID(child) << " at (" << rect.left << ", " << rect.top
                   << ", " << rect.right << ", " << rect.bottom << ") leaves the client area ("
                   << client.left << ", " << client.top << ", " << client.right << ", "
                   << client.bottom << ")";
    }
    RECT window = screenRectOf(dialog);
    if (window.left < 0 || window.top < barHeight || window.right > GetSystemMetrics(SM_CXSCREEN) ||
        window.bottom > GetSystemMetrics(SM_CYSCREEN) - barHeight)
        return ::testing::AssertionFailure()
               << "the dialog at (" << window.left << ", " << window.top << ", " << window.right
               << ", " << window.bottom << ") leaves the space between the bars";
    return ::testing::AssertionSuccess();
}

// Writes the screen as the user sees it to NAME.png in $TANDEMO_SCREENSHOTS when that is
// set (to look at), else in a folder removed afterwards; the PNGs stay out of the sources.
inline void saveScreenshot(ce::Device& device, const std::string& name)
{
    static tandemo::test::TempDir scratch;
    const char* wanted = std::getenv("TANDEMO_SCREENSHOTS");
    std::filesystem::path folder = wanted ? std::filesystem::path(wanted) : scratch.path();
    std::string error;
    EXPECT_TRUE(ce::writePng(ce::emu::composeScreen(device), folder / (name + ".png"), error))
        << error;
}

} // namespace commdlgtest
