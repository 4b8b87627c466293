// What the replacement window procedures share: the foreground change and the search for
// another window of a captured application.
#include "panes/supervision.h"

#include "app/environment.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"

namespace {

// Helper windows of an application that never take over its pane. The input method's helper
// is spelt FAKEIMEUI here and FAKEIMUI in the Switch To list: each list keeps the name it has
// always matched, so neither changes what it leaves out.
const LPCWSTR kNeverRelatedClasses[] = {L"menu_worker", L"Ime", L"FAKEIMEUI", L"CATEGNOTIFY"};

struct RelatedSearch {
    WCHAR className[CLASS_NAME_LENGTH];
    DWORD thread;
    DWORD process;
    HWND found;
};

BOOL CALLBACK TestRelatedWindow(HWND window, LPARAM lParam)
{
    RelatedSearch* search = reinterpret_cast<RelatedSearch*>(lParam);
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    if (thread != search->thread || process != search->process) {
        return TRUE;
    }
    WCHAR className[CLASS_NAME_LENGTH];
    if (GetClassNameW(window, className, CLASS_NAME_LENGTH) <= 0) {
        return TRUE;
    }
    if (_wcsicmp(className, search->className) == 0) {
        return TRUE;
    }
    for (LPCWSTR helper : kNeverRelatedClasses) {
        if (_wcsicmp(className, helper) == 0) {
            return TRUE;
        }
    }
    search->found = window;
    return FALSE;
}

} // namespace

void CorrectedPaneRect(bool isTop, RECT* rectangle)
{
    *rectangle = PaneSlotOf(isTop).paneRect;
    rectangle->bottom -= PANE_WINDOW_SHORTFALL;
}

void HandleForegroundChange(HWND window)
{
    if (supervision.restackSuppressed) {
        return;
    }
    HWND foreground = GetForegroundWindow();
    supervision.restackSuppressed = true;
    if (foreground == topPane.window || foreground == bottomPane.window) {
        // One of the two applications was sent to the back: the other goes with it.
        if (window != NULL && window == topPane.window && bottomPane.window != NULL) {
            ShowWindow(bottomPane.window, SW_MINIMIZE);
        } else if (window != NULL && window == bottomPane.window && topPane.window != NULL) {
            ShowWindow(topPane.window, SW_MINIMIZE);
        }
    } else if (!IsDialogLike(foreground)) {
        // Another application is in front; a dialog or menu leaves the bar where it is.
        SetWindowPos(environment.SplitterBar, NULL, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    supervision.restackSuppressed = false;
}

HWND FindRelatedWindow(HWND window)
{
    RelatedSearch search = {};
    if (GetClassNameW(window, search.className, CLASS_NAME_LENGTH) <= 0) {
        search.className[0] = 0;
    }
    search.thread = GetWindowThreadProcessId(window, &search.process);
    search.found = NULL;
    EnumWindows(TestRelatedWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != NULL ? search.found : window;
}
