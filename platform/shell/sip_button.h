// The SIP button ("MS_SIPBUTTON" "MS_SIPBUTTON"): on the menu bar's right end, a tap shows or
// hides the SIP.
#pragma once

#include "windows.h"

namespace ce {

class Shell;

class SipButton {
  public:
    explicit SipButton(Shell& shell);
    ~SipButton() = default;
    SipButton(const SipButton&) = delete;
    SipButton& operator=(const SipButton&) = delete;

    static constexpr const WCHAR* kClassName = TEXT("MS_SIPBUTTON");

    bool create(HINSTANCE instance);
    HWND hwnd() const { return hwnd_; }
    // Repaints after the SIP was shown or hidden.
    void update();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc);

    Shell& shell_;
    HWND hwnd_ = nullptr;
};

} // namespace ce
