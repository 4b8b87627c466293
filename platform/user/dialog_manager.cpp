/*
 * Builds dialogs from parsed templates, runs the modal ones and keeps a DialogInfo for each, keyed
 * by its window handle. create() measures the font, turns dialog units into pixels, makes a hidden
 * window, adds the controls, sends WM_INITDIALOG and only then shows the result. For a modal
 * dialog runModal() has to follow; it pumps messages until end() has marked the shared record,
 * then takes the result from there and destroys the window. The dialog's own procedure can run
 * inside these steps, so handles and records are checked again after them.
 */
#include "dialog_manager.h"

#include "kernel/kernel.h"
#include "modal_wait.h"
#include "ui_font.h"
#include "window_manager.h"

#include "winbase.h"
#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

// Each letter in both cases, 52 in all; unitsOf passes that count to the measuring call, so the
// two must change together.
constexpr char16_t alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

HFONT createDialogFont(const DialogTemplate& dialog)
{
    LOGFONTW font{};
    font.lfHeight = pointsToHeight(dialog.pointSize);
    font.lfWeight = dialog.weight ? dialog.weight : FW_NORMAL;
    font.lfItalic = dialog.italic;
    font.lfCharSet = DEFAULT_CHARSET;
    // A face the device lacks ("MS Sans Serif") is shown in the device's own face.
    std::u16string face = availableFace(dialog.typeface);
    // At most LF_FACESIZE - 1 units are copied; the zeroed structure supplies the terminator.
    size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.begin(), length, reinterpret_cast<char16_t*>(font.lfFaceName));
    return CreateFontIndirectW(&font);
}

// The frame the window manager puts around a client area of this style.
SIZE frameSize(DWORD style)
{
    SIZE frame{0, 0};
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME together, so the whole mask is compared and
    // this test comes first. Testing for any of its bits would take a plain border for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        frame.cx = 2 * GetSystemMetrics(SM_CXDLGFRAME);
        frame.cy = 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    } else if (style & WS_DLGFRAME) {
        frame.cx = 2 * GetSystemMetrics(SM_CXDLGFRAME);
        frame.cy = 2 * GetSystemMetrics(SM_CYDLGFRAME);
    } else if (style & WS_BORDER) {
        frame.cx = 2 * GetSystemMetrics(SM_CXBORDER);
        frame.cy = 2 * GetSystemMetrics(SM_CYBORDER);
    }
    return frame;
}

// Makes the client area exactly `width` x `height` whatever frame the window got.
void fitClientArea(HWND window, int width, int height)
{
    RECT outer{}, client{};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client))
        return;
    int clientWidth = client.right - client.left;
    int clientHeight = client.bottom - client.top;
    if (clientWidth == width && clientHeight == height)
        return;
    // The outer size changes by what the client area lacks: an outer width of 206 around a client
    // width of 198, with 200 wanted, becomes 206 + 200 - 198 = 208.
    SetWindowPos(window, nullptr, 0, 0, (outer.right - outer.left) + width - clientWidth,
                 (outer.bottom - outer.top) + height - clientHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND firstTabStop(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            return child;
    }
    return nullptr;
}

} // namespace

DialogManager* currentDialogs()
{
    WindowManager* windows = WindowManager::current();
    return windows ? &windows->dialogs() : nullptr;
}

// Measures the pixel size behind dialog units: the width comes from the alphabet's extent, the
// height from the font's metrics. A null font stands for the system font, and 6 x 13 remains for
// whatever cannot be measured.
DialogUnits DialogManager::unitsOf(HFONT font)
{
    DialogUnits units{6, 13};
    HDC dc = GetDC(nullptr);
    if (!dc)
        return units;
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    TEXTMETRICW metrics{};
    if (GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(alphabet), 52, &extent) &&
        extent.cx > 0)
        units.baseX = averageCharWidth(extent.cx);
    if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0)
        units.baseY = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return units;
}

// The pointer leads into dialogs_ and holds only while the entry exists, so it should be fetched
// again after calls that may destroy the dialog.
DialogInfo* DialogManager::find(HWND dialog)
{
    auto it = dialogs_.find(dialog);
    return it == dialogs_.end() ? nullptr : &it->second;
}

