// InboxChildProc: the replacement procedure of the status bar and the message list of a
// captured Inbox main window, which keeps them inside the pane.
#include "panes/pane_slot.h"
#include "panes/supervision.h"

namespace {

// How much shorter than its parent the message list of the bottom pane is, besides the
// status bar's height. The Inbox lays its list out for a window that starts at the top of the
// panes; in the bottom pane that list would run on under the status bar, so it is cut to end
// above it, leaving the 20 pixels of the Inbox's header row above the list.
constexpr int BOTTOM_LIST_SHORTFALL = 20;

int HeightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

void PlaceChild(HWND child, bool isTop, const PaneSlot& slot, const WINDOWPOS* position)
{
    HWND parent = GetParent(child);
    RECT parentRect = {0, 0, 0, 0};
    GetWindowRect(parent, &parentRect);
    int parentHeight = HeightOf(parentRect);

    RECT childRect = {0, 0, 0, 0};
    GetWindowRect(child, &childRect);
    POINT corner = {childRect.left, childRect.top};
    ScreenToClient(parent, &corner);
    int x = corner.x;
    int y = corner.y;
    int width = childRect.right - childRect.left;
    int height = HeightOf(childRect);

    if (HasClassName(parent, L"Inbox.MainWnd")) {
        if (HasClassName(child, L"msctls_statusbar32")) {
            // Keeps to the parent's bottom edge, one pixel shorter than it made itself, so that
            // the bar's top line falls on the list's last row instead of below it.
            height -= 1;
            y = parentHeight - height;
        } else if (HasClassName(child, L"SysListView32") && !isTop) {
            // Without a status bar window the list is only the fixed amount shorter.
            int statusHeight = 0;
            RECT statusRect;
            if (slot.statusBar != NULL && GetWindowRect(slot.statusBar, &statusRect)) {
                statusHeight = HeightOf(statusRect);
            }
            height = parentHeight - statusHeight - BOTTOM_LIST_SHORTFALL;
        }
    }
    // The record says SWP_NOMOVE or SWP_NOSIZE for what its own change left alone; the
    // geometry worked out here is whole, so both parts of it apply.
    supervision.inboxGuard = true;
    SetWindowPos(child, position->hwndInsertAfter, x, y, width, height,
                 position->flags & ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE));
    supervision.inboxGuard = false;
}

} // namespace

LRESULT CALLBACK InboxChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool isTop;
    if (window == topPane.statusBar || window == topPane.listView) {
        isTop = true;
    } else if (window == bottomPane.statusBar || window == bottomPane.listView) {
        isTop = false;
    } else {
        // Released already: there is no saved procedure to pass it to.
        return 0;
    }
    const PaneSlot& slot = PaneSlotOf(isTop);
    WNDPROC ownProc = window == slot.statusBar ? slot.savedStatusBarProc : slot.savedListViewProc;

    if (message == WM_WINDOWPOSCHANGED && !supervision.inboxGuard) {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        bool movedOrSized =
            (position->flags & SWP_NOSIZE) == 0 || (position->flags & SWP_NOMOVE) == 0;
        if (movedOrSized) {
            PlaceChild(window, isTop, slot, position);
            return 0;
        }
    }
    return CallWindowProcW(ownProc, window, message, wParam, lParam);
}
