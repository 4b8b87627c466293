// The Today screen: "DesktopExplorerWindow" titled "Desktop" over the work area above the
// menu bar, with a host child and a view grandchild that paints the Today page, and on some
// devices a "pFaceTodayCLS" window below the view.
#pragma once

#include "windows.h"

namespace ce {

class Shell;

class TodayScreen {
  public:
    explicit TodayScreen(Shell& shell);
    ~TodayScreen();
    TodayScreen(const TodayScreen&) = delete;
    TodayScreen& operator=(const TodayScreen&) = delete;

    static constexpr const WCHAR* kDesktopClass = TEXT("DesktopExplorerWindow");
    static constexpr const WCHAR* kHostClass = TEXT("TodayHostWindow");
    static constexpr const WCHAR* kViewClass = TEXT("TodayViewWindow");
    static constexpr const WCHAR* kFaceClass = TEXT("pFaceTodayCLS");

    // The refresh messages the Today screen answers by repainting its view.
    static constexpr UINT kViewRefresh = WM_USER + 3; // to the view
    static constexpr UINT kHostRefresh = WM_USER + 6; // to the host, with the values below
    static constexpr WPARAM kHostRefreshWParam = 0x08001573;
    static constexpr LPARAM kHostRefreshLParam = 3655;
    static constexpr UINT_PTR kHostRefreshTimer = 3655; // WM_TIMER id to the host

    // Creates the windows that are not suppressed; false when the desktop window is missing.
    bool create(HINSTANCE instance);

    HWND desktop() const { return desktop_; }
    HWND host() const { return host_; }
    HWND view() const { return view_; }
    HWND face() const { return face_; }
    HWND menuBar() const { return menuBar_; }

    // The Today screen's menu bar buttons start these applications.
    static constexpr UINT kCalendarCommand = 1;
    static constexpr UINT kInboxCommand = 2;

    static LRESULT CALLBACK desktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK faceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT handleDesktop(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleHost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleView(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND createChild(HINSTANCE instance, const WCHAR* className, HWND parent);
    // Fills the parent's client area with `child`.
    static void fillParent(HWND child, HWND parent);
    void refreshView();
    void createMenuBar(HINSTANCE instance);
    static void startApplication(const WCHAR* image);
    void paintView(HDC dc);

    Shell& shell_;
    HWND desktop_ = nullptr;
    HWND host_ = nullptr;
    HWND view_ = nullptr;
    HWND face_ = nullptr;
    HWND menuBar_ = nullptr;
    HFONT headingFont_ = nullptr;
    HFONT textFont_ = nullptr;
};

} // namespace ce
