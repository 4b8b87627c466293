#include "device_recording.h"

#include "output_file.h"
#include "screenshot.h"

#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/window_manager.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace ce::emu {

DeviceRecording::DeviceRecording(Device& device, std::filesystem::path file)
    : device_(device), file_(std::move(file)),
      recorder_(device.gdi().screen().width(), device.gdi().screen().height())
{
    deviceIdle();
    device_.addIdleObserver(*this);
}

DeviceRecording::~DeviceRecording()
{
    if (watching_)
        device_.removeIdleObserver(*this);
}

void DeviceRecording::deviceIdle()
{
    // As a screenshot and the desktop window show it: the task bar brought up to date first.
    const Compositor& compositor = device_.windows().compositor();
    // A compose since the last capture that was not ours (a screenshot, the desktop window)
    // changed a part we were not told of: the whole screen is compared then.
    bool missed = seenChanges_ != compositor.changeCount();
    RECT changed = composeChanges(device_);
    seenChanges_ = compositor.changeCount();
    const Bitmap& screen = device_.gdi().screen();
    if (missed)
        changed = RECT{0, 0, screen.width(), screen.height()};
    if (changed.right > changed.left && changed.bottom > changed.top)
        recorder_.capture(screen, changed, device_.clock().now());
}

void DeviceRecording::finish()
{
    device_.removeIdleObserver(*this);
    watching_ = false;
    // What was drawn since the device was last idle (a screenshot's task bar) shows too.
    deviceIdle();
    std::string gif;
    try {
        gif = recorder_.finish(device_.clock().now());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot write '" + file_.string() + "': " + error.what());
    }
    writeOutputFile(file_, gif);
}

} // namespace ce::emu
