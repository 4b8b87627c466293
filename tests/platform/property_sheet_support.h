// The pieces of a property sheet test: the program's three pages (General, Splitter, About)
// made from one page record or one template in memory, a page template with one check box,
// the header of a maximised sheet over those pages, with the records' sizes on the device,
// and the named sequences of notifications its pages receive.
#pragma once

#include "support/resource_bytes.h"

#include "commctrl.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace sheettest {

inline constexpr int kPageCount = 3;
inline constexpr const char16_t* kPageTitles[kPageCount] = {u"General", u"Splitter", u"About"};

// What a page procedure saw: WM_NOTIFY, WM_ACTIVATE, WM_COMMAND, WM_DRAWITEM, WM_DESTROY.
struct PageEvent {
    int page;
    UINT message;
    // The notification code (WM_NOTIFY), the state (WM_ACTIVATE), wParam (WM_COMMAND), the
    // item state with the control id above it (WM_DRAWITEM), 0 (WM_DESTROY).
    UINT code;
    bool operator==(const PageEvent&) const = default;
};
using PageEvents = std::vector<PageEvent>;

// One sequence after the other.
inline PageEvents operator+(PageEvents first, const PageEvents& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The notifications of a sheet's steps, as its pages receive them.

// The sheet opens on its first page.
inline PageEvents sheetOpened()
{
    return {{0, WM_NOTIFY, PSN_SETACTIVE}};
}

// A tab tap takes the sheet from one page to another.
inline PageEvents pageChanged(int from, int to)
{
    return {{from, WM_NOTIFY, PSN_KILLACTIVE}, {to, WM_NOTIFY, PSN_SETACTIVE}};
}

// OK: the current page may object first, then every page applies.
inline PageEvents okPressed(int current)
{
    PageEvents events{{current, WM_NOTIFY, PSN_KILLACTIVE}};
    for (int page = 0; page < kPageCount; ++page)
        events.push_back({page, WM_NOTIFY, PSN_APPLY});
    return events;
}

// Cancel: the current page is asked, then every page resets.
inline PageEvents cancelPressed(int current)
{
    PageEvents events{{current, WM_NOTIFY, PSN_QUERYCANCEL}};
    for (int page = 0; page < kPageCount; ++page)
        events.push_back({page, WM_NOTIFY, PSN_RESET});
    return events;
}

// Makes each page from `page` with its title and its index in lParam.
inline void makePages(PROPSHEETPAGEW page, HPROPSHEETPAGE (&pages)[kPageCount])
{
    page.dwSize = 40; // the device's record size
    for (int i = 0; i < kPageCount; ++i) {
        page.pszTitle = reinterpret_cast<LPCWSTR>(kPageTitles[i]);
        page.lParam = i;
        pages[i] = CreatePropertySheetPageW(&page);
        ASSERT_NE(pages[i], nullptr) << "page " << i;
    }
}

// The three pages from one template in memory, made with the sheet and run by `procedure`.
inline void makePagesFrom(const std::vector<uint8_t>& dialog, DLGPROC procedure,
                          HPROPSHEETPAGE (&pages)[kPageCount])
{
    PROPSHEETPAGEW page{};
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_PREMATURE;
    page.pResource = reinterpret_cast<const DLGTEMPLATE*>(dialog.data());
    page.pfnDlgProc = procedure;
    makePages(page, pages);
}

// A page template: a child dialog with one automatic check box; the sizes and places are in
// dialog units.
inline std::vector<uint8_t> pageWithCheckBox(SIZE page, RECT box, WORD id,
                                             std::u16string_view label)
{
    tandemo::test::ResourceBytes bytes;
    bytes.dword(WS_CHILD | WS_VISIBLE).dword(0).word(1);
    bytes.word(0).word(0).word(static_cast<uint16_t>(page.cx)).word(static_cast<uint16_t>(page.cy));
    bytes.word(0).word(0).text(u""); // no menu, default class, no title
    bytes.align();
    bytes.dword(WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX).dword(0);
    bytes.word(static_cast<uint16_t>(box.left)).word(static_cast<uint16_t>(box.top));
    bytes.word(static_cast<uint16_t>(box.right - box.left));
    bytes.word(static_cast<uint16_t>(box.bottom - box.top)).word(id);
    bytes.word(0xFFFF).word(0x0080).text(label); // the button class by atom
    bytes.word(0);                               // no creation data
    return bytes.data;
}

// A maximised sheet of the three pages (the sheet takes their handles).
inline PROPSHEETHEADERW maximisedSheet(HPROPSHEETPAGE (&pages)[kPageCount])
{
    PROPSHEETHEADERW header{};
    header.dwSize = 40; // the device's record size
    header.dwFlags = PSH_MAXIMIZE;
    header.nPages = kPageCount;
    header.phpage = pages;
    return header;
}

} // namespace sheettest
