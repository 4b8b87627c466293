// The fixture of the preferences tests: the program started in this process with the look
// of a first run, and the eye's Preferences command driven step by step while its sheet (or a
// dialog opened from it) waits for input.
#pragma once

#include "program/pane_fixture.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class Settings;

namespace tandemo::test {

using Step = std::function<void()>;

class PreferencesTest : public ::testing::Test {
  protected:
    explicit PreferencesTest(const std::function<void(Settings&)>& adjust = {});
    ~PreferencesTest() override;

    // Runs the eye's Preferences command. Each step runs once the sheet, or a dialog opened
    // from it, waits for input; the steps must close the sheet.
    void OpenPreferences(std::vector<Step> steps);

    // A stylus tap in the middle of a window, or of a dialog's control.
    void Tap(HWND window);
    void TapItem(HWND dialog, int id) { Tap(GetDlgItem(dialog, id)); }
    // A stylus tap on the sheet's tab of that index.
    void TapTab(int index);
    // Text typed on the device keyboard into the focus window.
    void Type(const std::u16string& text);

    static void PressOk();
    static void PressCancel();
    static bool Ticked(HWND dialog, int id);
    static bool Enabled(HWND dialog, int id);
    static std::string TextOf(HWND window);
    static std::string ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

    InProcessProgram program;
};

} // namespace tandemo::test
