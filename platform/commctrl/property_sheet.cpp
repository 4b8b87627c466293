#include "property_sheet.h"

#include "core/text.h"
#include "property_sheet_pages.h"
#include "tab_control.h"
#include "user/controls/controls_state.h"
#include "user/controls/modal_wait.h"
#include "user/controls/resource_reader.h"
#include "user/dialog_manager.h"

#include "winbase.h"
#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

constexpr int tabControlId = 0x3020;
constexpr int menuBarHeight = 26; // the shell's menu bar, at 96 dpi

struct SheetLink {
    PropertySheet* sheet = nullptr;
};

BOOL CALLBACK sheetDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlsState* state = ControlsState::current();
    if (!state)
        return FALSE;
    if (message == WM_INITDIALOG)
        state->newControlData<SheetLink>(window).sheet = reinterpret_cast<PropertySheet*>(lParam);
    SheetLink* link = state->controlData<SheetLink>(window);
    if (!link || !link->sheet)
        return FALSE;
    PropertySheet* sheet = link->sheet;
    if (message == WM_NCDESTROY) {
        state->dropControlData(window);
        return FALSE;
    }
    return sheet->handle(window, message, wParam, lParam);
}

// The empty dialog the sheet's window is made from.
std::vector<uint8_t> sheetTemplate()
{
    std::vector<uint8_t> bytes;
    auto word = [&](uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | DS_ABSALIGN;
    word(style & 0xFFFF);
    word(style >> 16);
    word(0); // no extended style
    word(0);
    word(0); // no controls
    for (int i = 0; i < 4; ++i)
        word(0); // x, y, cx, cy: placed when initialised
    word(0);     // no menu
    word(0);     // no class
    word(0);     // no title
    return bytes;
}

const DLGTEMPLATE* pageTemplate(const PROPSHEETPAGEW& page)
{
    if (page.dwFlags & PSP_DLGINDIRECT)
        return page.pResource;
    HRSRC found = FindResourceW(page.hInstance, page.pszTemplate, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(page.hInstance, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

// The title of a page: its own with PSP_USETITLE, else its template's.
std::u16string pageTitle(const PROPSHEETPAGEW& page)
{
    if ((page.dwFlags & PSP_USETITLE) && page.pszTitle && !IS_INTRESOURCE(page.pszTitle))
        return std::u16string(view(page.pszTitle));
    const DLGTEMPLATE* dialog = pageTemplate(page);
    if (!dialog)
        return {};
    std::string error;
    auto parsed = DialogTemplate::parse(dialog, error);
    return parsed ? parsed->title : std::u16string();
}

HWND firstTabStop(HWND page)
{
    for (HWND child = page ? GetWindow(page, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && !(style & WS_DISABLED))
            return child;
    }
    return nullptr;
}

int screenScale()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return std::max(1, dpi / 96);
}

} // namespace

PropertySheet::PropertySheet(const PROPSHEETHEADERW& header)
    : parent_(header.hwndParent), instance_(header.hInstance), flags_(header.dwFlags),
      callback_((header.dwFlags & PSH_USECALLBACK) ? header.pfnCallback : nullptr)
{
    if (header.pszCaption && !IS_INTRESOURCE(header.pszCaption))
        caption_ = std::u16string(view(header.pszCaption));
    PropertySheetPages* table = ControlsState::current()
                                    ? &ControlsState::current()->shared<PropertySheetPages>()
                                    : nullptr;
    for (UINT i = 0; i < header.nPages && i < 64; ++i) {
        Page page;
        if (header.dwFlags & PSH_PROPSHEETPAGE) {
            // Records follow one another, each as long as it says.
            const auto* base = reinterpret_cast<const uint8_t*>(header.ppsp);
            size_t offset = 0;
            for (UINT j = 0; j < i && base; ++j)
                offset +=
                    std::max<DWORD>(reinterpret_cast<const PROPSHEETPAGEW*>(base + offset)->dwSize,
                                    sizeof(PROPSHEETPAGEW));
            if (!base)
                break;
            page.record =
                PropertySheetPages::copyOf(*reinterpret_cast<const PROPSHEETPAGEW*>(base + offset));
        } else {
            const PROPSHEETPAGEW* stored =
                table && header.phpage ? table->find(header.phpage[i]) : nullptr;
            if (!stored)
                continue;
            page.record = PropertySheetPages::copyOf(*stored);
            table->destroy(header.phpage[i]); // the sheet owns its pages from now on
        }
        page.title = pageTitle(recordOf(page));
        pages_.push_back(std::move(page));
    }
    if (!(flags_ & PSH_USEPSTARTPAGE) && header.nStartPage < pages_.size())
        startPage_ = header.nStartPage;
}

INT_PTR PropertySheet::run()
{
    DialogManager* dialogs = currentDialogs();
    if (!dialogs || pages_.empty())
        return -1;
    if (callback_)
        callback_(nullptr, PSCB_GETVERSION, 0);
    std::vector<uint8_t> bytes = sheetTemplate();
    std::string error;
    auto dialog = DialogTemplate::parse(bytes.data(), bytes.size(), error);
    HWND window = dialog ? dialogs->create(instance_, *dialog, parent_, sheetDialogProc,
                                           reinterpret_cast<LPARAM>(this), true)
                         : nullptr;
    if (!window) {
        releasePages();
        return -1;
    }
    if (callback_)
        callback_(window, PSCB_INITIALIZED, 0);
    // The callback may have restyled the tab strip (TCS_BOTTOM).
    layout();
    InvalidateRect(tabs_, nullptr, TRUE);
    if (HWND first = firstTabStop(pages_[current_].window))
        SetFocus(first);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    notifyPage(current_, PSN_SETACTIVE);
    INT_PTR result = dialogs->runModal(window, parent_);
    releasePages();
    return ended_ ? result_ : (result < 0 ? -1 : result);
}

void PropertySheet::initialise(HWND window)
{
    window_ = window;
    SetWindowTextW(window, reinterpret_cast<LPCWSTR>(caption_.c_str()));
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The Pocket PC sheet fills the work area above its menu bar.
    work.bottom = std::max(work.top, work.bottom - menuBarHeight * screenScale());
    SetWindowPos(window, nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
    tabs_ = CreateWindowExW(
        0, reinterpret_cast<LPCWSTR>(tabControlClassName), TEXT(""), WS_CHILD | WS_VISIBLE, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(tabControlId)), nullptr, nullptr);
    for (size_t i = 0; i < pages_.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(pages_[i].title.data());
        SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    layout();
    current_ = startPage_;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i == current_ || (recordOf(pages_[i]).dwFlags & PSP_PREMATURE))
            createPage(i);
    }
    SendMessageW(tabs_, TCM_SETCURSEL, current_, 0);
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].window)
            ShowWindow(pages_[i].window, i == current_ ? SW_SHOW : SW_HIDE);
    }
}

