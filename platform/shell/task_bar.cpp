/*
 * Draws the bar along the screen's edge and turns taps on it into shell actions. State flows one
 * way: current() takes a snapshot of the foreground window, title, button kind and minute,
 * WM_PAINT stores that snapshot in painted_ and draws it, and refresh() asks for a repaint when a
 * new snapshot differs. A one-second timer and the end of each tap both go through refresh(), so
 * an unchanged bar costs a comparison and no drawing. Window messages reach the object through
 * Shell::current(), so without a shell they get default handling.
 */
#include "task_bar.h"

#include "shell.h"
#include "shell_drawing.h"
#include "shell_window.h"

namespace ce {

namespace {

// Compared with wParam in WM_TIMER, so a timer with another id does not refresh the bar.
constexpr UINT_PTR kClockTimer = 1;
// In milliseconds. The label changes once a minute, but checking each second keeps it from lagging
// by much more than a second.
constexpr UINT kClockPeriod = 1000;
// The device's clock starts at 8:00 at boot.
constexpr DWORD kBootMinute = 8 * 60;

std::u16string windowTitle(HWND window)
{
    // Room for 127 characters and the terminator; a longer title arrives cut off.
    WCHAR buffer[128] = {};
    int length = GetWindowTextW(window, buffer, 128);
    // A length of 0, for an untitled window or a failed call, gives an empty string.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length > 0 ? length : 0);
}

// "8:05" for minute 485 of the day.
std::u16string clockLabel(DWORD minuteOfDay)
{
    std::u16string text;
    DWORD hour = minuteOfDay / 60;
    DWORD minute = minuteOfDay % 60;
    // The hour has no leading zero, while the minute below has two digits at all times: 485 gives
    // hour 8 and minute 5, so "8", ":", "0", "5".
    if (hour >= 10)
        text.push_back(static_cast<char16_t>(u'0' + hour / 10));
    text.push_back(static_cast<char16_t>(u'0' + hour % 10));
    text.push_back(u':');
    text.push_back(static_cast<char16_t>(u'0' + minute / 10));
    text.push_back(static_cast<char16_t>(u'0' + minute % 10));
    return text;
}

} // namespace

TaskBar::TaskBar(Shell& shell) : shell_(shell) {}

TaskBar::~TaskBar()
{
    if (titleFont_)
        DeleteObject(titleFont_);
    if (clockFont_)
        DeleteObject(clockFont_);
}

bool TaskBar::create(HINSTANCE instance)
{
    if (shell_.faults().windowSuppressed(reinterpret_cast<const char16_t*>(kClassName)))
        return false;
    if (!registerShellClass(instance, kClassName, &TaskBar::windowProc))
        return false;
    const ShellGeometry& g = shell_.geometry();
    titleFont_ = createShellFont(g.scaled(12), true);
    clockFont_ = createShellFont(g.scaled(11), false);
    RECT r = g.taskBar();
    // WS_EX_NOACTIVATE keeps a tap on the bar from making the bar the foreground window. tap()
    // depends on this, as it asks for the foreground window to decide what the button does.
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, TEXT(""),
                            WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (hwnd_ == nullptr)
        return false;
    // With no callback given, the ticks arrive as WM_TIMER in handle().
    SetTimer(hwnd_, kClockTimer, kClockPeriod, nullptr);
    return true;
}

TaskBar::Shown TaskBar::current() const
{
    // With no foreground window the defaults stay: an empty title and no ok button. The minute is
    // filled in either way.
    Shown shown;
    shown.foreground = GetForegroundWindow();
    if (shown.foreground != nullptr) {
        // On the Today screen the bar reads "Start", as on the device.
        shown.title = shown.foreground == shell_.desktop() ? std::u16string(u"Start")
                                                           : windowTitle(shown.foreground);
        shown.okButton = Shell::wantsOkButton(shown.foreground);
    }
    // The device's own time: GetTickCount goes back to 0 after 49.7 days, the time of day does
    // not.
    shown.minute = shell_.deviceTime() / 60000;
    return shown;
}

void TaskBar::refresh()
{
    // Callers may refresh before create() has succeeded or after the window is gone.
    if (hwnd_ == nullptr || !IsWindow(hwnd_))
        return;
    if (current() == painted_)
        return;
    // painted_ is left alone here. The WM_PAINT branch sets it, so it describes what was really
    // drawn.
    repaintNow(hwnd_, false);
}

LRESULT CALLBACK TaskBar::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Shell* shell = Shell::current();
    TaskBar* bar = shell ? shell->taskBarWindow() : nullptr;
    if (bar == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return bar->handle(hwnd, message, wParam, lParam);
}

LRESULT TaskBar::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return paintWindow(hwnd, [this](HDC dc, const RECT&) {
            // The snapshot is taken again at paint time, since a paint can also come from the
            // window being uncovered, without refresh().
            painted_ = current();
            paint(dc, painted_);
        });
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
        if (wParam == kClockTimer)
            refresh();
        return 0;
    // The cast to short keeps the sign: a client x of -1 would otherwise read as 65535 and count
    // as a tap at the right end.
    case WM_LBUTTONUP: tap(static_cast<short>(LOWORD(lParam))); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void TaskBar::paint(HDC dc, const Shown& shown)
{
    const ShellGeometry& g = shell_.geometry();
    RECT client;
    GetClientRect(hwnd_, &client);
    fillSolid(dc, client, kTaskBarColor);

    // Start: the four-pane flag.
    int unit = g.scaled(7);
    int left = g.scaled(5);
    // Centres two panes and the gap between them. If scaled() returned its argument and the bar
    // were 26 high, this would be (26 - 14 - 1) / 2 = 5.
    int top = (client.bottom - 2 * unit - g.scaled(1)) / 2;
    const COLORREF flag[4] = {RGB(240, 80, 40), RGB(120, 200, 40), RGB(40, 140, 240),
                              RGB(250, 200, 20)};
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so pane 2 is the lower left one.
        int x = left + (i % 2) * (unit + g.scaled(1));
        int y = top + (i / 2) * (unit + g.scaled(1));
        RECT pane = {x, y, x + unit, y + unit};
        fillSolid(dc, pane, flag[i]);
    }

