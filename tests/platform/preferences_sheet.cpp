/*
 * Shows a property sheet of three pages built from the program's own dialog templates and plays
 * the part of the program's dialog code, so that tests can drive it and see which messages the
 * pages got. The constructor prepares resources, fonts, brushes and page handles; run then stays
 * inside PropertySheetW while the test's steps play from the modal idle hook. The sheet and page
 * callbacks find the object through a file-level pointer that is set just for the length of run.
 * Page messages go to one handler, which records many of them for later questions and fills,
 * paints or colours the page.
 */
#include "preferences_sheet.h"

#include "controls_test_device.h"

#include "session.h"

#include "resources/resource_file.h"
#include "user/modal_wait.h"
#include "user/input.h"

#include "aygshell.h"
#include "commctrl.h"

#include <stdexcept>

namespace prefstest {

namespace {

// Only one sheet can run at a time. While this is null the page procedure leaves messages to
// default handling.
PreferencesSheet* running = nullptr;

// Both tables are indexed by page: page 0 is template 164 with the title General.
constexpr WORD templates[] = {164, 143, 123};
constexpr const char16_t* titles[] = {u"General", u"Splitter", u"About"};

// The program's fonts: Tahoma 8.5 pt, lfHeight = LOGPIXELSY * 8.5 * (-1/72) truncated.
HFONT uiFont(LONG weight)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The cast truncates toward zero: at 96 dpi the product is -11.33 and the height -11. The
    // negative sign asks for character height rather than cell height.
    return controlstest::createTahoma(static_cast<LONG>(dpi * 8.5 * (-1.0 / 72)), weight);
}

} // namespace

PreferencesSheet::PreferencesSheet(const std::string& profile) : device_(profile)
{
    std::string error;
    auto resources = ce::ResourceFile::load(ce::emu::executableFolder() / "tandemo.res", error);
    // Thrown before any font or brush exists; the destructor does not run for an object whose
    // constructor throws.
    if (!resources)
        throw std::runtime_error("tandemo.res: " + error);
    device_.probe().setResources(resources);
    // The GDI objects and pages are created under the program's main thread, the same one that run
    // and the destructor enter.
    ce::Kernel::ThreadScope scope(device_.probe().mainThread());
    boldFont_ = uiFont(FW_BOLD);
    font_ = uiFont(FW_NORMAL);
    const COLORREF colours[][2] = {{startSwatch, RGB(0, 0, 128)},
                                   {stopSwatch, RGB(0, 128, 255)},
                                   {textSwatch, RGB(255, 255, 255)},
                                   {controlSwatch, RGB(255, 255, 0)}};
    // Keyed by control id, so the drawing code can go from a control straight to its brush.
    for (const auto& [id, colour] : colours)
        swatches_[static_cast<int>(id)] = CreateSolidBrush(colour);
    for (int i = 0; i < 3; ++i) {
        PROPSHEETPAGEW page{};
        page.dwSize = 40;
        // PSP_PREMATURE creates a page together with the sheet instead of when it is first shown,
        // and PSP_USETITLE makes the title below replace the template's.
        page.dwFlags = PSP_USETITLE | PSP_HASHELP | PSP_PREMATURE;
        page.hInstance = device_.probe().instance();
        page.pszTemplate = MAKEINTRESOURCEW(templates[i]);
        page.pszTitle = reinterpret_cast<LPCWSTR>(titles[i]);
        page.pfnDlgProc = pageProc;
        // The page's index, which pageProc reads back at WM_INITDIALOG.
        page.lParam = i;
        pages_[i] = CreatePropertySheetPageW(&page);
    }
}

