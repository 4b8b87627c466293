/*
 * Runs a tabbed property sheet as a modal dialog. The constructor copies the page records and
 * their titles; run() creates the window, whose WM_INITDIALOG builds the tab strip and the start
 * page, and then waits until finish() ends the dialog. Window messages reach the object through a
 * link stored with the window, and handle() turns them into layout, page changes, ok or cancel.
 * Pages are asked by WM_NOTIFY before they are left or the sheet closes, and their answers can
 * stop it. A page's window is made when first shown, or at the start with PSP_PREMATURE.
 */
#include "property_sheet.h"

#include "base/text.h"
#include "common_controls.h"
#include "tab_control.h"
#include "user/control_data.h"
#include "user/controls/font_selection.h"
#include "user/modal_wait.h"
#include "resources/resource_reader.h"
#include "user/dialog_manager.h"

#include "winbase.h"
#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

constexpr int tabControlId = 0x3020;

// Ties the dialog's window to its sheet without owning the sheet.
struct SheetLink : ControlData {
    PropertySheet* sheet = nullptr;
};

BOOL CALLBACK sheetDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The pointer arrives as the creation parameter given by run(). The link has to be made
        // before the lookup below, so that this same message goes on to handle() and initialise();
        // messages that come earlier find no link and get FALSE.
        if (SheetLink* made = newControlData<SheetLink>(window))
            made->sheet = reinterpret_cast<PropertySheet*>(lParam);
    }
    SheetLink* link = controlData<SheetLink>(window);
    if (!link || !link->sheet)
        return FALSE;
    PropertySheet* sheet = link->sheet;
    if (message == WM_NCDESTROY) {
        dropControlData(window);
        return FALSE;
    }
    return sheet->handle(window, message, wParam, lParam);
}

// The empty dialog the sheet's window is made from: the Pocket PC system font (Tahoma 8 pt,
// or the device's own face), and the task bar's ok to close it.
DialogTemplate sheetTemplate()
{
    DialogTemplate sheet;
    sheet.style = WS_POPUP | WS_CLIPCHILDREN | DS_ABSALIGN | DS_SETFONT;
    sheet.exStyle = WS_EX_CAPTIONOKBTN;
    sheet.hasFont = true;
    sheet.pointSize = 8;
    sheet.typeface = u"Tahoma";
    return sheet;
}

