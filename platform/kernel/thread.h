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

    Fiber* fiber() const { return fiber_.get(); }
    void setFiber(std::unique_ptr<Fiber> fiber);

    // Set while the thread's own loop waits for a message.
    bool waiting() const { return waiting_; }
    void setWaiting(bool waiting) { waiting_ = waiting; }

private:
    DWORD id_;
    Process& process_;
    bool ownsMessageLoop_;
    bool waiting_ = false;
    std::unique_ptr<Fiber> fiber_;
};

} // namespace ce
