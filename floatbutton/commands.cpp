// The commands of the application menu, carried out in the float button's procedure.
#include "app/environment.h"
#include "floatbutton/app_menu.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_commands.h"
#include "panes/pane_slot.h"
#include "prefs/preferences.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace {

constexpr BYTE VK_A = 0x41;
constexpr BYTE VK_C = 0x43;
constexpr BYTE VK_V = 0x56;
constexpr BYTE VK_X = 0x58;
constexpr BYTE VK_Z = 0x5A;

// Opens the preferences sheet with the eye hidden and still. A changed windowAutosize is
// applied by capturing both panes again under the new setting.
void OpenPreferences(HWND floatButton)
{
    bool windowAutosize = GetSettings()->getWindowAutosize();
    CancelLongPress(floatButton);
    const UINT animationTimers[] = {TIMER_ANIM_WAIT_A, TIMER_ANIM_BLINK_A, TIMER_ANIM_WAIT_B,
                                    TIMER_ANIM_BLINK_B};
    for (UINT timer : animationTimers) {
        KillTimer(floatButton, timer);
    }
    // A blink cut short would leave the eye closed for good if the animation is switched off.
    eye.eyeFrame = 1;
    eye.blinkCount = 0;
    RememberSplitterPos(layout.splitterPos);
    ShowWindow(floatButton, SW_HIDE);
    ShowPreferences();
    ShowWindow(floatButton, SW_SHOW);
    StartEyeAnimation(floatButton);
    if (GetSettings()->getWindowAutosize() != windowAutosize) {
        RecapturePane(true);
        RecapturePane(false);
    }
}

// A Switch To item: its data is the window to bring forward.
void SwitchTo(UINT id)
{
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_DATA;
    if (GetMenuItemInfoW(environment.SwitchToMenu, id, FALSE, &item)) {
        SetForegroundWindow(reinterpret_cast<HWND>(item.dwItemData));
    }
}

} // namespace

void SendEditKey(BYTE virtualKey, bool withCtrl)
{
    if (withCtrl) {
        keybd_event(VK_CONTROL, 0, 0, 0);
    }
    keybd_event(virtualKey, 0, 0, 0);
    keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0);
    if (withCtrl) {
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    }
}

void ShowApplications()
{
    if (topPane.window != NULL) {
        SetForegroundWindow(topPane.window);
    } else if (bottomPane.window != NULL) {
        SetForegroundWindow(bottomPane.window);
    }
}

void RunAppCommand(HWND floatButton, WPARAM wParam)
{
    UINT id = LOWORD(wParam);
    HWND foreground = GetForegroundWindow();
    switch (id) {
    case IDM_CAPTURE_TOP: CaptureForeground(true, foreground); break;
    case IDM_CAPTURE_BOTTOM: CaptureForeground(false, foreground); break;
    case IDM_EXIT: PostMessageW(environment.MainWindow, WM_CLOSE, 0, 0); break;
    case IDM_SHOW_APPLICATIONS: ShowApplications(); break;
    case IDM_PREFERENCES: OpenPreferences(floatButton); break;
    case IDM_SELECT_ALL: SendEditKey(VK_A, true); break;
    case IDM_DELETE: SendEditKey(VK_DELETE, false); break;
    case IDM_UNDO: SendEditKey(VK_Z, true); break;
    case IDM_CUT: SendEditKey(VK_X, true); break;
    case IDM_COPY: SendEditKey(VK_C, true); break;
    case IDM_PASTE: SendEditKey(VK_V, true); break;
    // Also sent by a captured window's procedure when the window is destroyed.
    case IDM_RELEASE_BOTTOM: ReleaseAndFillScreen(false); break;
    case IDM_RELEASE_TOP: ReleaseAndFillScreen(true); break;
    default: SwitchTo(id); break;
    }
}
