// The device's virtual clock: milliseconds since boot, moved only by the scheduler.
#pragma once

#include <cstdint>

namespace ce {

class Clock {
  public:
    uint32_t now() const { return now_; }
    void set(uint32_t ms) { now_ = ms; }

  private:
    uint32_t now_ = 0;
};

} // namespace ce