HWND DialogManager::create(HINSTANCE instance, const DialogTemplate& dialog, HWND parent,
                           DLGPROC procedure, LPARAM initParam, bool modal)
{
    // The dialog is laid out by the device, in the screen's pixels, for whichever program
    // asked; its procedure runs as that program's code.
    Kernel& kernel = WindowManager::current()->kernel();
    DialogInfo info;
    // Taken before the code scope below is entered, while codeProcess() still stands for the
    // caller.
    info.owner = kernel.codeProcess().id();
    Kernel::CodeScope deviceCode(kernel, nullptr);
    info.procedure = procedure;
    info.instance = instance;
    info.modal = modal;
    if (dialog.hasFont) {
        info.font = createDialogFont(dialog);
        info.ownsFont = info.font != nullptr;
    }
    info.units = unitsOf(info.font);

    DWORD style = dialog.style;
    int width = info.units.toPixelsX(dialog.cx);
    int height = info.units.toPixelsY(dialog.cy);
    POINT position{info.units.toPixelsX(dialog.x), info.units.toPixelsY(dialog.y)};
    // A child dialog keeps its template position, which CreateWindowExW reads relative to the
    // parent's client area.
    if (!(style & WS_CHILD)) {
        if (style & DS_CENTER) {
            // The full screen is the starting value, used if the work area cannot be obtained.
            RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            SIZE frame = frameSize(style);
            // The frame counts towards the size: in a work area 240 wide, a client width of 180
            // with a frame of 6 starts at (240 - 180 - 6) / 2 = 27.
            position.x = work.left + (work.right - work.left - width - frame.cx) / 2;
            position.y = work.top + (work.bottom - work.top - height - frame.cy) / 2;
        } else if (!(style & DS_ABSALIGN) && parent) {
            // Pop-up dialogs are placed relative to their owner's client area.
            ClientToScreen(parent, &position);
        }
    }
    SIZE frame = frameSize(style);
    std::u16string title = dialog.title;
    // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
    // WM_INITDIALOG has been handled.
    HWND window = CreateWindowExW(dialog.exStyle, reinterpret_cast<LPCWSTR>(dialogClassName),
                                  reinterpret_cast<LPCWSTR>(title.c_str()), style & ~WS_VISIBLE,
                                  position.x, position.y, width + frame.cx, height + frame.cy,
                                  parent, nullptr, instance, nullptr);
    if (!window) {
        // No record has taken over the font yet, so it is deleted here.
        if (info.ownsFont)
            DeleteObject(info.font);
        return nullptr;
    }
    fitClientArea(window, width, height);
    // From here on find() knows the dialog. The entry is a copy: an EndDialog during WM_INITDIALOG
    // marks the entry and not the local `info`, which is why the check before showing goes through
    // find().
    dialogs_[window] = info;
    if (info.font)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
    if (!createControls(window, dialog, info)) {
        DestroyWindow(window);
        return nullptr;
    }
    HWND focus = firstTabStop(window);
    // A nonzero answer asks for the focus to go to the control named in wParam; a procedure that
    // has set the focus itself answers 0. It may also have destroyed the dialog, hence the check
    // that follows.
    LRESULT setFocus =
        SendMessageW(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam);
    if (!IsWindow(window))
        return nullptr;
    if (setFocus && focus && IsWindow(focus))
        SetFocus(focus);
    if ((style & WS_VISIBLE) && !find(window)->ended) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

// Stops at the first control that cannot be created; create() then destroys the dialog along with
// the controls made so far.
bool DialogManager::createControls(HWND dialogWindow, const DialogTemplate& dialog,
                                   const DialogInfo& info)
{
    for (const DialogItemTemplate& item : dialog.items) {
        std::u16string className = item.className();
        std::u16string name = item.windowName();
        std::vector<uint8_t> creation;
        if (!item.creationData.empty()) {
            // The control receives its creation data behind a size word, as on Win32.
            WORD size = static_cast<WORD>(item.creationData.size() + 2);
            // The size counts its own two bytes and is stored low byte first: four bytes of data
            // give 6, written as 06 00.
            creation = {static_cast<uint8_t>(size & 0xFF), static_cast<uint8_t>(size >> 8)};
            creation.insert(creation.end(), item.creationData.begin(), item.creationData.end());
        }
        RECT rect = info.units.toPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
        HWND control =
            CreateWindowExW(item.exStyle, reinterpret_cast<LPCWSTR>(className.c_str()),
                            reinterpret_cast<LPCWSTR>(name.c_str()), item.style | WS_CHILD,
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                            dialogWindow, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                            info.instance, creation.empty() ? nullptr : creation.data());
        if (!control)
            return false;
        if (info.font)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
    }
    return true;
}

INT_PTR DialogManager::runModal(HWND dialog, HWND owner)
{
    // A child given as the parent stands for its top-level window, which owns the dialog
    // and is the one disabled, as on Win32.
    if (HWND topLevel = owner ? GetWindow(dialog, GW_OWNER) : nullptr)
        owner = topLevel;
    // Remembered so that the cleanup below enables the owner only if it was disabled here.
    bool reenable = owner && IsWindowEnabled(owner);
    if (reenable)
        EnableWindow(owner, FALSE);
    DialogInfo* info = find(dialog);
    // A template without WS_VISIBLE is shown all the same, since the user could not answer a
    // hidden dialog while its owner is disabled. One already ended in WM_INITDIALOG stays hidden.
    if (info && !info->ended && !IsWindowVisible(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    bool finished = false;
    // The record is looked up at every turn because a dispatched message may have destroyed the
    // dialog. In that case the loop ends unfinished and the result is -1.
    while ((info = find(dialog)) != nullptr) {
        if (info->ended) {
            finished = true;
            break;
        }
        MSG message{};
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!waitForModalInput())
                break;
            continue;
        }
        if (message.message == WM_QUIT) {
            // The quit message has been taken from the queue, so it is posted again for the
            // program's outer loop, which must end too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // Messages for windows outside the dialog still have to be delivered while it is up.
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    INT_PTR result = finished ? find(dialog)->result : -1;
    // The owner is enabled before the dialog goes, so that activation can return to it; a disabled
    // owner would be passed over for another window.
    if (reenable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

// Marks the dialog as ended and stores its result without destroying it, as runModal() still needs
// the record. A modeless dialog is only marked, and a second call replaces the result.
bool DialogManager::end(HWND dialog, INT_PTR result)
{
    DialogInfo* info = find(dialog);
    if (!info)
        return false;
    info->ended = true;
    info->result = result;
    if (info->modal) {
        // The loop notices at its next turn; hiding first lets the owner come back.
        HWND owner = GetWindow(dialog, GW_OWNER);
        if (owner)
            EnableWindow(owner, TRUE);
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // An empty message gives a waiting runModal() something to wake up for, so that it goes
        // round and sees the mark.
        PostMessageW(dialog, WM_NULL, 0, 0);
    }
    return true;
}

} // namespace ce
