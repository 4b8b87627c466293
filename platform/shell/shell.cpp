/*
 * Builds and steers the shell: the Today screen, task bar, SIP, SIP button and applications' menu
 * bars. start registers run as the body of a built-in program and launches it; run then creates
 * the windows and drops a part whose creation fails, so the accessors return null for it. Actions
 * on those windows switch to the main or SIP thread through AsThread first. Menu bars are owned in
 * menuBars_, keyed by window, from addMenuBar until removeMenuBar.
 */
#include "shell.h"

#include "base/text.h"
#include "kernel/kernel.h"
#include "menu_bar.h"
#include "sip_button.h"
#include "sip_window.h"
#include "task_bar.h"
#include "today_screen.h"
#include "user/window_manager.h"

#include <optional>
#include <utility>

namespace ce {

namespace {

// start registers and launches the shell by this one name, so both calls must use the same value.
constexpr const char16_t* kShellImage = u"shell32.exe";

// Runs shell code as the shell's thread, whoever asked for it.
class AsThread {
  public:
    explicit AsThread(Thread* thread)
    {
        // With a null thread no scope is opened and the code runs as its caller. Otherwise the
        // switch lasts until this object goes out of scope.
        if (thread != nullptr)
            scope_.emplace(*thread);
    }

  private:
    std::optional<Kernel::ThreadScope> scope_;
};

// Null before run has set the process and after it has stopped, which turns AsThread into a no-op.
Thread* mainThreadOf(Process* process)
{
    return process && process->running() ? &process->mainThread() : nullptr;
}

} // namespace

std::vector<std::string> Shell::windowClasses()
{
    std::vector<std::string> names;
    for (const WCHAR* name :
         {TaskBar::kClassName, TodayScreen::kDesktopClass, TodayScreen::kHostClass,
          TodayScreen::kViewClass, TodayScreen::kFaceClass, SipWindow::kClassName,
          SipButton::kClassName, MenuBar::kClassName})
        names.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(name)));
    return names;
}

Shell::Shell(Kernel& kernel, WindowManager& windows, const DeviceProfile& profile,
             const Faults& faults)
    : kernel_(kernel), windows_(windows), profile_(profile), faults_(faults), geometry_(profile),
      inputMethods_(standardInputMethods())
{
}

// Defined here, where the headers of the owned parts are included, since std::unique_ptr needs
// complete types to delete them.
Shell::~Shell() = default;

void Shell::start()
{
    // Registration has to come first, because launch refers to the program by name. The lambda
    // keeps this, so the Shell must outlive the process that runs it.
    kernel_.registerBuiltin(
        kShellImage, [this](Process& process) { run(process); }, HighResolution::Aware);
    kernel_.launch(kShellImage, u"");
}

HINSTANCE Shell::instance() const
{
    return process_ ? process_->instance() : nullptr;
}

void Shell::run(Process& process)
{
    // Set before anything else: instance and the thread switches depend on process_ and do nothing
    // useful while it is null.
    process_ = &process;
    HINSTANCE instance = process.instance();

    RECT work = geometry_.workArea();
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0);
    MenuBar::registerClass(instance);

    today_ = std::make_unique<TodayScreen>(*this);
    // A part that cannot be created is reset rather than treated as fatal, and the rest of the
    // shell still starts.
    if (!today_->create(instance))
        today_.reset();
    taskBar_ = std::make_unique<TaskBar>(*this);
    if (!taskBar_->create(instance))
        taskBar_.reset();

    // The SIP lives on a thread of its own.
    sipThread_ = &kernel_.createThread(process, false);
    {
        Kernel::ThreadScope scope(*sipThread_);
        sip_ = std::make_unique<SipWindow>(*this);
        if (!sip_->create(instance, currentInputMethod().height))
            sip_.reset();
    }
    sipButton_ = std::make_unique<SipButton>(*this);
    if (!sipButton_->create(instance))
        sipButton_.reset();

    // Done last, so that the windows created after the desktop do not end up in front of it as the
    // active one.
    if (today_)
        SetForegroundWindow(today_->desktop());
}

HWND Shell::taskBar() const
{
    return taskBar_ ? taskBar_->hwnd() : nullptr;
}
uint64_t Shell::deviceTime() const
{
    return kernel_.clock().now();
}

HWND Shell::desktop() const
{
    return today_ ? today_->desktop() : nullptr;
}
HWND Shell::todayHost() const
{
    return today_ ? today_->host() : nullptr;
}
HWND Shell::todayView() const
{
    return today_ ? today_->view() : nullptr;
}
HWND Shell::todayFace() const
{
    return today_ ? today_->face() : nullptr;
}
HWND Shell::sipWindow() const
{
    return sip_ ? sip_->hwnd() : nullptr;
}
HWND Shell::sipButton() const
{
    return sipButton_ ? sipButton_->hwnd() : nullptr;
}

MenuBar* Shell::menuBar(HWND window) const
{
    auto found = menuBars_.find(window);
    // Null for an unknown window; MenuBar::windowProc then turns to the bar being created.
    return found == menuBars_.end() ? nullptr : found->second.get();
}

