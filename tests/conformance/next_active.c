/* Which window becomes active when the active one goes: its owner first; tool windows and
 * hidden or disabled windows are passed over. */
#include "conformance.h"

static HWND make(const char* name, DWORD exStyle, int y, HWND owner)
{
    return conf_window(name, exStyle, WS_POPUP | WS_VISIBLE, 10, y, 100, 40, owner, NULL);
}

void conf_scenario(void)
{
    HWND plain = make("plain", 0, 10, NULL);
    HWND owner = make("owner", 0, 30, NULL);
    HWND tool = make("tool", WS_EX_TOOLWINDOW, 50, NULL);
    HWND owned = make("owned", 0, 70, owner);
    conf_zorder();
    conf_state();

    conf_step("destroying an owned window activates its owner");
    /* Plain is activated just before owned, which makes it the previously active window; the owner
       must still be chosen over it. */
    SetActiveWindow(plain);
    SetActiveWindow(owned);
    conf_zorder();
    DestroyWindow(owned);
    conf_state();

    conf_step("hiding the active window passes over a tool window above the next one");
    /* Raised without activation, tool lies above plain while owner stays active, so hiding owner
       has to skip tool to reach plain. */
    SetWindowPos(tool, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    conf_zorder();
    ShowWindow(owner, SW_HIDE);
    conf_state();

    conf_step("a disabled window is passed over");
    ShowWindow(owner, SW_SHOW);
    HWND disabled = make("disabled", 0, 90, NULL);
    EnableWindow(disabled, FALSE);
    /* The second argument is the window to be placed behind, so disabled comes directly below
       owner and is the first candidate in z-order when owner is destroyed. */
    SetWindowPos(disabled, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    conf_zorder();
    conf_state();
    DestroyWindow(owner);
    conf_state();

    DestroyWindow(disabled);
    DestroyWindow(tool);
    DestroyWindow(plain);
}
