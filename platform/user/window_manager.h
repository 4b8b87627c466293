// The window manager: windows, classes, z-order, message queues, timers, input, painting.
// (Contract used by the kernel; the rest of the class is the window manager's own.)
#pragma once

#include <cstdint>
#include <optional>

namespace ce {

class Device;
class Process;
class Thread;

class WindowManager {
public:
    explicit WindowManager(Device& device);
    ~WindowManager();

    // Scheduler hooks.
    // True when GetMessageW on `thread` would retrieve something now (posted, input, quit,
    // a window to paint, a due timer).
    bool hasMessage(const Thread& thread) const;
    // For an event-driven thread: retrieves one message by the usual priorities and
    // dispatches it; WM_QUIT ends the thread's process. False when there was none.
    bool dispatchNext(Thread& thread);
    // The earliest due time of any timer, if there is one.
    std::optional<uint32_t> nextTimerDue() const;
    // Makes every timer due at or before `now` ready to be retrieved.
    void fireDueTimers(uint32_t now);

    // Process end: destroys the windows of the process (with or without messages), its
    // timers and queued messages.
    void destroyWindowsOf(const Process& process, bool sendMessages);
};

} // namespace ce
