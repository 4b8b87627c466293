// The simulated Pocket PC: owns every subsystem, hands each the others it works with, and
// makes them the ones the Win32 entry points act on.
#pragma once

#include "base/clock.h"
#include "base/device_profile.h"
#include "base/faults.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ce {

class Kernel;
class WindowManager;
class Gdi;
class Registry;
class Shell;
class CommonControls;
class CommonDialogs;

// Told each time the device has run until idle: after runUntilIdle, and within advance at each
// time a timer was due and at the end, so it sees every state the screen settles in.
class IdleObserver {
  public:
    virtual void deviceIdle() = 0;

  protected:
    ~IdleObserver() = default;
};

class Device final : public FaultHost {
  public:
    // stateDir holds registry.reg and the device's file system; it must exist.
    Device(DeviceProfile profile, std::filesystem::path stateDir, Faults faults = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The device the Win32 entry points act on: the most recently constructed one that is
    // still alive. Null when there is none; every entry point then fails cleanly. Its
    // subsystems are each subsystem's current() (Kernel::current(), ...).
    static Device* current();

    const DeviceProfile& profile() const { return profile_; }
    const std::filesystem::path& stateDir() const { return stateDir_; }
    Faults& faults() override { return faults_; }
    Clock& clock() { return clock_; }
    Kernel& kernel() { return *kernel_; }
    WindowManager& windows() { return *windows_; }
    Gdi& gdi() { return *gdi_; }
    Registry& registry() { return *registry_; }
    Shell& shell() { return *shell_; }
    CommonControls& commonControls() { return *commonControls_; }
    CommonDialogs& commonDialogs() { return *commonDialogs_; }

    // Starts the shell process and runs until idle.
    void boot();
    // Delivers everything that is due now, without moving the clock.
    void runUntilIdle();
    // Lets `ms` milliseconds of device time pass, firing timers in order.
    void advance(uint32_t ms);
    // An observer stays until removed; it must be removed before it goes.
    void addIdleObserver(IdleObserver& observer);
    void removeIdleObserver(IdleObserver& observer);
    // Ends every process without messages and writes the registry; false when the registry
    // could not be written. Called by the destructor when it was not called before.
    bool shutdown();

    // True while code of the shell process runs (its window procedures, its start-up): the
    // device's own code, whose calls never fail.
    bool runningOwnCode() const override;

    // Counted MessageBeep calls.
    int beeps() const;

  private:
    // Points the entry points at the subsystems of `device` (at none when null).
    static void makeCurrent(Device* device);
    void tellIdle();

    DeviceProfile profile_;
    std::filesystem::path stateDir_;
    Faults faults_;
    Clock clock_;
    bool shutDown_ = false;
    Device* previous_ = nullptr;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Kernel> kernel_;
    std::unique_ptr<Gdi> gdi_;
    std::unique_ptr<WindowManager> windows_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<CommonControls> commonControls_;
    std::unique_ptr<CommonDialogs> commonDialogs_;
    std::vector<IdleObserver*> idleObservers_;
};

} // namespace ce
