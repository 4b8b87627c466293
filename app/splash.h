// The start-up picture: shown for three seconds, then the FloatButton appears.
#pragma once

#include <windows.h>

constexpr UINT SPLASH_TIMER = 1;
constexpr UINT SPLASH_PERIOD = 3000;

struct Splash {
    // The window in front when the splash opened; brought back when it ends.
    HWND foregroundBeforeSplash = NULL;
};

extern Splash splash;

BOOL CALLBACK SplashProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
