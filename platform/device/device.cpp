/*
 * Builds the parts of one device, makes them the current ones, drives their time and takes them
 * down again. Parts reach each other through references given at construction or through per-class
 * current pointers, which makeCurrent() switches together. Time moves only through the scheduler,
 * and observers are told whenever it has come to rest. Shutdown stops the kernel before the
 * registry is saved, and destruction runs against the order of construction.
 */
#include "device.h"

#include "commctrl/common_controls.h"
#include "commdlg/common_dialogs.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/controls/standard_controls.h"
#include "user/window_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ce {

namespace {
Device* currentDevice = nullptr;
}

Device::Device(DeviceProfile profile, std::filesystem::path stateDir, Faults faults)
    : profile_(std::move(profile)), stateDir_(std::move(stateDir)), faults_(std::move(faults)),
      previous_(currentDevice)
{
    // Current while its parts are made, so that none of them reaches another device's.
    makeCurrent(this);
    registry_ = std::make_unique<Registry>(stateDir_ / "registry.reg");
    kernel_ = std::make_unique<Kernel>(profile_, stateDir_, clock_, faults_);
    kernel_->files().reserve(registry_->files());
    gdi_ = std::make_unique<Gdi>(profile_, faults_);
    windows_ = std::make_unique<WindowManager>(*kernel_, *gdi_, clock_, profile_);
    registerStandardControls(*windows_);
    // The window manager needs the kernel to be built, so the kernel can learn of it only
    // afterwards.
    kernel_->attachWindowSystem(windows_.get());
    shell_ = std::make_unique<Shell>(*kernel_, *windows_, profile_, faults_);
    commonControls_ = std::make_unique<CommonControls>();
    commonDialogs_ = std::make_unique<CommonDialogs>();
    // The first call found no parts yet and set their current pointers to null; this one publishes
    // the finished parts.
    makeCurrent(this);
}

Device::~Device()
{
    // Runs while all parts still exist. They are then released so that each goes before the ones
    // it holds references to.
    shutdown();
    commonDialogs_.reset();
    commonControls_.reset();
    shell_.reset();
    windows_.reset();
    gdi_.reset();
    kernel_.reset();
    registry_.reset();
    // The previous device returns only if this one is still current; a device made current since
    // then stays so.
    if (currentDevice == this)
        makeCurrent(previous_);
}

Device* Device::current()
{
    return currentDevice;
}

void Device::makeCurrent(Device* device)
{
    currentDevice = device;
    setFaultHost(device);
    Registry::setCurrent(device ? device->registry_.get() : nullptr);
    Kernel::setCurrent(device ? device->kernel_.get() : nullptr);
    Gdi::setCurrent(device ? device->gdi_.get() : nullptr);
    WindowManager::setCurrent(device ? device->windows_.get() : nullptr);
    Shell::setCurrent(device ? device->shell_.get() : nullptr);
    CommonControls::setCurrent(device ? device->commonControls_.get() : nullptr);
    CommonDialogs::setCurrent(device ? device->commonDialogs_.get() : nullptr);
}

int Device::beeps() const
{
    return windows_->beeps();
}

void Device::boot()
{
    shell_->start();
    runUntilIdle();
}

void Device::runUntilIdle()
{
    kernel_->scheduler().runUntilIdle();
    tellIdle();
}

void Device::advance(uint32_t ms)
{
    if (idleObservers_.empty()) {
        kernel_->scheduler().advance(ms);
        return;
    }
    // From one due timer to the next, so the observers see the device idle at each of them;
    // the timers fire as in one step.
    uint64_t target = clock_.now() + ms;
    // With 100 ms to go and a timer due in 30, the steps are 30 and 70, provided no other timer
    // comes due. A timer that is due already does not shorten the step, which would then be zero.
    // Even an advance of 0 makes one pass and tells the observers once.
    do {
        uint64_t now = clock_.now();
        std::optional<uint64_t> due = windows_->nextTimerDue();
        uint64_t stepEnd = due && *due > now && *due < target ? *due : target;
        kernel_->scheduler().advance(static_cast<uint32_t>(stepEnd - now));
        tellIdle();
    } while (clock_.now() < target);
}

void Device::addIdleObserver(IdleObserver& observer)
{
    idleObservers_.push_back(&observer);
}

void Device::removeIdleObserver(IdleObserver& observer)
{
    idleObservers_.erase(std::remove(idleObservers_.begin(), idleObservers_.end(), &observer),
                         idleObservers_.end());
}

void Device::tellIdle()
{
    if (idleObservers_.empty())
        return;
    // A copy: an observer may remove itself while told.
    std::vector<IdleObserver*> observers = idleObservers_;
    for (IdleObserver* observer : observers)
        observer->deviceIdle();
}

bool Device::runningOwnCode() const
{
    // shell_ is empty while the device is being built or taken down; the answer is then false.
    return shell_ && shell_->process() != nullptr &&
           &kernel_->currentProcess() == shell_->process();
}

bool Device::shutdown()
{
    // Only the first call does the work and reports whether the registry was saved; later ones,
    // such as the destructor's, return true at once.
    if (shutDown_)
        return true;
    shutDown_ = true;
    kernel_->shutdown();
    return registry_->save();
}

} // namespace ce
