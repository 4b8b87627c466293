// The Pocket PC shell, process "shell32.exe": task bar, Today screen, SIP and SIP button.
#pragma once

#include "base/device_current.h"

#include "input_method.h"
#include "shell_geometry.h"

#include "base/device_profile.h"
#include "base/faults.h"
#include "windef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

class Kernel;
class WindowManager;
class Process;
class Thread;
class TaskBar;
class TodayScreen;
class SipWindow;
class SipButton;
class MenuBar;

class Shell : public DeviceCurrent<Shell> {
  public:
    // `faults` leaves shell windows out.
    Shell(Kernel& kernel, WindowManager& windows, const DeviceProfile& profile,
          const Faults& faults);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Registers and launches "shell32.exe", which creates the shell's windows.
    void start();
    // The classes of the windows the shell creates, any of which a no-window: fault leaves out.
    static std::vector<std::string> windowClasses();

    const DeviceProfile& profile() const { return profile_; }
    const Faults& faults() const { return faults_; }
    const ShellGeometry& geometry() const { return geometry_; }
    // The shell's process and module instance; null before start().
    Process* process() const { return process_; }
    HINSTANCE instance() const;
    // Milliseconds since boot in 64 bits, which do not wrap as GetTickCount does.
    uint64_t deviceTime() const;

    // The shell's windows (null when not created, e.g. suppressed by a fault).
    HWND taskBar() const;
    HWND desktop() const;
    HWND todayHost() const;
    HWND todayView() const;
    HWND todayFace() const;
    HWND sipWindow() const;
    HWND sipButton() const;

    // The objects behind the windows, for their window procedures (null before start()).
    TaskBar* taskBarWindow() const { return taskBar_.get(); }
    TodayScreen* todayScreen() const { return today_.get(); }
    SipWindow* sipPanel() const { return sip_.get(); }
    SipButton* sipButtonWindow() const { return sipButton_.get(); }
    // The application menu bars ("menu_worker"), by window.
    MenuBar* menuBar(HWND window) const;
    MenuBar& addMenuBar(std::unique_ptr<MenuBar> bar);
    void removeMenuBar(HWND window);
    // A window is being created by `bar`: route its first messages there.
    void setCreatingMenuBar(MenuBar* bar) { creatingMenuBar_ = bar; }
    MenuBar* creatingMenuBar() const { return creatingMenuBar_; }

    // The SIP, as the SIP button and SHSipPreference change it. False when there is no SIP
    // window.
    bool showSip(bool show);
    bool toggleSip() { return showSip(!sipVisible()); }
    bool sipVisible() const;
    // The SIP window's screen rectangle (empty when there is none).
    RECT sipRect() const;

    // Input methods of the SIP, by name ("Keyboard", "Large Keyboard").
    const std::vector<InputMethod>& inputMethods() const { return inputMethods_; }
    const InputMethod& currentInputMethod() const { return inputMethods_[currentIm_]; }
    // Selects an input method: resizes the SIP window at the same bottom edge and broadcasts
    // WM_SETTINGCHANGE with SPI_SETCURRENTIM. False for an unknown name.
    bool selectInputMethod(std::u16string_view name);

    // The task list: brings that top-level window to the front.
    bool switchTo(HWND window);
    // The task bar's X: sends the foreground application to the back (SW_MINIMIZE).
    bool minimizeForeground();
    // The task bar's ok: WM_COMMAND IDOK to the foreground window.
    bool okForeground();
    // Brings the Today screen to the front, pushing the others down.
    bool bringTodayForward();
    // True when the task bar shows ok for that window rather than X.
    static bool wantsOkButton(HWND window);

    // Repaints the task bar when the foreground window or its title changed since it last
    // painted (the task bar also checks on its own timer).
    void refreshTaskBar();

    // How often the Today view repainted because the program asked it to.
    int todayRefreshCount() const { return todayRefreshes_; }
    void countTodayRefresh() { ++todayRefreshes_; }

  private:
    void run(Process& process);

    Kernel& kernel_;
    WindowManager& windows_;
    const DeviceProfile& profile_;
    const Faults& faults_;
    ShellGeometry geometry_;
    Process* process_ = nullptr;
    Thread* sipThread_ = nullptr;
    std::unique_ptr<TaskBar> taskBar_;
    std::unique_ptr<TodayScreen> today_;
    std::unique_ptr<SipWindow> sip_;
    std::unique_ptr<SipButton> sipButton_;
    std::map<HWND, std::unique_ptr<MenuBar>> menuBars_;
    MenuBar* creatingMenuBar_ = nullptr;
    std::vector<InputMethod> inputMethods_;
    size_t currentIm_ = 0;
    int todayRefreshes_ = 0;
};

} // namespace ce
