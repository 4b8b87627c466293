// The help viewer's main window ("Help"): the page, scrolled with the stylus and the keys,
// links followed on a tap, and a Back button on its menu bar.
#pragma once

#include "help_document.h"
#include "help_location.h"
#include "html_container.h"
#include "navigation_history.h"
#include "page_view.h"
#include "stylus_gesture.h"

#include "windows.h"

#include <memory>

namespace ce::apps::help {

class HelpViewerWindow {
  public:
    static constexpr const WCHAR* kClassName = TEXT("Help.MainWnd");
    static constexpr const WCHAR* kTitle = TEXT("Help");
    static constexpr UINT kBackCommand = 1001;
    // Scroll step of the up and down keys, in layout pixels.
    static constexpr int kLineStep = 14;

    static bool registerClass(HINSTANCE instance);
    // Opens the window on `start`; null when it could not be made (the process then ends).
    static HWND open(HINSTANCE instance, HelpLocation start);

    ~HelpViewerWindow();

  private:
    explicit HelpViewerWindow(HelpLocation start);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void onCreate(HINSTANCE instance);
    void onSize();
    void onPaint();
    void onKeyDown(WPARAM key);
    void onStylusDown(POINT point);
    void onStylusMove(POINT point);
    void onStylusUp(POINT point);
    void onDestroy();

    // Shows `target`, remembering the current page for Back when `remember` says so.
    void navigate(const HelpLocation& target, bool remember);
    void goBack();
    void followLink(const std::string& href);
    // Shows `document` from its section `anchor` when it has one, else from `top`.
    void showDocument(std::unique_ptr<HelpDocument> document, std::string_view anchor, int top);
    void scrollTo(int top);
    int pageStep() const;
    void tapMark(POINT point);

    HWND hwnd_ = nullptr;
    HelpLocation start_;
    HelpLocation current_;
    HtmlContainer container_;
    PageView view_;
    StylusGesture gesture_;
    int dragTop_ = 0;
    std::unique_ptr<HelpDocument> document_;
    NavigationHistory history_;
};

} // namespace ce::apps::help
