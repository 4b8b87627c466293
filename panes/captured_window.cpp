// CapturedWindowProc: the replacement procedure of a captured window. It keeps the window
// in its pane, hides activation from the application and follows it to its other windows.
#include "app/environment.h"
#include "app/messages.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_window.h"

namespace {

// Message 0x0700 (WM_USER + 0x300) is not one of the window manager's own: it comes from
// outside the application, and it is kept from a captured application as activation is, so
// that nothing but the pane decides where the application's window goes.
constexpr UINT MESSAGE_0700 = 0x0700;

// Bits the Pocket PC shell sets in WINDOWPOS.flags of WM_WINDOWPOSCHANGED beyond the SWP_
// values: the window was sent behind the others by a minimise (the smart-minimise button), or
// it was passed over when the Today screen was brought to the front.
constexpr UINT MINIMIZED_TO_BACK = 0x20000000;
constexpr UINT PUSHED_BY_TODAY = 0x40000000;

struct ThreadAndProcess {
    DWORD thread;
    DWORD process;
};

bool SameOwner(const ThreadAndProcess& a, const ThreadAndProcess& b)
{
    return a.thread == b.thread && a.process == b.process;
}

ThreadAndProcess OwnerOf(HWND window)
{
    ThreadAndProcess owner = {0, 0};
    if (window != NULL) {
        owner.thread = GetWindowThreadProcessId(window, &owner.process);
    }
    return owner;
}

void OnDestroy(bool isTop)
{
    // The pane is given up through the float button's own Release command, exactly as if the
    // user had chosen it: this runs inside the application's message, and the slots change only
    // in the float button's procedure.
    SendMessageW(environment.FloatButton, WM_COMMAND, isTop ? IDM_RELEASE_TOP : IDM_RELEASE_BOTTOM,
                 0);
}

// The captured window lost activation to `activated` (null when that window belongs to
// another thread).
void OnDeactivate(HWND window, bool isTop, HWND activated)
{
    HWND next = activated;
    bool targetIsTop = isTop;
    if (next == NULL && supervision.dialogDismissed) {
        next = FindRelatedWindow(window);
    }

    HWND foreground = GetForegroundWindow();
    ThreadAndProcess front = OwnerOf(foreground);
    ThreadAndProcess shell = OwnerOf(environment.desktopWindow);
    ThreadAndProcess top = OwnerOf(topPane.window);
    ThreadAndProcess bottom = OwnerOf(bottomPane.window);

    if (next != NULL) {
        // The application brought another of its windows forward.
    } else if (SameOwner(front, shell) && (SameOwner(front, top) || SameOwner(front, bottom))) {
        // A pane holds a window of the shell's own thread, such as the Today screen.
        if (foreground != topPane.window && foreground != bottomPane.window) {
            next = foreground;
            targetIsTop = !isTop;
        }
    } else {
        HandleForegroundChange(NULL);
    }

    if (next != NULL && GetSettings()->getAutoCapture()) {
        // The new window may size itself to the work area before it is captured.
        RECT pane = PaneSlotOf(targetIsTop).paneRect;
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &pane, 0);
        SendMessageW(environment.FloatButton, UM_CAPTURE, targetIsTop ? 1 : 0,
                     reinterpret_cast<LPARAM>(next));
    }
    supervision.dialogDismissed = false;
}

void OnActivate(HWND window, bool isTop, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case WA_INACTIVE: OnDeactivate(window, isTop, reinterpret_cast<HWND>(lParam)); break;
    case WA_ACTIVE:
    case WA_CLICKACTIVE: RestackPanes(); break;
    }
}

bool OnSettingChange(HWND window)
{
    if (window == environment.desktopWindow) {
        supervision.todayRefitPending = true;
        return true;
    }
    return panes.fittingInProgress || barDrag.splitterDragging;
}

// Answers whether the position message is passed on to the application.
bool OnPositionChanged(HWND window, bool isTop, const WINDOWPOS* position)
{
    bool passOn = true;
    // The window manager marks a window sent behind the others by a minimise or by the Today
    // screen coming forward: the panes' order, or the bar, must follow.
    if ((position->flags & (MINIMIZED_TO_BACK | PUSHED_BY_TODAY)) != 0) {
        if (topPane.window == environment.desktopWindow ||
            bottomPane.window == environment.desktopWindow) {
            RestackPanes();
            passOn = false;
        } else {
            HandleForegroundChange(window);
        }
    } else if (window != environment.desktopWindow || supervision.todayRefitPending) {
        if (!panes.fittingInProgress && !barDrag.splitterDragging && !supervision.capturedGuard) {
            RECT current;
            RECT target;
            GetWindowRect(window, &current);
            CorrectedPaneRect(isTop, &target);
            if (!EqualRect(&current, &target)) {
                supervision.capturedGuard = true;
                SetWindowPos(window, position->hwndInsertAfter, target.left, target.top,
                             target.right, target.bottom - target.top, position->flags);
                supervision.capturedGuard = false;
                passOn = false;
            }
        }
    }
    if (supervision.todayRefitPending) {
        // The Today screen is put back once after each setting change.
        supervision.todayRefitPending = false;
        passOn = false;
    }
    return passOn;
}

} // namespace

LRESULT CALLBACK CapturedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool isTop = window == topPane.window;
    WNDPROC ownProc = NULL;
    if (isTop) {
        ownProc = topPane.savedWindowProc;
    } else if (window == bottomPane.window) {
        ownProc = bottomPane.savedWindowProc;
    } else {
        // Released already, or never recorded: there is no saved procedure to pass it to.
        return 0;
    }

    switch (message) {
    case WM_DESTROY:
        // Releasing the pane empties the slot; the procedure saved at capture still gets it.
        OnDestroy(isTop);
        break;
    // The application never sees itself activated or deactivated: its own handling would
    // bring it to full screen or hide its SIP, undoing the pane.
    case WM_ACTIVATE: OnActivate(window, isTop, wParam, lParam); return 0;
    case WM_ENABLE:
        if (wParam == 1) {
            PostMessageW(environment.FloatButton, UM_RELAYOUT, 0, 0);
        }
        break;
    case WM_SETTINGCHANGE:
        if (!OnSettingChange(window)) {
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        if (!OnPositionChanged(window, isTop, reinterpret_cast<const WINDOWPOS*>(lParam))) {
            return 0;
        }
        break;
    case WM_NCACTIVATE: return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            supervision.dialogDismissed = true;
        }
        break;
    case MESSAGE_0700: return 0;
    }
    return CallWindowProcW(ownProc, window, message, wParam, lParam);
}
