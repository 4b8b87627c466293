#include "scheduler.h"

#include "fiber.h"
#include "kernel.h"
#include "window_system.h"

#include <stdexcept>

namespace ce {

namespace {
// A device that is still busy after this many steps without going idle has a window that
// keeps feeding itself messages; stopping beats hanging the host.
constexpr long kMaxStepsPerSettle = 2'000'000;
} // namespace

Scheduler::Scheduler(Kernel& kernel) : kernel_(kernel) {}

bool Scheduler::onFiber() const
{
    return running_ != nullptr;
}

void Scheduler::resume(Thread& thread)
{
    Thread* previous = running_;
    running_ = &thread;
    thread.setActive(true);
    thread.setWaiting(false);
    {
        Kernel::ThreadScope scope(thread);
        thread.fiber()->resume();
    }
    thread.setActive(false);
    running_ = previous;
    if (thread.fiber()->finished())
        thread.setFiber(nullptr);
}

void Scheduler::start(Thread& thread)
{
    if (thread.fiber() != nullptr)
        resume(thread);
}

bool Scheduler::waitForMessage(Thread& thread)
{
    if (stopped_)
        return false;
    if (running_ == &thread && thread.fiber() != nullptr) {
        // The scope of the code that waits (a device loop on a program's thread) outlives the
        // other threads' turns.
        Process* code = kernel_.codeScopeProcess();
        thread.setWaiting(true);
        thread.fiber()->yield();
        thread.setWaiting(false);
        kernel_.resumeCodeScope(code);
        return !stopped_;
    }
    // A loop running nested on someone else's stack: do device work in place. With nothing
    // left to do, nothing can arrive until the caller returns, so the loop must give up.
    return step();
}

bool Scheduler::step()
{
    if (stopped_)
        return false;
    // The candidates are picked first: what a thread runs may start processes and so grow
    // the process table being walked.
    for (Thread* ready : readyThreads()) {
        if (ready->ownsMessageLoop()) {
            resume(*ready);
            return true;
        }
        Kernel::ThreadScope scope(*ready);
        ready->setActive(true);
        bool dispatched = kernel_.windowSystem()->dispatchNext(*ready);
        ready->setActive(false);
        if (dispatched)
            return true;
    }
    return false;
}

std::vector<Thread*> Scheduler::readyThreads() const
{
    std::vector<Thread*> ready;
    const WindowSystem* windows = kernel_.windowSystem();
    if (windows == nullptr)
        return ready;
    for (const auto& process : kernel_.processes()) {
        if (!process->running())
            continue;
        for (const auto& thread : process->threads()) {
            if (thread->active() || !windows->hasMessage(*thread))
                continue;
            // A thread with loops of its own is resumed only where its loop waits.
            if (!thread->ownsMessageLoop() || (thread->fiber() != nullptr && thread->waiting()))
                ready.push_back(thread.get());
        }
    }
    return ready;
}

void Scheduler::runUntilIdle()
{
    long steps = 0;
    while (step()) {
        if (++steps > kMaxStepsPerSettle)
            throw std::runtime_error("the device does not settle: messages keep arriving");
    }
}

void Scheduler::advance(uint32_t ms)
{
    Clock& clock = kernel_.clock();
    WindowSystem* windows = kernel_.windowSystem();
    uint64_t target = clock.now() + ms;
    runUntilIdle();
    while (!stopped_ && windows != nullptr) {
        std::optional<uint64_t> due = windows->nextTimerDue();
        if (!due || *due > target)
            break;
        if (*due > clock.now())
            clock.set(*due);
        windows->fireDueTimers(clock.now());
        runUntilIdle();
    }
    clock.set(target);
    runUntilIdle();
}

} // namespace ce
