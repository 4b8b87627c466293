/*
 * Passes sole ownership of a thread's fiber in and out, and destroys threads here, where Fiber is
 * a complete type.
 */
#include "thread.h"

#include "fiber.h"

namespace ce {

Thread::Thread(DWORD id, Process& process, bool ownsMessageLoop)
    : id_(id), process_(process), ownsMessageLoop_(ownsMessageLoop)
{
}

Thread::~Thread() = default;

void Thread::setFiber(std::unique_ptr<Fiber> fiber)
{
    fiber_ = std::move(fiber);
}

std::unique_ptr<Fiber> Thread::releaseFiber()
{
    return std::move(fiber_);
}

} // namespace ce
