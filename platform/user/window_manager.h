// The window manager: windows, classes, z-order, message queues, timers, input, painting.
// (The scheduler hooks are the kernel's WindowSystem; the rest is the window manager's own,
// used by the entry points, the shell and the emulator.)
#pragma once

#include "base/device_current.h"

#include "base/clock.h"
#include "base/device_profile.h"
#include "kernel/window_system.h"
#include "windows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ce {

class Kernel;
class Gdi;
class Process;
class Thread;
class Window;
class ClassRegistry;
class WindowProcedures;
class WindowStack;
class WindowLifecycle;
class MessageRouter;
class WindowPositioner;
class Activation;
class Input;
class Painter;
class Compositor;
class SystemSettings;
class TimerList;
class MenuTable;
class PopupMenuStack;
class Clipboard;
class DialogManager;
template <typename Value> class HandleTable;

class WindowManager final : public WindowSystem, public DeviceCurrent<WindowManager> {
  public:
    WindowManager(Kernel& kernel, Gdi& gdi, Clock& clock, const DeviceProfile& profile);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Scheduler hooks (see WindowSystem).
    bool hasMessage(const Thread& thread) const override;
    bool dispatchNext(Thread& thread) override;
    std::optional<uint64_t> nextTimerDue() const override;
    void fireDueTimers(uint64_t now) override;
    void destroyWindowsOf(const Process& process, bool sendMessages) override;

    // The subsystems below the window manager and what it reads of the device.
    Kernel& kernel() const { return kernel_; }
    Gdi& gdi() const { return gdi_; }
    Clock& clock() const { return clock_; }
    const DeviceProfile& profile() const { return profile_; }

    // Counted MessageBeep calls: the device has no speaker.
    int beeps() const { return beeps_; }
    void beep() { ++beeps_; }

    // Handles. The desktop window is a pseudo window: it has a handle that IsWindow
    // accepts, the screen as its rectangle, and the top-level windows as its children.
    Window* find(HWND handle) const;
    static HWND desktopHandle() { return reinterpret_cast<HWND>(uintptr_t(0x0C)); }

    // The parts.
    ClassRegistry& classes() { return *classes_; }
    WindowProcedures& procedures() { return *procedures_; }
    WindowStack& stack() { return *stack_; }
    const WindowStack& stack() const { return *stack_; }
    WindowLifecycle& lifecycle() { return *lifecycle_; }
    MessageRouter& router() { return *router_; }
    const MessageRouter& router() const { return *router_; }
    WindowPositioner& positioner() { return *positioner_; }
    Activation& activation() { return *activation_; }
    const Activation& activation() const { return *activation_; }
    Input& input() { return *input_; }
    Painter& painter() { return *painter_; }
    Compositor& compositor() { return *compositor_; }
    SystemSettings& settings() { return *settings_; }
    const SystemSettings& settings() const { return *settings_; }
    TimerList& timers() { return *timers_; }
    const TimerList& timers() const { return *timers_; }
    HandleTable<std::unique_ptr<Window>>& handles() { return *handles_; }
    // Menus (HMENU handles), the popup menus on the screen, the clipboard the edit controls
    // share, and the dialogs with their private data.
    MenuTable& menus() { return *menus_; }
    PopupMenuStack& popupMenus() { return *popupMenus_; }
    Clipboard& clipboard() { return *clipboard_; }
    DialogManager& dialogs() { return *dialogs_; }

    // Read-only views for the state dump and the tests.
    // Top-level windows from the top of the z-order down.
    std::vector<const Window*> topLevelWindows() const;
    HWND foregroundWindow() const;
    // The focus window of the foreground thread.
    HWND focusWindow() const;
    HWND captureWindow() const;
    RECT workArea() const;

    // The shell brings the Today screen (or any window) to the front of its band: it is
    // raised like BringWindowToTop, and each window of its band that it passes gets a
    // WM_WINDOWPOSCHANGED carrying kPushedByTodayFlag. Activates it when `activate`.
    void bringToFrontPushingOthers(Window& window, bool activate);
    // Called with the new foreground window (or null) after each change.
    void setForegroundObserver(std::function<void(HWND)> observer);

  private:
    Kernel& kernel_;
    Gdi& gdi_;
    Clock& clock_;
    const DeviceProfile& profile_;
    int beeps_ = 0;
    std::unique_ptr<HandleTable<std::unique_ptr<Window>>> handles_;
    std::unique_ptr<ClassRegistry> classes_;
    std::unique_ptr<WindowProcedures> procedures_;
    std::unique_ptr<WindowStack> stack_;
    std::unique_ptr<TimerList> timers_;
    std::unique_ptr<SystemSettings> settings_;
    std::unique_ptr<MessageRouter> router_;
    std::unique_ptr<WindowLifecycle> lifecycle_;
    std::unique_ptr<WindowPositioner> positioner_;
    std::unique_ptr<Activation> activation_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<MenuTable> menus_;
    std::unique_ptr<PopupMenuStack> popupMenus_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<DialogManager> dialogs_;
};

} // namespace ce
