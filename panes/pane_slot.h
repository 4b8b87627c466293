// The two pane slots: what was done to a captured window so that it can be undone, and the
// operations that capture a window into a pane and give it back.
#pragma once

#include <windows.h>

// One ancestor of a captured window whose window procedure was replaced.
struct RelatedLink {
    HWND window;
    WNDPROC savedAncestorProc;
    RelatedLink* next;
};

// Everything recorded for the window of one pane. `window` null means the pane is empty.
struct PaneSlot {
    WNDPROC savedWindowProc;
    WNDPROC savedStatusBarProc;
    WNDPROC savedListViewProc;
    RelatedLink* ancestorHead;
    RelatedLink* ancestorTail;
    HWND window;
    HWND statusBar;
    HWND listView;
    RECT paneRect;
};

// Indexed by the pane flag: 0 the bottom pane, 1 the top pane. Defined with the other
// process-wide objects so that they are built in their order.
extern PaneSlot paneSlots[2];
inline PaneSlot& bottomPane = paneSlots[0];
inline PaneSlot& topPane = paneSlots[1];

inline PaneSlot& PaneSlotOf(bool isTop)
{
    return paneSlots[isTop ? 1 : 0];
}

// True while FitWindowToPane moves or sizes a window.
extern bool fittingInProgress;

void ClearPaneSlot(PaneSlot* slot);
void CapturePane(bool isTop, PaneSlot* slot, HWND window);
bool ReleasePane(bool isTop, PaneSlot* slot, bool refit);
void FitWindowToPane(HWND window, const RECT* rectangle);
void FitTodayScreen(const RECT* rectangle);
void RecapturePane(bool isTop);
void LinkAncestor(PaneSlot* slot, HWND window);
// A window that is never captured and never hides the splitter bar.
bool IsDialogLike(HWND window);

// Reads a class name with the 24-unit limit and compares it without regard to case.
bool HasClassName(HWND window, LPCWSTR className);
