/*
 * Sizes, scales and titles a window from the device's profile and ties the loop to it, with SDL
 * started first by member order.
 */
#include "desktop/desktop_run.h"

#include "device/device.h"

namespace ce::emu {

DesktopRun::DesktopRun(Device& device, DesktopClock clock)
    : window_(DesktopWindow::titleFor(device.profile()), device.profile().screenWidth,
              device.profile().screenHeight,
              DesktopWindow::scaleFor(device.profile().screenWidth, device.profile().screenHeight)),
      loop_(device, window_, std::move(clock))
{
}

} // namespace ce::emu
