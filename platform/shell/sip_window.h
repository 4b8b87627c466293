// The soft input panel ("SipWndClass"): a keyboard just above the menu bar whose keys type
// into the focus window. It runs on a thread of its own and is shown and hidden with
// SetWindowPos at the same place.
#pragma once

#include "windows.h"

#include <vector>

namespace ce {

class Shell;

class SipWindow {
  public:
    explicit SipWindow(Shell& shell);
    ~SipWindow();
    SipWindow(const SipWindow&) = delete;
    SipWindow& operator=(const SipWindow&) = delete;

    static constexpr const WCHAR* kClassName = TEXT("SipWndClass");

    // Creates the hidden window `qvgaHeight` pixels high (call on the SIP's thread).
    bool create(HINSTANCE instance, int qvgaHeight);
    HWND hwnd() const { return hwnd_; }

    bool visible() const;
    RECT rect() const;
    void show(bool show);
    // Changes the height, keeping the bottom edge.
    void resize(int qvgaHeight);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    struct Key {
        const WCHAR* label;
        BYTE vk;
        int units; // width in quarter keys
        RECT rect; // laid out in client coordinates
    };
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void layout();
    void paint(HDC dc);
    const Key* keyAt(POINT point) const;
    void press(const Key& key);

    Shell& shell_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<std::vector<Key>> rows_;
    bool shiftLatched_ = false;
    bool ctrlLatched_ = false;
};

} // namespace ce
