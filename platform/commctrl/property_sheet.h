// A running property sheet (PropertySheetW): a modal dialog over the work area holding a
// tab strip (along the top, or the bottom with TCS_BOTTOM) and one page dialog per tab.
// The Pocket PC form (PSH_MAXIMIZE and a callback answering COMCTL32_VERSION) leaves the
// bottom of the screen to the program's menu bar. The sheet sends the pages PSN_SETACTIVE,
// PSN_KILLACTIVE, PSN_APPLY and PSN_RESET, and passes its own WM_ACTIVATE on to the current
// page only: a page that is not showing must not act on the sheet's activation (closing
// the sheet while a dialog of another page is open).
#pragma once

#include "commctrl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ce {

class PropertySheet {
  public:
    // Takes the pages of the header (records or page handles); false in `valid` when the
    // header names none.
    explicit PropertySheet(const PROPSHEETHEADERW& header);

    bool valid() const { return !pages_.empty(); }
    // Shows the sheet and runs its modal loop. 1 when closed with OK, 0 when cancelled,
    // -1 when it could not be shown.
    INT_PTR run();

    // The sheet dialog's procedure work, for the messages it handles.
    BOOL handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    struct Page {
        std::vector<uint8_t> record; // a PROPSHEETPAGEW with its extra bytes
        std::u16string title;
        HWND window = nullptr;
        bool released = false;
    };
    PROPSHEETPAGEW& recordOf(Page& page)
    {
        return *reinterpret_cast<PROPSHEETPAGEW*>(page.record.data());
    }

    void initialise(HWND window);
    RECT sheetArea() const;
    int tabStripHeight() const;
    RECT pageArea() const;
    void placePage(HWND page) const;
    void layout();
    bool createPage(size_t index);
    void showPage(size_t index);
    LRESULT notifyPage(size_t index, UINT code);
    void pressOk();
    void cancel();
    void finish(INT_PTR result);
    void releasePages();
    BOOL answer(LONG result);

    const PROPSHEETHEADERW& header_;
    HWND parent_ = nullptr;
    HINSTANCE instance_ = nullptr;
    DWORD flags_ = 0;
    PFNPROPSHEETCALLBACK callback_ = nullptr;
    bool pocketPcForm_ = false;
    std::u16string caption_;
    std::vector<Page> pages_;
    size_t startPage_ = 0;
    size_t current_ = 0;
    HWND window_ = nullptr;
    HWND tabs_ = nullptr;
    bool ended_ = false;
    INT_PTR result_ = 0;
};

} // namespace ce