PreferencesSheet::~PreferencesSheet()
{
    // Needed when a step throws out of run: the hook would still refer to run's locals.
    ce::setModalIdleHook(nullptr);
    ce::Kernel::ThreadScope scope(device_.probe().mainThread());
    for (auto& [id, brush] : swatches_)
        DeleteObject(brush);
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

INT_PTR PreferencesSheet::run(std::vector<std::function<void()>> steps)
{
    size_t next = 0;
    // Messages are pumped before each step, so a step sees the effect of the one before. Returning
    // false once the steps are used up ends the modal wait.
    ce::setModalIdleHook([&] {
        device_.pump();
        if (next >= steps.size())
            return false;
        // `next` moves on before the step runs, so if the step itself enters a modal wait, the
        // hook goes on with the following step and does not repeat this one.
        steps[next++]();
        return true;
    });
    PROPSHEETHEADERW header{};
    header.dwSize = 40;
    header.dwFlags = PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hInstance = device_.probe().instance();
    header.nPages = 3;
    header.phpage = pages_;
    header.pfnCallback = sheetCallback;
    // Must be set before PropertySheetW, which calls back while it creates the sheet and its
    // pages.
    running = this;
    INT_PTR result;
    {
        ce::Kernel::ThreadScope scope(device_.probe().mainThread());
        result = PropertySheetW(&header);
    }
    // Cleared before the last pump, so messages delivered there are no longer recorded.
    running = nullptr;
    ce::setModalIdleHook(nullptr);
    device_.pump();
    return result;
}

HWND PreferencesSheet::page(int index) const
{
    for (const auto& [window, i] : pageIndex_) {
        // Entries are not removed when a page closes, so a dead window has to be skipped. The
        // result is null before the page has had WM_INITDIALOG and after it is destroyed.
        if (i == index && IsWindow(window))
            return window;
    }
    return nullptr;
}

void PreferencesSheet::press(HWND window, POINT client)
{
    // The point is a copy and is converted in place, because stylus input takes screen
    // coordinates.
    ClientToScreen(window, &client);
    device_.windows().input().stylusDown(client);
    device_.pump();
}

void PreferencesSheet::release(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    device_.windows().input().stylusUp(client);
    device_.pump();
}

void PreferencesSheet::tap(HWND window, POINT client)
{
    // Each half pumps messages, so the control has handled the press before the release arrives.
    press(window, client);
    release(window, client);
}

int CALLBACK PreferencesSheet::sheetCallback(HWND sheet, UINT message, LPARAM)
{
    if (message == PSCB_GETVERSION)
        return COMCTL32_VERSION;
    if (message != PSCB_INITIALIZED || !running)
        return 0;
    running->sheet_ = sheet;
    running->tabs_ = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    // The bit is added to the existing style, so the tab control keeps its other settings and only
    // its tabs move to the bottom.
    SetWindowLongW(running->tabs_, GWL_STYLE,
                   GetWindowLongW(running->tabs_, GWL_STYLE) | TCS_BOTTOM);
    SetWindowTextW(sheet, TEXT("Tandemo"));
    SHMENUBARINFO bar{};
    bar.cbSize = 32;
    bar.hwndParent = sheet;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    bar.hInstRes = running->device_.probe().instance();
    SHCreateMenuBar(&bar);
    running->menuBar_ = bar.hwndMB;
    return 0;
}

BOOL CALLBACK PreferencesSheet::pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!running)
        return FALSE;
    // A window becomes known as a page here, where lParam points to its PROPSHEETPAGEW. Messages
    // that reach it earlier find no entry and get default handling.
    if (message == WM_INITDIALOG)
        running->pageIndex_[page] =
            static_cast<int>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    auto found = running->pageIndex_.find(page);
    if (found == running->pageIndex_.end())
        return FALSE;
    return running->handle(page, found->second, message, wParam, lParam);
}

BOOL PreferencesSheet::handle(HWND page, int index, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: fill(page, index); return TRUE;
    case WM_PAINT:
        if (index == about)
            return FALSE;
        paintHeader(page);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != pageTitle || index == about)
            return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), titleBlue);
        // The brush is returned in the BOOL result, so its handle has to fit into 32 bits.
        return static_cast<BOOL>(reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH)));
    case WM_CTLCOLORDLG:
        return index == about
                   ? static_cast<BOOL>(reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH)))
                   : FALSE;
    // For a button that is not a swatch the brush is null, which equals FALSE and leaves the
    // default colours.
    case WM_CTLCOLORBTN:
        return static_cast<BOOL>(
            reinterpret_cast<INT_PTR>(swatchBrush(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The control id goes into the high word and the state into the low one: id 5 with
        // ODS_SELECTED (1) is stored as 0x50001.
        events_.push_back({index, message, (item.CtlID << 16) | (item.itemState & 0xFFFF)});
        return drawSwatch(item);
    }
    case WM_NOTIFY: {
        UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        events_.push_back({index, message, code});
        // For the General page this refers to the About flag, so the test of the index below is
        // what keeps General from changing it.
        bool& current = index == splitter ? splitterCurrent : aboutCurrent;
        if (index != general && (code == PSN_SETACTIVE || code == PSN_KILLACTIVE))
            current = code == PSN_SETACTIVE;
        return FALSE;
    }
    case WM_ACTIVATE:
        events_.push_back({index, message, LOWORD(wParam)});
        if (LOWORD(wParam) == WA_INACTIVE)
            deactivated(index);
        return FALSE;
    case WM_COMMAND:
        events_.push_back({index, message, static_cast<UINT>(wParam)});
        command(page, index, wParam);
        return TRUE;
    case WM_DESTROY:
        events_.push_back({index, message, 0});
        destroyed_.push_back(page);
        return FALSE;
    }
    return FALSE;
}

