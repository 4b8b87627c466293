// Capturing a window into a pane and giving it back.
#include "panes/pane_slot.h"

#include "app/environment.h"
#include "panes/layout.h"
#include "panes/supervision.h"
#include "settings/settings.h"

#include <windowsx.h>

#include <new>

namespace {

// The desktop window is sized as if its pane began at the top of the panes: the pane's bottom
// less the task bar and the menu bar. In the top pane and for the whole work area that is the
// pane's height less the menu bar; in the bottom pane the desktop reaches below the screen,
// and the Today windows inside it are what fit the pane.
constexpr int TODAY_DESKTOP_SHORTFALL = PANE_TOP + PANE_WINDOW_SHORTFALL;
// The Today windows inside the desktop stop one pixel lower than an application's window
// would, where the shell's own layout of the Today screen puts them.
constexpr int TODAY_HOST_SHORTFALL = PANE_WINDOW_SHORTFALL - 1;

// Gives a window its own procedure back; false when there is no such window. The restore is
// tried before asking whether the window exists, so that a failed IsWindow never leaves a
// window with a procedure of ours, which would outlive the program.
bool RestoreWindowProc(HWND window, WNDPROC saved)
{
    if (SubclassWindow(window, saved) != NULL) {
        return true;
    }
    return IsWindow(window) && SubclassWindow(window, saved) != NULL;
}

// Frees a pane's ancestor list, giving each ancestor that still exists its own procedure.
void FreeAncestorLinks(PaneSlot* slot)
{
    while (RelatedLink* link = slot->ancestorHead) {
        slot->ancestorHead = link->next;
        RestoreWindowProc(link->window, link->savedAncestorProc);
        delete link;
    }
    slot->ancestorTail = NULL;
}

// A pane whose window vanished without a release still holds its records; they describe
// windows that no longer exist, so they are dropped before the pane is used again.
void DropVanishedCapture(PaneSlot* slot)
{
    if (slot->window == NULL) {
        return;
    }
    if (slot->savedStatusBarProc != NULL) {
        RestoreWindowProc(slot->statusBar, slot->savedStatusBarProc);
    }
    if (slot->savedListViewProc != NULL) {
        RestoreWindowProc(slot->listView, slot->savedListViewProc);
    }
    FreeAncestorLinks(slot);
    ClearPaneSlot(slot);
}

// Sets the Inbox status bar to its own geometry again so that InboxChildProc places it.
void ReplaceStatusBar(HWND window, HWND statusBar)
{
    RECT rect;
    if (!GetWindowRect(statusBar, &rect)) {
        return;
    }
    POINT corner = {rect.left, rect.top};
    ScreenToClient(window, &corner);
    // The right screen coordinate as the width, as for the pane's window: the two agree while
    // the window begins at x 0.
    SetWindowPos(statusBar, NULL, corner.x, corner.y, rect.right, rect.bottom - rect.top,
                 SWP_NOZORDER);
}

} // namespace

bool HasClassName(HWND window, LPCWSTR className)
{
    WCHAR name[CLASS_NAME_LENGTH];
    if (GetClassNameW(window, name, CLASS_NAME_LENGTH) <= 0) {
        return false;
    }
    return _wcsicmp(name, className) == 0;
}

void ClearPaneSlot(PaneSlot* slot)
{
    *slot = {};
}

bool IsDialogLike(HWND window)
{
    LONG style = GetWindowLongW(window, GWL_STYLE);
    LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    return (style & WS_CAPTION) != 0 || (exStyle & WS_EX_ABOVESTARTUP) != 0 ||
           (exStyle & WS_EX_TOOLWINDOW) != 0;
}

void LinkAncestor(PaneSlot* slot, HWND window)
{
    RelatedLink* link = new (std::nothrow) RelatedLink{};
    if (link == NULL) {
        return;
    }
    link->window = window;
    link->savedAncestorProc = SubclassWindow(window, AncestorWindowProc);
    // A procedure that could not be replaced has nothing to give back.
    if (link->savedAncestorProc == NULL) {
        delete link;
        return;
    }
    if (slot->ancestorHead == NULL) {
        slot->ancestorHead = link;
    } else {
        slot->ancestorTail->next = link;
    }
    slot->ancestorTail = link;
}

void UnlinkAncestor(bool isTop, HWND window)
{
    PaneSlot& slot = PaneSlotOf(isTop);
    RelatedLink* previous = NULL;
    RelatedLink* link = slot.ancestorHead;
    while (link != NULL && link->window != window) {
        previous = link;
        link = link->next;
    }
    if (link == NULL) {
        return;
    }
    if (previous == NULL) {
        slot.ancestorHead = link->next;
    } else {
        previous->next = link->next;
    }
    if (slot.ancestorTail == link) {
        slot.ancestorTail = previous;
    }
    delete link;
}

