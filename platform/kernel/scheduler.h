// Runs the device: delivers queued messages of event-driven threads, resumes waiting
// message loops, and moves the virtual clock from timer to timer.
#pragma once

#include <cstdint>
#include <vector>

namespace ce {

class Kernel;
class Thread;

class Scheduler {
  public:
    explicit Scheduler(Kernel& kernel);

    // Called by a message loop (GetMessageW, a modal loop) whose thread has nothing to
    // retrieve. On the thread's own fiber it lets the device run until the thread has a
    // message; elsewhere it does one step of device work in place. Returns false when
    // nothing can ever arrive (the device stopped), so the loop must give up.
    bool waitForMessage(Thread& thread);

    // One unit of work: one message for an event-driven thread, or resuming one waiting
    // loop that has a message. False when there was nothing to do.
    bool step();
    void runUntilIdle();
    // Lets `ms` of device time pass, firing timers at their due times.
    void advance(uint32_t ms);

    // Runs a fiber-backed thread from its start until it first waits or ends.
    void start(Thread& thread);
    // True while executing on some thread's fiber rather than the device's own stack.
    bool onFiber() const;

    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

  private:
    void resume(Thread& thread);
    // The threads, in process order, that have a message to handle now.
    std::vector<Thread*> readyThreads() const;

    Kernel& kernel_;
    Thread* running_ = nullptr; // fiber thread now executing, null on the device stack
    bool stopped_ = false;
};

} // namespace ce
