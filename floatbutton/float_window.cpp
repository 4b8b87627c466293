// FloatProc: the floating eye. A tap opens the application menu, a long press picks it up,
// it blinks while idle, and it carries out the pane work that other windows ask for.
#include "floatbutton/float_window.h"

#include "app/environment.h"
#include "app/message_point.h"
#include "app/messages.h"
#include "app/sip_watcher.h"
#include "floatbutton/app_menu.h"
#include "panes/layout.h"
#include "panes/pane_commands.h"
#include "panes/pane_slot.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"

namespace {

// Settings revision from which the stored eye position is trusted.
constexpr DWORD EYE_POSITION_REVISION = 2;
constexpr UINT STANDARD_BEEP = 0xFFFFFFFF;
constexpr int BLINK_A_TICKS = 3;
constexpr int BLINK_B_TICKS = 5;

void OnCreate(HWND window)
{
    Settings* settings = GetSettings();
    POINT position = {0, 0};
    if (settings->getRevision() < EYE_POSITION_REVISION) {
        // A record from before the eye's position was kept: the corner, written at once so
        // that the next start trusts the stored position even if this one does not end well.
        settings->setRevision(EYE_POSITION_REVISION);
        settings->setEyePosition(position);
        settings->Save();
    } else {
        // A position beyond the screen's edge (another screen size) is pulled back on.
        position = settings->getEyePosition();
        if (position.x > environment.screenWidth) {
            position.x = environment.screenWidth - FLOAT_BUTTON_SIZE;
        }
        if (position.y > environment.screenHeight) {
            position.y = environment.screenHeight - FLOAT_BUTTON_SIZE;
        }
    }
    SetWindowTextW(window, L"Tandemo");
    // Created as the MainWindow's child, it becomes a top-level window here: a child could not
    // float above the other applications' windows.
    SetParent(window, NULL);
    SetWindowPos(window, NULL, position.x, position.y, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    StartEyeAnimation(window);
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HDC image = eye.eyeFrame != 0 ? renderedImages.imageDCs[IMAGE_EYE_OPEN]
                                  : renderedImages.imageDCs[IMAGE_EYE_CLOSED];
    BitBlt(dc, 0, 0, FLOAT_BUTTON_SIZE, FLOAT_BUTTON_SIZE, image, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
}

void OnWindowPosChanged(const WINDOWPOS* position)
{
    if ((position->flags & SWP_HIDEWINDOW) != 0) {
        return;
    }
    RestackFloatButton();
}

void OnStylusDown(HWND window)
{
    SetTimer(window, TIMER_LONG_PRESS, LONG_PRESS_PERIOD, NULL);
    eye.longPressArmed = true;
}

// The press has been held long enough: pick the button up if it is still on it.
void OnLongPress(HWND window)
{
    CancelLongPress(window);
    POINT press = MessagePoint();
    RECT rect;
    if (!GetWindowRect(window, &rect) || !PtInRect(&rect, press)) {
        return;
    }
    MessageBeep(STANDARD_BEEP);
    SetCapture(window);
    eye.floatDragging = true;
    eye.eyeGrabOffset = press;
    ScreenToClient(window, &eye.eyeGrabOffset);
    POINT corner = {press.x - eye.eyeGrabOffset.x, press.y - eye.eyeGrabOffset.y};
    MoveFloatButton(window, &corner);
}

void OnStylusMove(HWND window)
{
    if (!eye.floatDragging) {
        return;
    }
    POINT point = MessagePoint();
    POINT corner = {point.x - eye.eyeGrabOffset.x, point.y - eye.eyeGrabOffset.y};
    MoveFloatButton(window, &corner);
    GetSettings()->setEyePosition(corner);
}

void OnStylusUp(HWND window)
{
    CancelLongPress(window);
    ReleaseCapture();
    if (eye.floatDragging) {
        eye.floatDragging = false;
        return;
    }
    ShowAppMenu(window);
}

void OnTimer(HWND window, UINT_PTR timerId)
{
    switch (timerId) {
    case TIMER_LONG_PRESS: OnLongPress(window); break;
    case TIMER_ANIM_WAIT_A:
        KillTimer(window, TIMER_ANIM_WAIT_A);
        SetTimer(window, TIMER_ANIM_BLINK_A, ANIM_BLINK_A_PERIOD, NULL);
        break;
    case TIMER_ANIM_BLINK_A:
        StepEyeAnimation(window, TIMER_ANIM_BLINK_A, TIMER_ANIM_WAIT_B, BLINK_A_TICKS,
                         ANIM_WAIT_B_PERIOD);
        break;
    case TIMER_ANIM_WAIT_B:
        KillTimer(window, TIMER_ANIM_WAIT_B);
        SetTimer(window, TIMER_ANIM_BLINK_B, ANIM_BLINK_B_PERIOD, NULL);
        break;
    case TIMER_ANIM_BLINK_B:
        StepEyeAnimation(window, TIMER_ANIM_BLINK_B, TIMER_ANIM_WAIT_A, BLINK_B_TICKS,
                         ANIM_WAIT_A_PERIOD);
        break;
    }
}

// A captured application brought another of its windows forward.
void OnCapture(bool isTop, HWND window)
{
    if (window == NULL || IsDialogLike(window)) {
        return;
    }
    TakeOverPane(isTop, window);
}

// The SIP was shown or hidden while `foreground` was in front.
void OnSipChange(HWND foreground, LPARAM lParam)
{
    if (!GetSettings()->getSipAutosize()) {
        return;
    }
    if (foreground != topPane.window && foreground != bottomPane.window) {
        RestoreSplitterMovedBySip();
        return;
    }
    bool shown = LOWORD(lParam) != 0;
    if (shown) {
        FitPaneAboveSip(foreground == topPane.window, HIWORD(lParam));
    } else {
        RestoreSipLayout();
    }
}

} // namespace

void StartEyeAnimation(HWND window)
{
    if (GetSettings()->getEyeAnimation()) {
        SetTimer(window, TIMER_ANIM_WAIT_A, ANIM_FIRST_WAIT_PERIOD, NULL);
    }
}

void MoveFloatButton(HWND window, POINT* point)
{
    if (point->x < 0) {
        point->x = 0;
    }
    if (point->y < 0) {
        point->y = 0;
    }
    SetWindowPos(window, NULL, point->x, point->y, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void RestackFloatButton()
{
    // Before its creation has returned the button has no handle to stack behind.
    if (eye.restackBusy || eye.floatDragging || environment.FloatButton == NULL) {
        return;
    }
    eye.restackBusy = true;
    // Each window in turn goes directly behind the button: from the top, the button, the
    // SIP button, the SIP (when shown) and the task bar.
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(environment.FloatButton, HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(environment.taskBar, environment.FloatButton, 0, 0, 0, 0, flags);
    if (IsSipShown()) {
        SetWindowPos(sipWatcher.sipWindow, environment.FloatButton, 0, 0, 0, 0, flags);
    }
    SetWindowPos(sipWatcher.sipButton, environment.FloatButton, 0, 0, 0, 0, flags);
    eye.restackBusy = false;
}

void StepEyeAnimation(HWND window, UINT timerId, UINT nextTimerId, int limit, UINT nextPeriod)
{
    if (eye.blinkCount == limit) {
        eye.blinkCount = 0;
        KillTimer(window, timerId);
        SetTimer(window, nextTimerId, nextPeriod, NULL);
    } else {
        eye.eyeFrame = eye.blinkCount % 2 == 0 ? 1 : 0;
        ++eye.blinkCount;
    }
    InvalidateRect(window, NULL, FALSE);
    UpdateWindow(window);
}

void CancelLongPress(HWND window)
{
    if (eye.longPressArmed) {
        KillTimer(window, TIMER_LONG_PRESS);
        eye.longPressArmed = false;
    }
}

LRESULT CALLBACK FloatProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: OnCreate(window); break;
    case WM_PAINT: OnPaint(window); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam)); break;
    case WM_SETTINGCHANGE: RestackFloatButton(); break;
    case WM_LBUTTONDOWN: OnStylusDown(window); break;
    case WM_TIMER: OnTimer(window, wParam); break;
    case WM_MOUSEMOVE: OnStylusMove(window); break;
    case WM_LBUTTONUP: OnStylusUp(window); break;
    case WM_COMMAND: RunAppCommand(window, wParam); break;
    case UM_CAPTURE: OnCapture(wParam != 0, reinterpret_cast<HWND>(lParam)); break;
    case UM_SIPCHANGE: OnSipChange(reinterpret_cast<HWND>(wParam), lParam); break;
    case UM_RELAYOUT: LayoutPanes(false); break;
    case UM_UNLINK: UnlinkAncestor(wParam != 0, reinterpret_cast<HWND>(lParam)); break;
    }
    // Every message answers 0 and none reaches DefWindowProcW: the eye paints and handles the
    // stylus itself, and it is never to be activated, erased or closed by the default handling.
    return 0;
}
