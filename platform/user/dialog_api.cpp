// Win32 entry points of dialogs: thin checks in front of DialogManager and the controls.
#include "api_support.h"
#include "base/entry_point.h"
#include "base/text.h"
#include "dialog_manager.h"

#include "winbase.h"
#include "winuser.h"

#include <cstdio>

using namespace ce;

namespace {

// Returns nothing on failure, with the last error telling a null template
// (ERROR_INVALID_PARAMETER) from one that cannot be parsed (ERROR_BAD_FORMAT).
std::optional<DialogTemplate> parseTemplate(LPCDLGTEMPLATE data)
{
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::string error;
    auto parsed = DialogTemplate::parse(data, error);
    if (!parsed) {
        std::fprintf(stderr, "dialog template is damaged: %s\n", error.c_str());
        SetLastError(ERROR_BAD_FORMAT);
    }
    return parsed;
}

// Shared by modal and modeless creation. A null parent is accepted, but a parent handle that is
// not a window is refused before the template is read. `modal` is only passed on here; the caller
// has to start the modal loop.
HWND createDialog(HINSTANCE instance, LPCDLGTEMPLATE data, HWND parent, DLGPROC procedure,
                  LPARAM initParam, bool modal)
{
    DialogManager* dialogs = currentDialogs();
    if (!dialogs)
        return nullptr;
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto parsed = parseTemplate(data);
    if (!parsed)
        return nullptr;
    return dialogs->create(instance, *parsed, parent, procedure, initParam, modal);
}

// Sends the dialog the command that a click on the button would send. The button need not exist:
// GetDlgItem then gives null and the command still goes out, so Escape means IDCANCEL even in a
// dialog without such a button.
void chooseButton(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool isTabStop(HWND window)
{
    LONG style = GetWindowLongW(window, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Steps through the dialog's tab stops in child order and wraps at both ends. With three stops and
// the focus on the first, going backwards gives (0 + 3 - 1) % 3 = 2, the last; adding the size
// first keeps the unsigned index from going below zero.
void moveFocus(HWND dialog, bool backwards)
{
    std::vector<HWND> stops;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (isTabStop(child))
            stops.push_back(child);
    }
    if (stops.empty())
        return;
    HWND focus = GetFocus();
    // The size itself means "focus not on a stop"; the first stop is then chosen in either
    // direction.
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i) {
        // The focus may be in a child window inside a control, which then counts as the stop.
        if (stops[i] == focus || IsChild(stops[i], focus))
            at = i;
    }
    size_t next = at == stops.size() ? 0
                  : backwards        ? (at + stops.size() - 1) % stops.size()
                                     : (at + 1) % stops.size();
    SetFocus(stops[next]);
}

// The low style bits mean different things in different classes, so the class is checked along
// with them. A longer class name is cut to 15 units and still cannot equal "EDIT".
bool wantsReturn(HWND focus)
{
    WCHAR name[16] = {};
    GetClassNameW(focus, name, 16);
    LONG style = GetWindowLongW(focus, GWL_STYLE);
    return equalsIgnoreCase(view(name), u"EDIT") && (style & ES_MULTILINE) &&
           (style & ES_WANTRETURN);
}

} // namespace

namespace ce::entry {

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return createDialog(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam, false);
}

// Does not return until the dialog is over. -1 stands for a dialog that could not be created and
// also for a loop that stopped before EndDialog was called.
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    HWND dialog =
        createDialog(hInstance, hDialogTemplate, hWndParent, lpDialogFunc, dwInitParam, true);
    if (!dialog)
        return -1;
    return currentDialogs()->runModal(dialog, hWndParent);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogManager* dialogs = currentDialogs();
    if (!dialogs || !dialogs->end(hDlg, nResult)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Looks at direct children only, and the first one with the id wins if several share it. When none
// matches, the result is null but the last error is not set here.
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    if (!::IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child = ::GetWindow(hDlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetWindowLongW(child, GWL_ID) == nIDDlgItem)
            return child;
    }
    return nullptr;
}

// A result of 0 can be an error or a real id of 0; only the error sets the last error.
int WINAPI GetDlgCtrlID(HWND hWnd)
{
    if (!::IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return ::GetWindowLongW(hWnd, GWL_ID);
}

LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                   LPARAM lParam)
{
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    return item ? ::SendMessageW(item, Msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString)
{
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    return item ? ::SetWindowTextW(item, lpString) : FALSE;
}

UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount)
{
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!item) {
        // A missing item reads as empty text, provided the buffer has room for the terminator.
        if (lpString && nMaxCount > 0)
            lpString[0] = 0;
        return 0;
    }
    return static_cast<UINT>(::GetWindowTextW(item, lpString, nMaxCount));
}

// TRUE means that the item exists; the answer to BM_SETCHECK is not looked at.
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND item = ::GetDlgItem(hDlg, nIDButton);
    if (!item)
        return FALSE;
    ::SendMessageW(item, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND item = ::GetDlgItem(hDlg, nIDButton);
    return item ? static_cast<UINT>(::SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

// FALSE means the message was left alone and the caller must dispatch it. TRUE means it was dealt
// with here, by a dialog key or by dispatching it, so the caller must not dispatch it again.
BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !::IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !::IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    // Dialog keys are taken before dispatch, so the focused control does not receive these key
    // presses.
    if (lpMsg->message == WM_KEYDOWN) {
        switch (lpMsg->wParam) {
        case VK_TAB: moveFocus(hDlg, GetKeyState(VK_SHIFT) < 0); return TRUE;
        case VK_ESCAPE: chooseButton(hDlg, IDCANCEL); return TRUE;
        case VK_RETURN:
            // Leaving the switch sends the key on to the edit control, which can then start a new
            // line.
            if (wantsReturn(lpMsg->hwnd))
                break;
            // The dialog names its default button (DM_GETDEFID), else IDOK is chosen.
            if (LRESULT defaultId = ::SendMessageW(hDlg, DM_GETDEFID, 0, 0);
                HIWORD(defaultId) == DC_HASDEFID) {
                // The low word holds the id and the high word the mark that there is one.
                chooseButton(hDlg, LOWORD(defaultId));
            } else {
                chooseButton(hDlg, IDOK);
            }
            return TRUE;
        }
    }
    ::TranslateMessage(lpMsg);
    ::DispatchMessageW(lpMsg);
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    DialogManager* dialogs = currentDialogs();
    DialogInfo* info = dialogs ? dialogs->find(hDlg) : nullptr;
    if (!info || !lpRect) {
        // An unknown dialog is reported ahead of a null rectangle when both are wrong.
        SetLastError(info ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The dialog is laid out in the screen's pixels; a legacy program gets its own.
    *lpRect = callerScaling(*WindowManager::current()).toLegacy(info->units.toPixels(*lpRect));
    return TRUE;
}

} // namespace ce::entry

extern "C" {

LONG WINAPI GetDialogBaseUnits(void)
{
    if (!currentDialogs())
        return 0;
    // Measured on a context of the caller: a legacy program's are of its 96-dpi system font.
    DialogUnits units = DialogManager::unitsOf(nullptr);
    // The low word is the horizontal unit and the high word the vertical one: 6 and 13 make
    // 0x000D0006.
    return MAKELONG(units.baseX, units.baseY);
}

} // extern "C"
