// The SIP watcher: a replacement procedure in front of the shell's SIP window that reports
// each show and hide to the FloatButton and keeps the SIP at its vertical place.
#include "app/sip_watcher.h"

#include <aygshell.h>
#include <windowsx.h>

#include "app/environment.h"
#include "app/main_window.h"
#include "app/messages.h"

SipWatcher::SipWatcher()
    : sipWindow(NULL), sipButton(NULL), savedProc(NULL), sipVisible(false), sipTop(0), sipHeight(0)
{
}

SipWatcher::~SipWatcher()
{
    RemoveSipWatcher();
}

bool InstallSipWatcher(HWND sipWindow, HWND sipButton)
{
    if (sipWindow == NULL) {
        return false;
    }
    sipWatcher.sipWindow = sipWindow;
    sipWatcher.sipButton = sipButton;
    sipWatcher.savedProc = SubclassWindow(sipWindow, SipWatcherProc);
    if (sipWatcher.savedProc == NULL) {
        return false;
    }
    MeasureSip();
    return true;
}

void MeasureSip()
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(sipWatcher.sipWindow, &rect);
    LONG style = GetWindowLongW(sipWatcher.sipWindow, GWL_STYLE);
    sipWatcher.sipVisible = (style & WS_VISIBLE) != 0;
    sipWatcher.sipTop = rect.top;
    sipWatcher.sipHeight = rect.bottom - rect.top;
}

void RemoveSipWatcher()
{
    if (sipWatcher.savedProc == NULL) {
        return;
    }
    SubclassWindow(sipWatcher.sipWindow, sipWatcher.savedProc);
    sipWatcher.savedProc = NULL;
}

namespace {

void ReportSipChange(const WINDOWPOS* position)
{
    LPARAM state = MAKELPARAM(sipWatcher.sipVisible ? 1 : 0, position->cy);
    SendMessageW(environment.FloatButton, UM_SIPCHANGE,
                 reinterpret_cast<WPARAM>(GetForegroundWindow()), state);
}

void OnSettingChange(WPARAM wParam)
{
    // A new input method: the SIP is forced down rather than shown at a new size.
    if (wParam == SPI_SETCURRENTIM) {
        SHSipPreference(environment.MainWindow, SIP_FORCEDOWN);
    }
}

void OnWindowPosChanged(const WINDOWPOS* position)
{
    if (position == NULL) {
        return;
    }
    if (position->cy != sipWatcher.sipHeight) {
        MeasureSip();
    } else if (position->y != sipWatcher.sipTop) {
        // Put it back at its place; the change this causes comes back through here.
        SetWindowPos(sipWatcher.sipWindow, position->hwndInsertAfter, position->x,
                     sipWatcher.sipTop, position->cx, position->cy, position->flags);
    } else if (sipWatcher.sipVisible && (position->flags & SWP_HIDEWINDOW) != 0) {
        sipWatcher.sipVisible = false;
        ReportSipChange(position);
    } else if (!sipWatcher.sipVisible && (position->flags & SWP_SHOWWINDOW) != 0) {
        sipWatcher.sipVisible = true;
        ReportSipChange(position);
    }
}

} // namespace

LRESULT CALLBACK SipWatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_WININICHANGE: OnSettingChange(wParam); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam)); break;
    }
    return CallWindowProcW(sipWatcher.savedProc, window, message, wParam, lParam);
}