    // The button at the right end, the clock before it, the title in between.
    int buttonWidth = g.barHeight();
    // The layout runs from right to left, each rectangle taking its edge from the one before. The
    // button is as wide as the bar is high, which tap() must match.
    RECT button = {client.right - buttonWidth, 0, client.right, client.bottom};
    RECT clock = {button.left - g.scaled(40), 0, button.left - g.scaled(4), client.bottom};
    RECT title = {g.scaled(26), 0, clock.left - g.scaled(2), client.bottom};

    drawLabel(dc, reinterpret_cast<const WCHAR*>(shown.title.c_str()), title, kTaskBarText,
              titleFont_, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

    // The remainder is taken in 64 bits before narrowing, so long uptimes stay correct. After 960
    // minutes, 480 + 960 = 1440 wraps to 0 and shows "0:00".
    auto minuteOfDay = static_cast<DWORD>((kBootMinute + shown.minute) % (24 * 60));
    std::u16string clockText = clockLabel(minuteOfDay);
    drawLabel(dc, reinterpret_cast<const WCHAR*>(clockText.c_str()), clock, kTaskBarText,
              clockFont_, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The Today screen cannot be closed, so neither it nor an empty foreground gets a button.
    if (shown.foreground == nullptr || shown.foreground == shell_.desktop())
        return;
    RECT face = button;
    InflateRect(&face, -g.scaled(3), -g.scaled(4));
    frameSolid(dc, face, kTaskBarText);
    drawLabel(dc, shown.okButton ? TEXT("ok") : TEXT("X"), face, kTaskBarText, titleFont_,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TaskBar::tap(int x)
{
    const ShellGeometry& g = shell_.geometry();
    RECT client;
    GetClientRect(hwnd_, &client);
    // The same limits as in paint(): the last barHeight() pixels are the button, the first
    // scaled(26) are Start. A tap in between changes nothing but still refreshes.
    if (x >= client.right - g.barHeight()) {
        HWND foreground = GetForegroundWindow();
        // Asked again at the time of the tap rather than read from painted_, so the action fits
        // the window that is foreground now.
        if (foreground != nullptr && Shell::wantsOkButton(foreground))
            shell_.okForeground();
        else
            shell_.minimizeForeground();
    } else if (x < g.scaled(26)) {
        shell_.bringTodayForward();
    }
    refresh();
}

} // namespace ce
