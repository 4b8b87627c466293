// The device's virtual clock: milliseconds since boot, moved only by the scheduler.
#pragma once

#include <cstdint>

namespace ce {

class Clock {
  public:
    // 64 bits inside the device, so that its own time (timers, the scheduler) never wraps.
    uint64_t now() const { return now_; }
    // The low 32 bits, as GetTickCount, GetMessageTime and MSG.time give them: they wrap to 0
    // after 49.7 days, as on Windows CE.
    uint32_t ticks() const { return static_cast<uint32_t>(now_); }
    void set(uint64_t ms) { now_ = ms; }

  private:
    uint64_t now_ = 0;
};

} // namespace ce
