#include "device_recording.h"

#include "output_file.h"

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
    // Only composed, not brought up to date as a screenshot is: a recording never makes the
    // device paint anything it would not paint by itself.
    device_.windows().compositor().compose();
    recorder_.capture(device_.gdi().screen(), device_.clock().now());
}

void DeviceRecording::finish()
{
    device_.removeIdleObserver(*this);
    watching_ = false;
    std::string gif;
    try {
        gif = recorder_.finish(device_.clock().now());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot write '" + file_.string() + "': " + error.what());
    }
    writeOutputFile(file_, gif);
}

} // namespace ce::emu
