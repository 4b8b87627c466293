/*
 * Looks the window up through the current WindowManager on each call, so having no manager gives
 * the same null or false as having no such window.
 */
#include "control_data.h"

#include "window.h"
#include "window_manager.h"

namespace ce {

namespace {

Window* findWindow(HWND window)
{
    WindowManager* windows = WindowManager::current();
    return windows ? windows->find(window) : nullptr;
}

} // namespace

ControlData* findControlData(HWND window)
{
    Window* found = findWindow(window);
    return found ? found->controlData() : nullptr;
}

bool setControlData(HWND window, std::unique_ptr<ControlData> data)
{
    Window* found = findWindow(window);
    if (!found)
        return false;
    found->setControlData(std::move(data));
    return true;
}

void dropControlData(HWND window)
{
    // Storing null replaces the window's pointer; a window that cannot be found is ignored.
    setControlData(window, nullptr);
}

} // namespace ce
