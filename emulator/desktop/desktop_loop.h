// The interactive run: desktop events in, the device's clock following real time, the
// screen out, until the window is closed.
#pragma once

#include "desktop/desktop_input.h"

#include <cstdint>
#include <functional>

namespace ce {
class Device;
}

namespace ce::emu {

class DesktopWindow;

// Where real time comes from; tests give a fake one.
struct DesktopClock {
    // Real milliseconds from any fixed start.
    std::function<uint64_t()> now;
    // Waits up to `ms` milliseconds, or less when desktop input arrives (where the video
    // driver can wait for it).
    std::function<void(uint32_t ms)> wait;

    static DesktopClock real();
};

class DesktopLoop {
  public:
    // The most device time one iteration lets pass, so that a stall of the desktop does
    // not fire a flood of timers; and the longest wait between iterations (a frame).
    static constexpr uint32_t kMaxStepMs = 100;
    static constexpr uint32_t kFrameMs = 16;
    // The longest wait after a round with no input and nothing new on the screen.
    static constexpr uint32_t kIdleWaitMs = 50;

    DesktopLoop(Device& device, DesktopWindow& window, DesktopClock clock);

    // One iteration: desktop events, the clock, the device until idle, the screen, the wait
    // for the next timer or frame. False once the window has been closed.
    bool step();
    // Steps until the window is closed.
    void run();
    // Steps until `done` holds (checked after each step) or the window is closed, at most
    // `maxSteps` times; true when `done` held.
    bool runUntil(const std::function<bool()>& done, int maxSteps);

    bool closed() const { return closed_; }
    // What the last step waited for, in milliseconds.
    uint32_t lastWait() const { return lastWait_; }

  private:
    // True when there was any event.
    bool pumpEvents();
    // Until the next device timer, at most a frame after a busy round (input, or the screen
    // changed) and kIdleWaitMs after an idle one.
    uint32_t nextWait(bool busy) const;

    Device& device_;
    DesktopWindow& window_;
    DesktopInput input_;
    DesktopClock clock_;
    uint64_t last_;
    bool closed_ = false;
    uint32_t lastWait_ = 0;
};

} // namespace ce::emu