std::vector<PageEvent> PreferencesSheet::events(UINT message) const
{
    std::vector<PageEvent> chosen;
    for (const PageEvent& e : events_) {
        if (e.message == message)
            chosen.push_back(e);
    }
    return chosen;
}

void PreferencesSheet::deactivated(int index)
{
    bool closes = (index == splitter && splitterCurrent && !pageDialogOpen_) ||
                  (index == about && aboutCurrent);
    if (closes)
        PostMessageW(sheet_, PSM_PRESSBUTTON, PSBTN_OK, 0);
}

void PreferencesSheet::command(HWND page, int index, WPARAM wParam)
{
    if (index != splitter || HIWORD(wParam) != BN_CLICKED)
        return;
    // Set before the test's callback runs, so a deactivation that the callback causes does not
    // close the sheet.
    pageDialogOpen_ = true;
    if (LOWORD(wParam) == startSwatch && whileStartSwatchDialogOpen)
        whileStartSwatchDialogOpen();
    if (LOWORD(wParam) == useCaption) {
        // The caption text and its shadow can be edited only while the caption is in use.
        bool on = IsDlgButtonChecked(page, useCaption) == BST_CHECKED;
        EnableWindow(GetDlgItem(page, caption), on);
        EnableWindow(GetDlgItem(page, textShadow), on);
    }
    pageDialogOpen_ = false;
}

void PreferencesSheet::fill(HWND page, int index)
{
    auto setFont = [&](int id, HFONT font) {
        SendMessageW(GetDlgItem(page, id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    };
    auto tick = [&](int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : 0); };
    if (index == about) {
        setFont(helpButton, font_);
        return;
    }
    setFont(pageTitle, boldFont_);
    if (index == general) {
        const int boxes[] = {eyeAnimation, sipAutosize, autoCapture, windowAutosize};
        for (int i = 0; i < 4; ++i) {
            setFont(boxes[i], font_);
            // Ticks every other box: eyeAnimation and autoCapture on, sipAutosize and
            // windowAutosize off.
            tick(boxes[i], i % 2 == 0);
        }
        return;
    }
    // From here on the page is Splitter, as the other two have returned.
    setFont(useCaption, font_);
    tick(useCaption, true);
    setFont(caption, boldFont_);
    SendDlgItemMessageW(page, caption, EM_LIMITTEXT, 15, 0);
    SetDlgItemTextW(page, caption, TEXT("Tandemo"));
    tick(textShadow, true);
    for (int id : {textShadow, textLabel, controlsLabel, backgroundBitmap, colorGradient,
                   startLabel, stopLabel, directionLabel, vertical, horizontal})
        setFont(id, font_);
    for (int id : {colorsTitle, imagePath})
        setFont(id, boldFont_);
    SetDlgItemTextW(page, imagePath, TEXT("<No File Selected>"));
    tick(colorGradient, true);
    tick(vertical, true);
    // The gradient mode: the picture's controls are disabled.
    EnableWindow(GetDlgItem(page, imagePath), FALSE);
    EnableWindow(GetDlgItem(page, browse), FALSE);
}

void PreferencesSheet::paintHeader(HWND page)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint also mark the page as painted; without them WM_PAINT would keep
    // coming.
    HDC dc = BeginPaint(page, &ps);
    RECT client{};
    GetClientRect(page, &client);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, pen);
    // Polyline leaves out the end point, and client.right is one past the last pixel, so the line
    // covers the full width.
    POINT line[2] = {{0, 25}, {client.right, 25}};
    Polyline(dc, line, 2);
    // A pen must not be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(pen);
    EndPaint(page, &ps);
}

HBRUSH PreferencesSheet::swatchBrush(int id) const
{
    auto found = swatches_.find(id);
    return found == swatches_.end() ? nullptr : found->second;
}

BOOL PreferencesSheet::drawSwatch(const DRAWITEMSTRUCT& item)
{
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    HPEN pen = CreatePen(PS_SOLID, pressed ? 2 : 1, pressed ? pressedRed : RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(item.hDC, pen);
    HGDIOBJ oldBrush = SelectObject(item.hDC, swatchBrush(static_cast<int>(item.CtlID)));
    // A pen of width 2 straddles the edge it draws, so a pressed swatch is shrunk by 1 on each
    // side to keep the thicker frame inside its rectangle.
    RECT r = item.rcItem;
    if (pressed)
        InflateRect(&r, -1, -1);
    Rectangle(item.hDC, r.left, r.top, r.right, r.bottom);
    SelectObject(item.hDC, oldPen);
    SelectObject(item.hDC, oldBrush);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
    // The pen was made for this call alone; the brush belongs to swatches_ and is deleted in the
    // destructor.
    DeleteObject(pen);
    return TRUE;
}

} // namespace prefstest
