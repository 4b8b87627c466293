// The task bar ("HHTaskBar"): Start, the foreground window's title, the clock, and the X
// (or ok) button for the foreground application.
#pragma once

#include "windows.h"

#include <string>

namespace ce {

class Shell;

class TaskBar {
  public:
    explicit TaskBar(Shell& shell);
    ~TaskBar();
    TaskBar(const TaskBar&) = delete;
    TaskBar& operator=(const TaskBar&) = delete;

    static constexpr const WCHAR* kClassName = TEXT("HHTaskBar");

    // Registers the class and creates the window; false when it was not created.
    bool create(HINSTANCE instance);
    HWND hwnd() const { return hwnd_; }

    // Repaints when the foreground window, its title, the button or the minute changed.
    void refresh();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // What the bar shows; painted again whenever it differs from what was painted.
    struct Shown {
        HWND foreground = nullptr;
        std::u16string title;
        bool okButton = false;
        uint64_t minute = 0; // since boot
        bool operator==(const Shown&) const = default;
    };
    Shown current() const;
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc, const Shown& shown);
    void tap(int x);

    Shell& shell_;
    HWND hwnd_ = nullptr;
    HFONT titleFont_ = nullptr;
    HFONT clockFont_ = nullptr;
    Shown painted_;
};

} // namespace ce
