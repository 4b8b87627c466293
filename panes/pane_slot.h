// The two pane slots: what was done to a captured window so that it can be undone, and the
// operations that capture a window into a pane and give it back.
#pragma once

#include <windows.h>

// One ancestor of a captured window whose window procedure was replaced.
struct RelatedLink {
    HWND window = NULL;
    WNDPROC savedAncestorProc = NULL;
    RelatedLink* next = NULL;
};

// Everything recorded for the window of one pane. `window` null means the pane is empty.
struct PaneSlot {
    WNDPROC savedWindowProc = NULL;
    // Null when nothing was replaced.
    WNDPROC savedStatusBarProc = NULL;
    WNDPROC savedListViewProc = NULL;
    RelatedLink* ancestorHead = NULL;
    RelatedLink* ancestorTail = NULL;
    HWND window = NULL;
    // Only for the Inbox main window: its status bar and message list.
    HWND statusBar = NULL;
    HWND listView = NULL;
    RECT paneRect = {0, 0, 0, 0};
};

// The two panes, and the flag that tells the replacement procedures a fit is under way.
struct Panes {
    // Indexed by the pane flag: 0 the bottom pane, 1 the top pane.
    PaneSlot slots[2];
    // True while FitWindowToPane moves or sizes a window.
    bool fittingInProgress = false;
};

extern Panes panes;
inline PaneSlot& bottomPane = panes.slots[0];
inline PaneSlot& topPane = panes.slots[1];

inline PaneSlot& PaneSlotOf(bool isTop)
{
    return panes.slots[isTop ? 1 : 0];
}

void ClearPaneSlot(PaneSlot* slot);
// Takes the window into the pane, which every caller has released first.
void CapturePane(bool isTop, HWND window);
// Gives the pane's window back; refit gives it the whole work area (the Today screen always
// gets it). False when the pane is empty or its window no longer exists.
bool ReleasePane(bool isTop, bool refit);
void FitWindowToPane(HWND window, const RECT* rectangle);
void FitTodayScreen(const RECT* rectangle);
void RecapturePane(bool isTop);
void LinkAncestor(PaneSlot* slot, HWND window);
// A destroyed ancestor of the pane's window: its link is taken out of the list and freed.
void UnlinkAncestor(bool isTop, HWND window);
// A window that is never captured and never hides the splitter bar.
bool IsDialogLike(HWND window);

// Reads a class name with the 24-unit limit and compares it without regard to case.
bool HasClassName(HWND window, LPCWSTR className);