void CapturePane(bool isTop, HWND window)
{
    PaneSlot* slot = &PaneSlotOf(isTop);
    DropVanishedCapture(slot);

    RECT rect = environment.workArea;
    PaneRect(isTop, &rect);
    slot->window = window;
    slot->paneRect = rect;
    slot->savedWindowProc = SubclassWindow(window, CapturedWindowProc);
    // A window whose procedure could not be replaced cannot be held in the pane.
    if (slot->savedWindowProc == NULL) {
        ClearPaneSlot(slot);
        return;
    }

    if (GetSettings()->getWindowAutosize() && HasClassName(window, L"Inbox.MainWnd")) {
        slot->statusBar = FindDescendantByClass(window, L"msctls_statusbar32");
        slot->listView = FindDescendantByClass(window, L"SysListView32");
    }
    if (slot->statusBar != NULL) {
        slot->savedStatusBarProc = SubclassWindow(slot->statusBar, InboxChildProc);
    }
    if (slot->listView != NULL) {
        slot->savedListViewProc = SubclassWindow(slot->listView, InboxChildProc);
    }

    for (HWND ancestor = GetParent(window); ancestor != NULL; ancestor = GetParent(ancestor)) {
        LinkAncestor(slot, ancestor);
    }

    if (slot->window != NULL) {
        FitWindowToPane(window, &rect);
    }
    if (slot->statusBar != NULL) {
        ReplaceStatusBar(window, slot->statusBar);
    }
    RestackPanes();
}

bool ReleasePane(bool isTop, bool refit)
{
    PaneSlot* slot = &PaneSlotOf(isTop);
    HWND window = slot->window;
    // A window that vanished without a release keeps its pane named until the next capture
    // into it drops the records (DropVanishedCapture).
    if (window == NULL || !RestoreWindowProc(window, slot->savedWindowProc)) {
        return false;
    }
    if (slot->savedStatusBarProc != NULL) {
        RestoreWindowProc(slot->statusBar, slot->savedStatusBarProc);
    }
    if (slot->savedListViewProc != NULL) {
        RestoreWindowProc(slot->listView, slot->savedListViewProc);
    }
    FreeAncestorLinks(slot);

    if (refit || window == environment.desktopWindow) {
        RECT whole = environment.workArea;
        FitWindowToPane(window, &whole);
    }
    ClearPaneSlot(slot);

    // The Today screen shows through wherever a pane is now empty.
    InvalidateRect(environment.todayView, NULL, FALSE);
    UpdateWindow(environment.todayView);
    return true;
}

void FitWindowToPane(HWND window, const RECT* rectangle)
{
    RECT pane = *rectangle;
    panes.fittingInProgress = true;
    if (window == environment.desktopWindow) {
        FitTodayScreen(&pane);
    } else {
        // Applications size themselves to the work area on this notification; the send
        // returns once they have.
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &pane, 0);
        SendMessageW(window, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
        RECT whole = environment.workArea;
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &whole, 0);

        // The width is the right edge: the two agree while the work area starts at x 0.
        int x = pane.left;
        int y = pane.top;
        int width = pane.right;
        int height = pane.bottom - pane.top - PANE_WINDOW_SHORTFALL;
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;

        if (GetSettings()->getWindowAutosize()) {
            RECT current;
            if (GetWindowRect(window, &current) &&
                (current.bottom - current.top != height || current.top != pane.top)) {
                SetWindowPos(window, NULL, x, y, width, height, flags);
            }
        }
        for (HWND ancestor = GetParent(window); ancestor != NULL; ancestor = GetParent(ancestor)) {
            SetWindowPos(ancestor, NULL, x, y, width, height, flags);
        }
    }
    // The pane rectangle is passed as it is: screen coordinates used as client coordinates.
    InvalidateRect(window, &pane, FALSE);
    UpdateWindow(window);
    panes.fittingInProgress = false;
}

void FitTodayScreen(const RECT* rectangle)
{
    const RECT pane = *rectangle;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int hostHeight = pane.bottom - pane.top - TODAY_HOST_SHORTFALL;

    if (environment.todayFaceWindow != NULL) {
        SetWindowPos(environment.desktopWindow, NULL, pane.left, pane.top, pane.right,
                     pane.bottom - TODAY_DESKTOP_SHORTFALL, flags);
        SetWindowPos(environment.todayFaceWindow, NULL, 0, 0, pane.right, hostHeight, flags);
        return;
    }

    RECT viewRect = {0, 0, 0, 0};
    GetWindowRect(environment.todayView, &viewRect);
    POINT view = {viewRect.left, viewRect.top};
    ScreenToClient(environment.todayHost, &view);

    SetWindowPos(environment.desktopWindow, NULL, pane.left, pane.top, pane.right,
                 pane.bottom - TODAY_DESKTOP_SHORTFALL, flags);
    // One pixel beyond each side edge.
    SetWindowPos(environment.todayHost, NULL, -1, 0, pane.right + 2, hostHeight, flags);
    int viewWidth = (IsPocketPcCe3() || IsPocketPcCe420()) ? environment.screenWidth
                                                           : environment.screenWidth + 1;
    SetWindowPos(environment.todayView, NULL, view.x, view.y, viewWidth, hostHeight - view.y,
                 flags);
    RefreshToday();
}

void RecapturePane(bool isTop)
{
    HWND window = PaneSlotOf(isTop).window;
    if (window == NULL) {
        return;
    }
    ReleasePane(isTop, false);
    CapturePane(isTop, window);
}