MenuBar& Shell::addMenuBar(std::unique_ptr<MenuBar> bar)
{
    // The reference is taken before the pointer is moved away. The bar must already have its
    // window, since the handle is the key, and the reference holds until removeMenuBar.
    MenuBar& added = *bar;
    menuBars_[bar->hwnd()] = std::move(bar);
    return added;
}

void Shell::removeMenuBar(HWND window)
{
    // Erasing destroys the MenuBar, so a bar that calls this from its own handler must not use its
    // members afterwards. An unknown window changes nothing.
    menuBars_.erase(window);
}

bool Shell::sipVisible() const
{
    return sip_ && sip_->visible();
}

RECT Shell::sipRect() const
{
    return sip_ ? sip_->rect() : RECT{};
}

bool Shell::showSip(bool show)
{
    if (!sip_ || sip_->hwnd() == nullptr || !IsWindow(sip_->hwnd()))
        return false;
    {
        // Only show runs as the SIP thread; the inner block ends the switch before the button is
        // updated.
        AsThread as(sipThread_);
        sip_->show(show);
    }
    if (sipButton_)
        sipButton_->update();
    return true;
}

bool Shell::selectInputMethod(std::u16string_view name)
{
    size_t index = 0;
    // The match is exact, including case. An unknown name leaves the current method untouched.
    while (index < inputMethods_.size() && inputMethods_[index].name != name)
        ++index;
    if (index == inputMethods_.size())
        return false;
    // Kept even when there is no SIP, because run takes the height of the current method when it
    // creates one. "Large Keyboard" is index 1 and resizes the panel to 110.
    currentIm_ = index;
    if (sip_) {
        AsThread as(sipThread_);
        sip_->resize(inputMethods_[index].height);
    }
    // Tell every top-level window, as the input method control panel does.
    std::vector<HWND> windows;
    // Handles are collected first because a window may be destroyed while it or another handles
    // the message; IsWindow is asked again before each send for the same reason.
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    AsThread as(mainThreadOf(process_));
    for (HWND window : windows) {
        if (IsWindow(window))
            SendMessageW(window, WM_SETTINGCHANGE, SPI_SETCURRENTIM, 0);
    }
    return true;
}

bool Shell::wantsOkButton(HWND window)
{
    if (window == nullptr)
        return false;
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    // One matching style is enough.
    return (exStyle & WS_EX_CAPTIONOKBTN) != 0 || (style & WS_CAPTION) != 0 ||
           (exStyle & (WS_EX_ABOVESTARTUP | WS_EX_TOOLWINDOW)) != 0;
}

bool Shell::switchTo(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return false;
    AsThread as(mainThreadOf(process_));
    // A hidden application window (Calendar's) stands for the visible window it owns.
    if (!IsWindowVisible(window)) {
        // Walks the top-level windows from the front, so the frontmost visible owned window is
        // chosen. If there is none, the hidden window itself is brought forward.
        for (HWND candidate = GetWindow(GetDesktopWindow(), GW_CHILD); candidate != nullptr;
             candidate = GetWindow(candidate, GW_HWNDNEXT)) {
            if (GetWindow(candidate, GW_OWNER) == window && IsWindowVisible(candidate)) {
                window = candidate;
                break;
            }
        }
    }
    bool done = SetForegroundWindow(window) != FALSE;
    // Refreshed even when the switch was refused; the result still reports the refusal.
    refreshTaskBar();
    return done;
}

bool Shell::minimizeForeground()
{
    HWND foreground = GetForegroundWindow();
    // The desktop is what lies behind the applications, so it is left alone and the call reports
    // false.
    if (foreground == nullptr || foreground == desktop())
        return false;
    AsThread as(mainThreadOf(process_));
    ShowWindow(foreground, SW_MINIMIZE);
    refreshTaskBar();
    return true;
}

bool Shell::okForeground()
{
    HWND foreground = GetForegroundWindow();
    if (foreground == nullptr)
        return false;
    AsThread as(mainThreadOf(process_));
    // True means only that the command was queued, not that the window has closed or handled it.
    return PostMessageW(foreground, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0) != FALSE;
}

bool Shell::bringTodayForward()
{
    HWND today = desktop();
    if (today == nullptr || !IsWindow(today))
        return false;
    // The window manager works on its own Window objects, so the handle is translated first and an
    // unknown one ends the call.
    Window* window = windows_.find(today);
    if (window == nullptr)
        return false;
    AsThread as(mainThreadOf(process_));
    windows_.bringToFrontPushingOthers(*window, true);
    refreshTaskBar();
    return true;
}

void Shell::refreshTaskBar()
{
    if (taskBar_) {
        // Switches threads by itself, so it may be called from any thread, and also from inside a
        // scope that switchTo or the others have already opened.
        AsThread as(mainThreadOf(process_));
        taskBar_->refresh();
    }
}

} // namespace ce
