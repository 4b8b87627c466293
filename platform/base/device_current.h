// The one object of a subsystem that the Win32 entry points act on: the current device's,
// null when no device is running. The device sets it for each of its subsystems when it
// becomes current and gives the previous device's back when it ends.
#pragma once

namespace ce {

template <typename Subsystem> class DeviceCurrent {
  public:
    static Subsystem* current() { return current_; }
    static void setCurrent(Subsystem* subsystem) { current_ = subsystem; }

  private:
    static inline Subsystem* current_ = nullptr;
};

} // namespace ce
