/*
 * Drives the device from the desktop in steps: drain the events, advance the device by the real
 * time passed, present what changed, then wait. Time is read and waited for through DesktopClock,
 * so the loop can also run on a fake clock. Closing the window ends stepping for good.
 */
#include "desktop/desktop_loop.h"

#include "desktop/desktop_window.h"
#include "screenshot.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "user/window_manager.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace ce::emu {

DesktopClock DesktopClock::real()
{
    return DesktopClock{[] { return static_cast<uint64_t>(SDL_GetTicks64()); },
                        [](uint32_t ms) {
                            // SDL's wait for events polls every millisecond where the video
                            // driver cannot wait (offscreen, dummy): there the loop sleeps.
                            const char* driver = SDL_GetCurrentVideoDriver();
                            // Given a null event, SDL_WaitEventTimeout leaves the event that woke
                            // it in the queue for the next pumpEvents.
                            if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                                std::strcmp(driver, "dummy") == 0)
                                SDL_Delay(ms);
                            else
                                SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
                        }};
}

// last_ is read from the member clock_, so clock_ must stay declared before it. Text input is
// switched on because printing keys reach the device only as text events.
DesktopLoop::DesktopLoop(Device& device, DesktopWindow& window, DesktopClock clock)
    : device_(device), window_(window), input_(device, window.scale()), clock_(std::move(clock)),
      last_(clock_.now())
{
    SDL_StartTextInput();
}

bool DesktopLoop::pumpEvents()
{
    SDL_Event event;
    bool any = false;
    // Events queued behind a close are not handed to the device.
    while (!closed_ && SDL_PollEvent(&event)) {
        any = true;
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_.id()) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                closed_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                window_.invalidate();
        } else {
            input_.handle(event);
        }
    }
    return any;
}

// A timer 7 ms away gives 7; one 400 ms away gives 16 after a busy round and 50 after an idle one.
uint32_t DesktopLoop::nextWait(bool busy) const
{
    uint32_t longest = busy ? kFrameMs : kIdleWaitMs;
    std::optional<uint64_t> due = device_.windows().nextTimerDue();
    uint64_t now = device_.clock().now();
    if (!due)
        return longest;
    // Overdue timers are caught first, as the unsigned difference would wrap.
    return *due <= now ? 0 : static_cast<uint32_t>(std::min<uint64_t>(*due - now, longest));
}

bool DesktopLoop::step()
{
    bool input = pumpEvents();
    if (closed_)
        return false;
    uint64_t now = clock_.now();
    uint64_t elapsed = now > last_ ? now - last_ : 0;
    last_ = now;
    // Time beyond the limit is dropped, not caught up, since last_ already stands at now: a stall
    // of 2500 ms advances the device by 100.
    device_.advance(static_cast<uint32_t>(std::min<uint64_t>(elapsed, kMaxStepMs)));
    // An unchanged screen is neither composed nor shown again.
    RECT changed = composeChanges(device_);
    window_.present(device_.gdi().screen(), changed);
    lastWait_ = nextWait(input || changed.right > changed.left);
    clock_.wait(lastWait_);
    return true;
}

void DesktopLoop::run()
{
    while (step()) {
    }
}

// `done` is not asked before the first step, nor after a step that found the window closed.
bool DesktopLoop::runUntil(const std::function<bool()>& done, int maxSteps)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (!step())
            return false;
        if (done())
            return true;
    }
    return false;
}

} // namespace ce::emu
