// The replacement window procedures that keep captured windows in their panes.
#pragma once

#include <windows.h>

// A captured window received IDOK or IDCANCEL; cleared at its next deactivation.
extern bool dialogDismissed;
// The captured Today screen got a setting change: its next position change is undone once.
extern bool todayRefitPending;
// HandleForegroundChange is at work; RestackPanes does nothing meanwhile.
extern bool restackSuppressed;

LRESULT CALLBACK CapturedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AncestorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK InboxChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void HandleForegroundChange(HWND window);
HWND FindRelatedWindow(HWND window);

// The rectangle a pane's window and its ancestors are given: paneRect less 26 at the bottom.
void CorrectedPaneRect(bool isTop, RECT* rectangle);
