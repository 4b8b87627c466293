/*
 * Owns the parts of the window system and connects them to the kernel's scheduler. Most methods
 * pass a call on to one part; the parts reach each other through the WindowManager reference they
 * were given. Windows themselves belong to the handle table, so find() is the way to tell whether
 * a handle still names a live window. dispatchNext() is the central path: one message is
 * retrieved, translated by the input part and dispatched by the router.
 */
#include "window_manager.h"

#include "activation.h"
#include "clipboard.h"
#include "compositor.h"
#include "base/handle_table.h"
#include "dialog_manager.h"
#include "input.h"
#include "kernel/kernel.h"
#include "menu_table.h"
#include "message_router.h"
#include "painter.h"
#include "popup_menu.h"
#include "system_settings.h"
#include "timer_list.h"
#include "window.h"
#include "window_class.h"
#include "window_lifecycle.h"
#include "window_positioner.h"
#include "window_procedures.h"
#include "window_stack.h"

namespace ce {

namespace {
// Window handles: small even numbers from 0x10, never reused.
constexpr uintptr_t kFirstWindowHandle = 0x10;
// Counting from 0x10 in steps of 2 gives 0x10, 0x12, 0x14, so the desktop's handle 0x0C lies below
// the range and find() returns null for it.
constexpr uintptr_t kWindowHandleStep = 2;

} // namespace

// Parts are built in the order the header declares them, not the order written here. Those given
// *this see a manager still under construction, so their constructors must not use a part declared
// later. Destruction runs backwards, with the handle table last of the parts.
WindowManager::WindowManager(Kernel& kernel, Gdi& gdi, Clock& clock, const DeviceProfile& profile)
    : kernel_(kernel), gdi_(gdi), clock_(clock), profile_(profile),
      handles_(std::make_unique<HandleTable<std::unique_ptr<Window>>>(kFirstWindowHandle,
                                                                      kWindowHandleStep)),
      classes_(std::make_unique<ClassRegistry>()),
      procedures_(std::make_unique<WindowProcedures>()), stack_(std::make_unique<WindowStack>()),
      timers_(std::make_unique<TimerList>()),
      settings_(std::make_unique<SystemSettings>(profile, gdi)),
      router_(std::make_unique<MessageRouter>(*this)),
      lifecycle_(std::make_unique<WindowLifecycle>(*this)),
      positioner_(std::make_unique<WindowPositioner>(*this)),
      activation_(std::make_unique<Activation>(*this)), input_(std::make_unique<Input>(*this)),
      painter_(std::make_unique<Painter>(*this)), compositor_(std::make_unique<Compositor>(*this)),
      menus_(std::make_unique<MenuTable>()), popupMenus_(std::make_unique<PopupMenuStack>()),
      clipboard_(std::make_unique<Clipboard>()), dialogs_(std::make_unique<DialogManager>())
{
}

// Defined here because the unique_ptr members need complete types, which the header only declares.
WindowManager::~WindowManager() = default;

Window* WindowManager::find(HWND handle) const
{
    const auto* window = handles_->find(reinterpret_cast<uintptr_t>(handle));
    return window ? window->get() : nullptr;
}

bool WindowManager::hasMessage(const Thread& thread) const
{
    return router_->hasMessage(thread);
}

bool WindowManager::dispatchNext(Thread& thread)
{
    std::optional<MSG> msg = router_->retrieve(thread, nullptr, 0, 0, true);
    if (!msg)
        return false;
    // WM_QUIT reaches no window procedure: it ends the process with wParam as exit code, and
    // counts as a handled message.
    if (msg->message == WM_QUIT) {
        kernel_.endProcess(thread.process(), static_cast<int>(msg->wParam));
        return true;
    }
    input_->translate(*msg);
    router_->dispatch(*msg);
    return true;
}

std::optional<uint64_t> WindowManager::nextTimerDue() const
{
    return timers_->nextDue();
}

void WindowManager::fireDueTimers(uint64_t now)
{
    timers_->fireDue(now);
}

void WindowManager::destroyWindowsOf(const Process& process, bool sendMessages)
{
    lifecycle_->destroyWindowsOf(process, sendMessages);
}

std::vector<const Window*> WindowManager::topLevelWindows() const
{
    // The two iterators come from separate calls, so frontToBack() must return a reference to one
    // vector, not a copy. The result is a snapshot that does not follow later z-order changes.
    return std::vector<const Window*>(stack_->frontToBack().begin(), stack_->frontToBack().end());
}

HWND WindowManager::foregroundWindow() const
{
    Window* w = activation_->foreground();
    return w ? w->handle() : nullptr;
}

HWND WindowManager::focusWindow() const
{
    Window* w = activation_->focus();
    return w ? w->handle() : nullptr;
}

HWND WindowManager::captureWindow() const
{
    Window* w = activation_->capture();
    return w ? w->handle() : nullptr;
}

RECT WindowManager::workArea() const
{
    return settings_->workArea();
}

void WindowManager::bringToFrontPushingOthers(Window& window, bool activate)
{
    positioner_->bringToFrontPushingOthers(window, activate);
}

} // namespace ce

namespace ce {

void WindowManager::setForegroundObserver(std::function<void(HWND)> observer)
{
    activation_->setForegroundObserver(std::move(observer));
}

} // namespace ce
