// A simulated thread: the code that owns windows and a message queue.
#pragma once

#include "windef.h"

#include <memory>

namespace ce {

class Process;
class Fiber;

class Thread {
  public:
    Thread(DWORD id, Process& process, bool ownsMessageLoop);
    ~Thread();

    DWORD id() const { return id_; }
    Process& process() const { return process_; }

    // True for a thread that runs message loops of its own (the program's GUI thread): it
    // runs on a fiber and waits inside GetMessageW. Other threads are event driven: the
    // device dispatches their queued messages for them.
    bool ownsMessageLoop() const { return ownsMessageLoop_; }

    DWORD lastError() const { return lastError_; }
    void setLastError(DWORD error) { lastError_ = error; }

    // True while the thread's code is somewhere on the host stack (its fiber is running, or
    // it is nested inside another thread's call).
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    Fiber* fiber() const { return fiber_.get(); }
    void setFiber(std::unique_ptr<Fiber> fiber);
    std::unique_ptr<Fiber> releaseFiber();

    // Set while the thread's own loop waits for a message.
    bool waiting() const { return waiting_; }
    void setWaiting(bool waiting) { waiting_ = waiting; }

  private:
    DWORD id_;
    Process& process_;
    bool ownsMessageLoop_;
    bool waiting_ = false;
    bool active_ = false;
    DWORD lastError_ = 0;
    std::unique_ptr<Fiber> fiber_;
};

} // namespace ce
