/*
 * Expands a short class description into a WNDCLASSW and adds it to a window manager's class
 * table, together with the token its procedure table gives for the window procedure. The overload
 * without a manager uses the current one and returns false when there is none.
 */
#include "system_class.h"

#include "user/window_class.h"
#include "user/window_manager.h"
#include "user/window_procedures.h"

namespace ce {

bool registerSystemClass(WindowManager& windows, const SystemClass& description)
{
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = description.procedure;
    wc.cbWndExtra = description.windowExtraBytes;
    wc.hInstance = nullptr;
    // No class brush: every platform class paints its whole background itself.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = reinterpret_cast<LPCWSTR>(description.name);
    return windows.classes().add(wc, windows.procedures().tokenFor(description.procedure)) !=
           nullptr;
}

bool registerSystemClass(const SystemClass& description)
{
    WindowManager* windows = WindowManager::current();
    return windows && registerSystemClass(*windows, description);
}

} // namespace ce