const DLGTEMPLATE* pageTemplate(const PROPSHEETPAGEW& page)
{
    // With PSP_DLGINDIRECT the template is already in memory; otherwise it is a dialog resource of
    // the page's module. A failure at any step gives null.
    if (page.dwFlags & PSP_DLGINDIRECT)
        return page.pResource;
    HRSRC found = FindResourceW(page.hInstance, page.pszTemplate, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(page.hInstance, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

// The title of a page: its own with PSP_USETITLE, else its template's.
std::u16string pageTitle(const PROPSHEETPAGEW& page)
{
    // A resource id is a small number in place of a pointer, so it must be ruled out before the
    // text is read.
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
    // Looks at the page's direct children only, in window order, and skips disabled ones; a null
    // page gives null.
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
    // Whole multiples of 96 dpi: 192 gives 2, 120 gives 1, and the result is never below 1.
    return std::max(1, dpi / 96);
}

} // namespace

PropertySheet::PropertySheet(const PROPSHEETHEADERW& header)
    : header_(header), parent_(header.hwndParent), instance_(header.hInstance),
      flags_(header.dwFlags),
      callback_((header.dwFlags & PSH_USECALLBACK) ? header.pfnCallback : nullptr)
{
    if (header.pszCaption && !IS_INTRESOURCE(header.pszCaption))
        caption_ = std::u16string(view(header.pszCaption));
    CommonControls* controls = CommonControls::current();
    PropertySheetPages* table = controls ? &controls->pages() : nullptr;
    // At most 64 pages are taken; any beyond that are ignored.
    for (UINT i = 0; i < header.nPages && i < 64; ++i) {
        Page page;
        if (header.dwFlags & PSH_PROPSHEETPAGE) {
            // Records follow one another, each as long as it says.
            const auto* base = reinterpret_cast<const uint8_t*>(header.ppsp);
            // Records can differ in length, so each page's offset is summed from the start: page 2
            // lies after the lengths of records 0 and 1. A record that claims less than the
            // structure's size counts as a full structure.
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
            // Unknown handles are skipped, so the later pages move up: of three handles with a bad
            // second one, the third becomes page 1.
            if (!stored)
                continue;
            // Copied before destroy(), which ends the table's hold on the record.
            page.record = PropertySheetPages::copyOf(*stored);
            table->destroy(header.phpage[i]); // the sheet owns its pages from now on
        }
        page.title = pageTitle(recordOf(page));
        pages_.push_back(std::move(page));
    }
    // With PSH_USEPSTARTPAGE the field holds a name instead of an index, so it is not read as a
    // number. An index past the pages taken leaves startPage_ as it was.
    if (!(flags_ & PSH_USEPSTARTPAGE) && header.nStartPage < pages_.size())
        startPage_ = header.nStartPage;
}

INT_PTR PropertySheet::run()
{
    DialogManager* dialogs = currentDialogs();
    if (!dialogs || pages_.empty())
        return -1;
    // Asked before the window exists, because sheetArea() needs the answer while the dialog is
    // being initialised.
    if (callback_)
        pocketPcForm_ = callback_(nullptr, PSCB_GETVERSION, 0) >= COMCTL32_VERSION;
    HWND window = dialogs->create(instance_, sheetTemplate(), parent_, sheetDialogProc,
                                  reinterpret_cast<LPARAM>(this), true);
    if (!window) {
        releasePages();
        return -1;
    }
    // Windows CE passes the header with PSCB_INITIALIZED.
    if (callback_)
        callback_(window, PSCB_INITIALIZED, reinterpret_cast<LPARAM>(&header_));
    // The callback may have restyled the tab strip (TCS_BOTTOM).
    layout();
    InvalidateRect(tabs_, nullptr, TRUE);
    // WM_INITDIALOG answered FALSE, so the dialog manager sets no focus and the sheet gives it to
    // the page's first usable control.
    if (HWND first = firstTabStop(pages_[current_].window))
        SetFocus(first);
    // Shown only now, after the callback and the second layout, so that their changes are in place
    // when the window appears.
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    notifyPage(current_, PSN_SETACTIVE);
    INT_PTR result = dialogs->runModal(window, parent_);
    releasePages();
    // finish() leaves 1 for ok and 0 for cancel. If the loop ended without it, its own result is
    // passed on, with any negative value given as -1.
    return ended_ ? result_ : (result < 0 ? -1 : result);
}

void PropertySheet::initialise(HWND window)
{
    window_ = window;
    SetWindowTextW(window, reinterpret_cast<LPCWSTR>(caption_.c_str()));
    RECT area = sheetArea();
    SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    tabs_ = CreateWindowExW(
        0, reinterpret_cast<LPCWSTR>(tabControlClassName), TEXT(""), WS_CHILD | WS_VISIBLE, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(tabControlId)), nullptr, nullptr);
    // The tabs' texts in the sheet's own font, as the pages' texts are.
    SendMessageW(tabs_, WM_SETFONT, SendMessageW(window, WM_GETFONT, 0, 0), FALSE);
    // Tabs are inserted in page order, so a tab's index is also its page's index; showPage() and
    // the TCN_SELCHANGE case depend on this.
    for (size_t i = 0; i < pages_.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(pages_[i].title.data());
        SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // The strip was created with no size, and pages are placed by its height, so it must be laid
    // out before the first page is made.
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

RECT PropertySheet::sheetArea() const
{
    // Starts as the whole screen, which remains in use if the work area cannot be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Every sheet fills the work area, as on Pocket PC; the Pocket PC form leaves the
    // bottom of the screen to the menu bar its program gives it.
    if (pocketPcForm_ && (flags_ & PSH_MAXIMIZE))
        work.bottom = std::max(work.top, work.bottom - GetSystemMetrics(SM_CYMENU));
    return work;
}

int PropertySheet::tabStripHeight() const
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(tabs_, WM_GETFONT, 0, 0));
    MeasuringContext context(tabs_, font);
    TEXTMETRICW metrics{};
    int textHeight = GetTextMetricsW(context.dc(), &metrics) ? metrics.tmHeight : 13;
    // The margin grows with the screen: text 26 pixels high at 192 dpi gives 26 + 16 = 42.
    return textHeight + 8 * screenScale();
}

RECT PropertySheet::pageArea() const
{
    RECT client{};
    GetClientRect(window_, &client);
    RECT tabs{};
    if (tabs_)
        GetClientRect(tabs_, &tabs);
    // A client rectangle starts at 0, so tabs.bottom is the strip's height. In a client area 400
    // high, a strip of 40 leaves the pages 40 to 400, or 0 to 360 with the tabs at the bottom.
    if (GetWindowLongW(tabs_, GWL_STYLE) & TCS_BOTTOM)
        client.bottom -= tabs.bottom;
    else
        client.top += tabs.bottom;
    return client;
}

void PropertySheet::placePage(HWND page) const
{
    RECT area = pageArea();
    SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void PropertySheet::layout()
{
    // WM_SIZE can come from the SetWindowPos in initialise(), before the tab strip exists.
    if (!window_ || !tabs_)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    int height = tabStripHeight();
    bool bottom = (GetWindowLongW(tabs_, GWL_STYLE) & TCS_BOTTOM) != 0;
    // The strip is sized first because placePage() reads its actual height through pageArea().
    SetWindowPos(tabs_, nullptr, 0, bottom ? client.bottom - height : 0, client.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Page& page : pages_) {
        if (page.window)
            placePage(page.window);
    }
}

bool PropertySheet::createPage(size_t index)
{
    Page& page = pages_[index];
    // Makes repeated calls harmless; showPage() calls this at every page change.
    if (page.window)
        return true;
    PROPSHEETPAGEW& record = recordOf(page);
    // The page's callback may refuse creation by returning 0; no window is made then, and a later
    // attempt asks again.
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
    placePage(page.window);
    return true;
}

void PropertySheet::showPage(size_t index)
{
    // The page is created before the old one is hidden, so a failure leaves the current page on
    // the screen.
    if (index >= pages_.size() || !createPage(index))
        return;
    if (index != current_ && pages_[current_].window)
        ShowWindow(pages_[current_].window, SW_HIDE);
    current_ = index;
    // Keeps the strip in step when the change did not come from a click on a tab, as with
    // PSM_SETCURSEL or a page that refused PSN_APPLY.
    SendMessageW(tabs_, TCM_SETCURSEL, index, 0);
    ShowWindow(pages_[index].window, SW_SHOW);
    notifyPage(index, PSN_SETACTIVE);
}

LRESULT PropertySheet::notifyPage(size_t index, UINT code)
{
    // A page without a window answers 0, which the callers read as consent, so pages that were
    // never opened do not hold up ok or cancel.
    if (index >= pages_.size() || !pages_[index].window)
        return 0;
    PSHNOTIFY notification{};
    notification.hdr.hwndFrom = window_;
    notification.hdr.idFrom = 0;
    notification.hdr.code = code;
    // Sent, not posted: the notification is on this stack frame and must last until the page has
    // answered.
    return SendMessageW(pages_[index].window, WM_NOTIFY, 0,
                        reinterpret_cast<LPARAM>(&notification));
}

void PropertySheet::pressOk()
{
    // The current page may keep the sheet open by answering TRUE.
    if (notifyPage(current_, PSN_KILLACTIVE))
        return;
    // Pages apply in index order and the first refusal ends the round, so the pages before it have
    // already applied while the sheet stays open.
    for (size_t i = 0; i < pages_.size(); ++i) {
        LRESULT answer = notifyPage(i, PSN_APPLY);
        if (answer == PSNRET_NOERROR)
            continue;
        // PSNRET_INVALID brings that page forward; PSNRET_INVALID_NOCHANGEPAGE stays.
        if (answer == PSNRET_INVALID)
            showPage(i);
        return;
    }
    finish(1);
}

void PropertySheet::cancel()
{
    // A nonzero answer from the current page keeps the sheet open, and no page is reset.
    if (notifyPage(current_, PSN_QUERYCANCEL))
        return;
    for (size_t i = 0; i < pages_.size(); ++i)
        notifyPage(i, PSN_RESET);
    finish(0);
}

void PropertySheet::finish(INT_PTR result)
{
    // Recorded before the dialog ends, so that run() can tell ok or cancel from a loop that
    // stopped for another reason.
    ended_ = true;
    result_ = result;
    EndDialog(window_, result);
}

void PropertySheet::releasePages()
{
    for (Page& page : pages_) {
        PROPSHEETPAGEW& record = recordOf(page);
        // Each page is released once, guarded by its flag, including pages whose window was never
        // created. The callback gets the sheet's own copy of the record.
        if (!page.released && (record.dwFlags & PSP_USECALLBACK) && record.pfnCallback)
            record.pfnCallback(nullptr, PSPCB_RELEASE, &record);
        page.released = true;
    }
}

BOOL PropertySheet::answer(LONG result)
{
    // A dialog procedure returns only whether it handled the message; the value for the sender
    // goes into DWL_MSGRESULT, and TRUE makes it count.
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
        // Pages are child windows; the current one learns of the sheet's activation.
        if (HWND page = pages_[current_].window)
            SendMessageW(page, WM_ACTIVATE, wParam, lParam);
        return FALSE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the tab strip's notifications are handled; a null header or another sender gets
        // FALSE.
        if (!header || header->hwndFrom != tabs_)
            return FALSE;
        // TRUE stops the tab change, so a page that refuses PSN_KILLACTIVE keeps its tab selected.
        if (header->code == TCN_SELCHANGING)
            return answer(notifyPage(current_, PSN_KILLACTIVE) ? TRUE : FALSE);
        // The strip has already moved its selection by now, so the new page's index is read from
        // it.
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
    case PSM_SETCURSEL:
        // As Win32: the page being left may refuse with PSN_KILLACTIVE.
        if (wParam != current_ && notifyPage(current_, PSN_KILLACTIVE))
            return answer(FALSE);
        // Choosing the current page again skips the question above, but the page still gets
        // PSN_SETACTIVE.
        showPage(static_cast<size_t>(wParam));
        return answer(TRUE);
    case PSM_GETTABCONTROL: return answer(static_cast<LONG>(reinterpret_cast<uintptr_t>(tabs_)));
    case PSM_GETCURRENTPAGEHWND:
        return answer(static_cast<LONG>(reinterpret_cast<uintptr_t>(pages_[current_].window)));
    }
    return FALSE;
}

} // namespace ce
