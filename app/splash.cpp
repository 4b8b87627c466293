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
    SetTimer(dialog, SPLASH_TIMER, SPLASH_PERIOD, NULL);
    SetForegroundWindow(dialog);
}

void OnTimer(HWND dialog)
{
    KillTimer(dialog, SPLASH_TIMER);
    ShowWindow(environment.FloatButton, SW_SHOW);
    UpdateWindow(environment.FloatButton);
    DestroyWindow(dialog);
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
