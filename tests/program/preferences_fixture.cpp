/*
 * The preferences sheet is modal, so a test cannot act after opening it and has to act from inside
 * its wait. OpenPreferences installs a hook that runs one step at each idle moment of that wait,
 * and the command returns once the sheet has closed. Steps use the helpers below, which hand over
 * input without settling the device, as they already run within the wait.
 */
#include "program/preferences_fixture.h"

#include "app/environment.h"
#include "prefs/preferences.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"

#include "user/modal_wait.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <commctrl.h>

namespace tandemo::test {

namespace {

// The look of a first run, so that no test sees what an earlier one chose.
void ResetLook(Settings& settings)
{
    settings.setCaption(L"Tandemo");
    settings.setImagePath(L"");
    settings.setUseCaption(true);
    settings.setTextShadow(true);
    settings.setColorMode(COLOR_GRADIENT);
    settings.setColorAxis(AXIS_HORIZONTAL);
    settings.setStartColor(RGB(0, 212, 0));
    settings.setStopColor(RGB(0, 0, 212));
    settings.setTextColor(RGB(255, 212, 255));
    settings.setControlColor(RGB(255, 212, 255));
}

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

PreferencesTest::PreferencesTest(const std::function<void(Settings&)>& adjust)
    : program([adjust](Settings& settings) {
          // The look is reset first, so that a test's own choices win.
          ResetLook(settings);
          if (adjust) {
              adjust(settings);
          }
      })
{
}

PreferencesTest::~PreferencesTest()
{
    // Covers a test that leaves OpenPreferences early, for example by an exception.
    ce::setModalIdleHook(nullptr);
}

void PreferencesTest::OpenPreferences(std::vector<Step> steps)
{
    size_t next = 0;
    bool ranOut = false;
    ce::setModalIdleHook([&] {
        if (next >= steps.size()) {
            ranOut = true;
            return false;
        }
        // The index moves on before the step runs. A step that opens another modal dialog enters
        // the hook again from within its own call, and must find the next step there and not
        // itself.
        steps[next++]();
        return true;
    });
    program.Send(environment.FloatButton, WM_COMMAND, IDM_PREFERENCES, 0);
    // The hook refers to locals of this function and must not outlive it.
    ce::setModalIdleHook(nullptr);
    EXPECT_FALSE(ranOut) << "the steps left the sheet open";
}

void PreferencesTest::Tap(HWND window)
{
    POINT middle = Middle(WindowRect(window));
    program.device().windows().input().stylusDown(middle);
    program.device().windows().input().stylusUp(middle);
}

void PreferencesTest::TapTab(int index)
{
    HWND tabs =
        reinterpret_cast<HWND>(SendMessageW(preferences.sheetWindow, PSM_GETTABCONTROL, 0, 0));
    RECT tab = {0, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab)));
    // The tab's rectangle is in the tab control's client coordinates, the stylus works in screen
    // points. The rectangle is converted as two points, its upper left and lower right corners.
    MapWindowPoints(tabs, NULL, reinterpret_cast<POINT*>(&tab), 2);
    POINT middle = Middle(tab);
    program.device().windows().input().stylusDown(middle);
    program.device().windows().input().stylusUp(middle);
}

void PreferencesTest::Type(const std::u16string& text)
{
    for (char16_t character : text) {
        program.device().windows().input().character(character);
    }
}

void PreferencesTest::PressOk()
{
    SendMessageW(preferences.sheetWindow, WM_COMMAND, IDOK, 0);
}

void PreferencesTest::PressCancel()
{
    SendMessageW(preferences.sheetWindow, WM_COMMAND, IDCANCEL, 0);
}

bool PreferencesTest::Ticked(HWND dialog, int id)
{
    return IsItemTicked(dialog, id);
}

bool PreferencesTest::Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

std::string PreferencesTest::TextOf(HWND window)
{
    // Longer texts are cut to 255 characters and the closing null.
    WCHAR text[256] = {0};
    GetWindowTextW(window, text, 256);
    return Utf8(text);
}

} // namespace tandemo::test
