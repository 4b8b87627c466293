/* The active window goes: ShowWindow(SW_HIDE), SetWindowPos(SWP_HIDEWINDOW | SWP_NOACTIVATE)
 * and DestroyWindow each hand the activation to the next window. */
#include "conformance.h"

/* Each window is created visible and so activated in turn; the last one made ends up active and in
   front. */
static HWND make(const char* name, int y)
{
    return conf_window(name, 0, WS_POPUP | WS_VISIBLE, 10, y, 100, 60, NULL, NULL);
}

void conf_scenario(void)
{
    HWND back = make("back", 10);
    HWND middle = make("middle", 40);
    HWND front = make("front", 70);
    conf_zorder();
    conf_state();

    conf_step("ShowWindow SW_HIDE of the active window");
    conf_result("ShowWindow", ShowWindow(front, SW_HIDE));
    conf_state();
    conf_zorder();

    conf_step("SetWindowPos SWP_HIDEWINDOW | SWP_NOACTIVATE of the active window");
    /* With front hidden, middle is the active window this step needs. SWP_NOACTIVATE does not let
       it keep the activation once hidden. */
    conf_result("SetWindowPos", SetWindowPos(middle, NULL, 0, 0, 0, 0,
                                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                                 SWP_HIDEWINDOW | SWP_NOACTIVATE));
    conf_state();

    conf_step("shown again");
    ShowWindow(front, SW_SHOW);
    /* Middle is shown last so that it is the active one when destroyed below; in the other order
       front would be. */
    ShowWindow(middle, SW_SHOW);
    conf_state();
    conf_zorder();

    conf_step("DestroyWindow of the active window");
    DestroyWindow(middle);
    conf_state();

    conf_step("DestroyWindow of an inactive window");
    /* Front took over from middle, so the activation should not move here. */
    DestroyWindow(back);
    conf_state();

    conf_step("DestroyWindow of the last window");
    DestroyWindow(front);
    conf_state();
}
