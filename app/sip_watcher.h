// Watches the shell's soft input panel by subclassing its window, and tells the FloatButton
// when it is shown or hidden.
#pragma once

#include <windows.h>

struct SipWatcher {
    HWND sipWindow;
    // Not used by the watcher; stored here for the restacking code.
    HWND sipButton;
    WNDPROC savedProc;
    bool sipVisible;
    int sipTop;
    int sipHeight;

    SipWatcher();
    // Gives the SIP window its own procedure back.
    ~SipWatcher();
    SipWatcher(const SipWatcher&) = delete;
    SipWatcher& operator=(const SipWatcher&) = delete;
};

// Defined with the other process-wide objects.
extern SipWatcher sipWatcher;

// Subclasses sipWindow; false when it is null or cannot be subclassed.
bool InstallSipWatcher(HWND sipWindow, HWND sipButton);
// Re-reads sipTop, sipHeight and sipVisible from the SIP window.
void MeasureSip();
LRESULT CALLBACK SipWatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts the SIP window's own procedure back, if it was replaced.
void RemoveSipWatcher();
