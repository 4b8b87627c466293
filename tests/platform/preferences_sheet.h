// The program's preferences sheet on a booted device: its three page templates from
// tandemo.res (General 164, Splitter 143, About 123) in a Pocket PC sheet, with page
// procedures that do what the program's pages do: Tahoma 8.5 pt fonts on the controls, the
// dark blue title on white, the header line, the white About page, the colour swatches.
#pragma once

#include "property_sheet_support.h"
#include "shell_test_device.h"

#include "commctrl.h"

#include <functional>
#include <map>
#include <vector>

namespace prefstest {

enum Page { general = 0, splitter = 1, about = 2 };

// Control ids of the program's page templates.
enum Control : int {
    helpButton = 1000,
    caption = 1001,
    vertical = 1003,
    horizontal = 1004,
    startSwatch = 1005,
    stopSwatch = 1006,
    startLabel = 1007,
    stopLabel = 1008,
    directionLabel = 1010,
    textSwatch = 1011,
    controlSwatch = 1012,
    textLabel = 1013,
    controlsLabel = 1014,
    pageTitle = 1015,
    textShadow = 1017,
    useCaption = 1018,
    colorGradient = 1019,
    backgroundBitmap = 1020,
    browse = 1021,
    imagePath = 1022,
    colorsTitle = 1025,
    eyeAnimation = 1027,
    sipAutosize = 1028,
    autoCapture = 1029,
    windowAutosize = 1030,
};

inline constexpr COLORREF titleBlue = RGB(0, 0, 192);
inline constexpr COLORREF pressedRed = RGB(192, 0, 0);

using sheettest::PageEvent;

class PreferencesSheet {
  public:
    explicit PreferencesSheet(const std::string& profile = "qvga");
    ~PreferencesSheet();

    shelltest::ShellDevice& device() { return device_; }
    HFONT font() const { return font_; }
    HFONT boldFont() const { return boldFont_; }

    // Runs PropertySheetW on the probe's thread; each step runs, in turn, when the sheet's
    // loop has nothing to do. The sheet ends with the last step's result, or -1 when the
    // steps run out with the sheet still open.
    INT_PTR run(std::vector<std::function<void()>> steps);

    HWND sheet() const { return sheet_; }
    HWND tabs() const { return tabs_; }
    HWND menuBar() const { return menuBar_; }
    HWND page(int index) const;
    HWND item(int pageIndex, int id) const { return GetDlgItem(page(pageIndex), id); }
    std::vector<PageEvent>& events() { return events_; }
    // The events of one kind of message.
    std::vector<PageEvent> events(UINT message) const;
    // The page windows that received WM_DESTROY, in order.
    const std::vector<HWND>& destroyed() const { return destroyed_; }

    // The program's deactivation rule, on the Splitter and About pages: losing the
    // foreground while current (and, on the Splitter page, with no dialog of its own open)
    // posts the OK press to the sheet. Both flags start true, as the program's do.
    bool splitterCurrent = true;
    bool aboutCurrent = true;
    // Run by a click on the Splitter page's start swatch, with its dialog flag set: what a
    // colour chooser does to the foreground.
    std::function<void()> whileStartSwatchDialogOpen;

    // The stylus at a client point of a window, pressed (and, for tap, released), with the
    // device run until it is idle after each step.
    void press(HWND window, POINT client);
    void release(HWND window, POINT client);
    void tap(HWND window, POINT client);

  private:
    static BOOL CALLBACK pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    static int CALLBACK sheetCallback(HWND sheet, UINT message, LPARAM lParam);
    BOOL handle(HWND page, int index, UINT message, WPARAM wParam, LPARAM lParam);
    void fill(HWND page, int index);
    void paintHeader(HWND page);
    BOOL drawSwatch(const DRAWITEMSTRUCT& item);
    void deactivated(int index);
    void command(HWND page, int index, WPARAM wParam);
    HBRUSH swatchBrush(int id) const;

    shelltest::ShellDevice device_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HPROPSHEETPAGE pages_[3] = {};
    std::map<HWND, int> pageIndex_;
    std::map<int, HBRUSH> swatches_;
    std::vector<PageEvent> events_;
    std::vector<HWND> destroyed_;
    HWND sheet_ = nullptr;
    HWND tabs_ = nullptr;
    HWND menuBar_ = nullptr;
    bool pageDialogOpen_ = false;
};

} // namespace prefstest
