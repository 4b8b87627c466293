// The commands of the application menu, carried out in the float button's procedure.
#include "app/environment.h"
#include "app/main_window.h"
#include "floatbutton/app_menu.h"
#include "panes/layout.h"
#include "floatbutton/float_window.h"
#include "panes/pane_slot.h"
#include "prefs/preferences.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_window.h"

#include <aygshell.h>

namespace {

constexpr BYTE VK_A = 0x41;
constexpr BYTE VK_C = 0x43;
constexpr BYTE VK_V = 0x56;
constexpr BYTE VK_X = 0x58;
constexpr BYTE VK_Z = 0x5A;

// Captures the window in front into a pane. Unless the user has placed the splitter, a first
// capture gives the pane the whole screen, or half of it when the other pane holds a window.
void CaptureForeground(HWND foreground, bool isTop)
{
    SHSipPreference(foreground, SIP_FORCEDOWN);
    PaneSlot* slot = &PaneSlotOf(isTop);
    const PaneSlot& other = PaneSlotOf(!isTop);
    // A window cannot be in both panes at once.
    if (foreground == NULL || foreground == other.window) {
        return;
    }
    if (!barDrag.splitterMovedByUser && slot->window == NULL) {
        int preset = other.window != NULL ? SPLIT_MIDDLE : (isTop ? SPLIT_BOTTOM : SPLIT_TOP);
        ApplySplitPreset(preset, 0, true);
    }
    ReleasePane(isTop, slot, true);
    CapturePane(isTop, slot, foreground);
}

// Releases a pane; the other pane's window gets the whole screen and comes to the front.
void ReleaseCommand(bool isTop)
{
    const PaneSlot& other = PaneSlotOf(!isTop);
    if (other.window != NULL) {
        ApplySplitPreset(isTop ? SPLIT_TOP : SPLIT_BOTTOM, 0, true);
        SetForegroundWindow(other.window);
    }
    ReleasePane(isTop, &PaneSlotOf(isTop), true);
    barDrag.splitterMovedByUser = false;
    RestackPanes();
}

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
    layout.rememberedSplitterPos = layout.splitterPos;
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
    case IDM_CAPTURE_TOP: CaptureForeground(foreground, true); break;
    case IDM_CAPTURE_BOTTOM: CaptureForeground(foreground, false); break;
    case IDM_EXIT: PostMessageW(environment.MainWindow, WM_CLOSE, 0, 0); break;
    case IDM_SHOW_APPLICATIONS: ShowApplications(); break;
    case IDM_PREFERENCES: OpenPreferences(floatButton); break;
    case IDM_SELECT_ALL: SendEditKey(VK_A, true); break;
    case IDM_DELETE: SendEditKey(VK_DELETE, false); break;
    case IDM_UNDO: SendEditKey(VK_Z, true); break;
    case IDM_CUT: SendEditKey(VK_X, true); break;
    case IDM_COPY: SendEditKey(VK_C, true); break;
    case IDM_PASTE: SendEditKey(VK_V, true); break;
    case IDM_RELEASE_BOTTOM: ReleaseCommand(false); break;
    case IDM_RELEASE_TOP: ReleaseCommand(true); break;
    default: SwitchTo(id); break;
    }
}
