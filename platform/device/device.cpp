#include "device.h"

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/window_manager.h"

#include <utility>

namespace ce {

namespace {
Device* currentDevice = nullptr;
}

Device::Device(DeviceProfile profile, std::filesystem::path stateDir, Faults faults)
    : profile_(std::move(profile)), stateDir_(std::move(stateDir)), faults_(std::move(faults)),
      previous_(currentDevice)
{
    currentDevice = this;
    setFaultHost(this);
    registry_ = std::make_unique<Registry>(*this);
    kernel_ = std::make_unique<Kernel>(*this);
    gdi_ = std::make_unique<Gdi>(*this);
    windows_ = std::make_unique<WindowManager>(*this);
    shell_ = std::make_unique<Shell>(*this);
}

Device::~Device()
{
    shutdown();
    shell_.reset();
    windows_.reset();
    gdi_.reset();
    kernel_.reset();
    registry_.reset();
    if (currentDevice == this) {
        currentDevice = previous_;
        setFaultHost(previous_);
    }
}

Device* Device::current()
{
    return currentDevice;
}

void Device::boot()
{
    shell_->start();
    runUntilIdle();
}

void Device::runUntilIdle()
{
    kernel_->scheduler().runUntilIdle();
}

void Device::advance(uint32_t ms)
{
    kernel_->scheduler().advance(ms);
}

bool Device::runningOwnCode() const
{
    return shell_ && shell_->process() != nullptr &&
           &kernel_->currentProcess() == shell_->process();
}

bool Device::shutdown()
{
    if (shutDown_)
        return true;
    shutDown_ = true;
    kernel_->scheduler().stop();
    for (const auto& process : kernel_->processes()) {
        if (process->running())
            kernel_->kill(*process);
    }
    return registry_->save();
}

} // namespace ce
