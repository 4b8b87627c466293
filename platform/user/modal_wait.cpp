#include "modal_wait.h"

#include "kernel/kernel.h"
#include "window_manager.h"

namespace ce {

namespace {
std::function<bool()>& idleHook()
{
    static std::function<bool()> hook;
    return hook;
}
} // namespace

bool waitForModalInput()
{
    if (idleHook())
        return idleHook()();
    WindowManager* windows = WindowManager::current();
    if (!windows)
        return false;
    Kernel& kernel = windows->kernel();
    Thread& thread = kernel.currentThread();
    if (kernel.scheduler().onFiber())
        return kernel.scheduler().waitForMessage(thread);
    // Without a fiber to switch from, only the device's own work can bring a message.
    return kernel.scheduler().step() || windows->hasMessage(thread);
}

void setModalIdleHook(std::function<bool()> hook)
{
    idleHook() = std::move(hook);
}

} // namespace ce
