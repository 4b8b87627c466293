// What the kernel and its scheduler need of the window manager, which sits above them: the
// messages a thread has to retrieve, the timers, and the windows a process leaves behind.
#pragma once

#include <cstdint>
#include <optional>

namespace ce {

class Process;
class Thread;

class WindowSystem {
  public:
    // True when GetMessageW on `thread` would retrieve something now (posted, input, quit,
    // a window to paint, a due timer).
    virtual bool hasMessage(const Thread& thread) const = 0;
    // For an event-driven thread: retrieves one message by the usual priorities and
    // dispatches it; WM_QUIT ends the thread's process. False when there was none.
    virtual bool dispatchNext(Thread& thread) = 0;
    // The earliest due time of any timer, if there is one.
    virtual std::optional<uint64_t> nextTimerDue() const = 0;
    // Makes every timer due at or before `now` ready to be retrieved.
    virtual void fireDueTimers(uint64_t now) = 0;
    // Process end: destroys the windows of the process (with or without messages), its
    // timers and queued messages.
    virtual void destroyWindowsOf(const Process& process, bool sendMessages) = 0;

  protected:
    ~WindowSystem() = default;
};

} // namespace ce
