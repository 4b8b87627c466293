// The replacement window procedures that keep captured windows in their panes.
#pragma once

#include <windows.h>

// What the replacement procedures remember between messages, and the flags that keep their
// nested calls from undoing one another.
struct Supervision {
    // A captured window received IDOK or IDCANCEL; cleared at its next deactivation.
    bool dialogDismissed = false;
    // The captured Today screen got a setting change: its next position change is undone once.
    bool todayRefitPending = false;
    // HandleForegroundChange is at work; RestackPanes does nothing meanwhile.
    bool restackSuppressed = false;
    // Each set while its procedure repositions a window itself, so that the position message
    // this causes is passed on untouched.
    bool capturedGuard = false;
    bool ancestorGuard = false;
    bool inboxGuard = false;
};

extern Supervision supervision;

LRESULT CALLBACK CapturedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AncestorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK InboxChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void HandleForegroundChange(HWND window);
HWND FindRelatedWindow(HWND window);

// The rectangle a pane's window and its ancestors are given: paneRect less the menu bar's 26
// pixels at the bottom.
void CorrectedPaneRect(bool isTop, RECT* rectangle);