RECT PropertySheet::pageArea() const
{
    RECT client{};
    GetClientRect(window_, &client);
    RECT tabs{};
    if (tabs_)
        GetClientRect(tabs_, &tabs);
    client.bottom -= tabs.bottom;
    return client;
}

void PropertySheet::layout()
{
    if (!window_)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    HDC dc = GetDC(tabs_);
    TEXTMETRICW metrics{};
    int textHeight = GetTextMetricsW(dc, &metrics) ? metrics.tmHeight : 13;
    ReleaseDC(tabs_, dc);
    int tabHeight = textHeight + 8 * screenScale();
    if (tabs_)
        SetWindowPos(tabs_, nullptr, 0, client.bottom - tabHeight, client.right, tabHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    RECT area = pageArea();
    for (const Page& page : pages_) {
        if (page.window)
            SetWindowPos(page.window, nullptr, 0, 0, area.right, area.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool PropertySheet::createPage(size_t index)
{
    Page& page = pages_[index];
    if (page.window)
        return true;
    PROPSHEETPAGEW& record = recordOf(page);
    if ((record.dwFlags & PSP_USECALLBACK) && record.pfnCallback &&
        !record.pfnCallback(nullptr, PSPCB_CREATE, &record))
        return false;
    const DLGTEMPLATE* dialog = pageTemplate(record);
    if (!dialog)
        return false;
    // WM_INITDIALOG gets the sheet's copy of the page record, as on Win32.
    page.window = CreateDialogIndirectParamW(record.hInstance, dialog, window_, record.pfnDlgProc,
                                             reinterpret_cast<LPARAM>(&record));
    if (!page.window)
        return false;
    RECT area = pageArea();
    SetWindowPos(page.window, HWND_BOTTOM, 0, 0, area.right, area.bottom, SWP_NOACTIVATE);
    return true;
}

void PropertySheet::showPage(size_t index)
{
    if (index >= pages_.size() || !createPage(index))
        return;
    if (index != current_ && pages_[current_].window)
        ShowWindow(pages_[current_].window, SW_HIDE);
    current_ = index;
    SendMessageW(tabs_, TCM_SETCURSEL, index, 0);
    ShowWindow(pages_[index].window, SW_SHOW);
    notifyPage(index, PSN_SETACTIVE);
}

LRESULT PropertySheet::notifyPage(size_t index, UINT code)
{
    if (index >= pages_.size() || !pages_[index].window)
        return 0;
    PSHNOTIFY notification{};
    notification.hdr.hwndFrom = window_;
    notification.hdr.idFrom = 0;
    notification.hdr.code = code;
    return SendMessageW(pages_[index].window, WM_NOTIFY, 0,
                        reinterpret_cast<LPARAM>(&notification));
}

void PropertySheet::pressOk()
{
    // The current page may keep the sheet open by answering TRUE.
    if (notifyPage(current_, PSN_KILLACTIVE))
        return;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (notifyPage(i, PSN_APPLY) != PSNRET_NOERROR) {
            showPage(i);
            return;
        }
    }
    finish(1);
}

void PropertySheet::cancel()
{
    if (notifyPage(current_, PSN_QUERYCANCEL))
        return;
    for (size_t i = 0; i < pages_.size(); ++i)
        notifyPage(i, PSN_RESET);
    finish(0);
}

void PropertySheet::finish(INT_PTR result)
{
    ended_ = true;
    result_ = result;
    EndDialog(window_, result);
}

void PropertySheet::releasePages()
{
    for (Page& page : pages_) {
        PROPSHEETPAGEW& record = recordOf(page);
        if (!page.released && (record.dwFlags & PSP_USECALLBACK) && record.pfnCallback)
            record.pfnCallback(nullptr, PSPCB_RELEASE, &record);
        page.released = true;
    }
}

BOOL PropertySheet::answer(LONG result)
{
    SetWindowLongW(window_, DWL_MSGRESULT, result);
    return TRUE;
}

BOOL PropertySheet::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: initialise(window); return FALSE;
    case WM_SIZE: layout(); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            pressOk();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            cancel();
            return TRUE;
        }
        return FALSE;
    case WM_ACTIVATE:
        // Pages are child windows; they learn of the sheet's activation from the sheet.
        for (const Page& page : pages_) {
            if (page.window)
                SendMessageW(page.window, WM_ACTIVATE, wParam, lParam);
        }
        return FALSE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header || header->hwndFrom != tabs_)
            return FALSE;
        if (header->code == TCN_SELCHANGING)
            return answer(notifyPage(current_, PSN_KILLACTIVE) ? TRUE : FALSE);
        if (header->code == TCN_SELCHANGE)
            showPage(static_cast<size_t>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    case PSM_PRESSBUTTON:
        if (wParam == PSBTN_OK || wParam == PSBTN_APPLYNOW)
            pressOk();
        else if (wParam == PSBTN_CANCEL)
            cancel();
        return TRUE;
    case PSM_SETCURSEL: showPage(static_cast<size_t>(wParam)); return answer(TRUE);
    case PSM_GETTABCONTROL: return answer(static_cast<LONG>(reinterpret_cast<uintptr_t>(tabs_)));
    case PSM_GETCURRENTPAGEHWND:
        return answer(static_cast<LONG>(reinterpret_cast<uintptr_t>(pages_[current_].window)));
    }
    return FALSE;
}

} // namespace ce
