// AncestorWindowProc: the replacement procedure of each ancestor of a captured window. It
// keeps the ancestor on its pane and reports its destruction.
#include "app/environment.h"
#include "app/messages.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "splitter/splitter_window.h"

namespace {

bool IsAncestorOfTopPane(HWND window)
{
    if (topPane.window == NULL) {
        return false;
    }
    for (HWND up = GetParent(topPane.window); up != NULL; up = GetParent(up)) {
        if (up == window) {
            return true;
        }
    }
    return false;
}

RelatedLink* FindLink(const PaneSlot& slot, HWND window)
{
    for (RelatedLink* link = slot.ancestorHead; link != NULL; link = link->next) {
        if (link->window == window) {
            return link;
        }
    }
    return NULL;
}

// Answers whether the position message is passed on.
bool OnPositionChanged(HWND window, bool isTop, const WINDOWPOS* position)
{
    bool movedOrSized = (position->flags & SWP_NOSIZE) == 0 || (position->flags & SWP_NOMOVE) == 0;
    if (!movedOrSized || panes.fittingInProgress || barDrag.splitterDragging ||
        supervision.ancestorGuard) {
        return true;
    }
    RECT current;
    RECT target;
    GetWindowRect(window, &current);
    CorrectedPaneRect(isTop, &target);
    if (EqualRect(&current, &target)) {
        return true;
    }
    supervision.ancestorGuard = true;
    SetWindowPos(window, position->hwndInsertAfter, target.left, target.top, target.right,
                 target.bottom - target.top, position->flags);
    supervision.ancestorGuard = false;
    return false;
}

} // namespace

LRESULT CALLBACK AncestorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool isTop = IsAncestorOfTopPane(window);
    RelatedLink* link = FindLink(PaneSlotOf(isTop), window);
    if (link == NULL) {
        // Unlinked already: there is no saved procedure to pass it to.
        return 0;
    }
    WNDPROC ownProc = link->savedAncestorProc;

    switch (message) {
    case WM_SETTINGCHANGE:
        // Ancestors never react to work-area changes.
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (!OnPositionChanged(window, isTop, reinterpret_cast<const WINDOWPOS*>(lParam))) {
            return 0;
        }
        break;
    case WM_DESTROY: {
        // The link is freed by the float button, so the own procedure was read before.
        LRESULT result = CallWindowProcW(ownProc, window, message, wParam, lParam);
        SendMessageW(environment.FloatButton, UM_UNLINK, isTop ? 1 : 0,
                     reinterpret_cast<LPARAM>(window));
        return result;
    }
    }
    return CallWindowProcW(ownProc, window, message, wParam, lParam);
}
