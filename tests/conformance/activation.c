/* Activation between two top-level windows of one thread: showing activates, SetActiveWindow
 * and SetForegroundWindow move it, and the focus follows through DefWindowProcW. */
#include "conformance.h"

void conf_scenario(void)
{
    conf_step("first shown");
    HWND first = conf_window("first", 0, WS_POPUP | WS_VISIBLE, 10, 20, 100, 80, NULL, NULL);
    conf_state();

    conf_step("second shown");
    HWND second = conf_window("second", 0, WS_POPUP | WS_VISIBLE, 30, 40, 100, 80, NULL, NULL);
    conf_state();
    conf_zorder();

    conf_step("SetActiveWindow first");
    conf_printf("SetActiveWindow -> %s", conf_name_of(SetActiveWindow(first)));
    conf_state();
    conf_zorder();

    conf_step("SetForegroundWindow second");
    conf_result("SetForegroundWindow", SetForegroundWindow(second));
    conf_state();

    conf_step("SetActiveWindow of the active window");
    conf_printf("SetActiveWindow -> %s", conf_name_of(SetActiveWindow(second)));

    conf_step("SetFocus first");
    conf_printf("SetFocus -> %s", conf_name_of(SetFocus(first)));
    conf_state();

    DestroyWindow(first);
    DestroyWindow(second);
}
