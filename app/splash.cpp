// The splash dialog: centred on the screen for three seconds; when it ends the FloatButton
// appears and the application that was in front gets the foreground back.
#include "app/splash.h"

#include "app/environment.h"

namespace {

void OnInitDialog(HWND dialog)
{
    splash.foregroundBeforeSplash = GetForegroundWindow();
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(dialog, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    SetWindowPos(dialog, NULL, (environment.screenWidth - width) / 2,
                 (environment.screenHeight - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A splash whose timer cannot be set would stay up for ever and the eye never show, so it
    // ends as soon as the message loop runs, as if its timer had fired (the FloatButton does not
    // exist yet here).
    if (SetTimer(dialog, SPLASH_TIMER, SPLASH_PERIOD, NULL) == 0) {
        PostMessageW(dialog, WM_TIMER, SPLASH_TIMER, 0);
    }
    SetForegroundWindow(dialog);
}

void OnTimer(HWND dialog)
{
    KillTimer(dialog, SPLASH_TIMER);
    ShowWindow(environment.FloatButton, SW_SHOW);
    UpdateWindow(environment.FloatButton);
    // A splash that cannot be destroyed is hidden, so that it never stays up in front of the eye.
    if (!DestroyWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
    }
    SetForegroundWindow(splash.foregroundBeforeSplash);
}

} // namespace

BOOL CALLBACK SplashProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_TIMER: OnTimer(dialog); return TRUE;
    }
    return FALSE;
}
