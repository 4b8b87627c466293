// The default dialog procedure: the dialog procedure sees each message first; what it
// leaves (answers FALSE) gets the dialog manager's default handling.
#include "dialog_manager.h"
#include "kernel/kernel.h"
#include "legacy_message.h"
#include "window_manager.h"

#include "base/text.h"

#include "wingdi.h"

namespace ce {

namespace {

// The range test works because the WM_CTLCOLOR messages have consecutive numbers. For a message
// outside this set, dialogWindowProc takes the result from DWL_MSGRESULT instead.
bool returnsValueDirectly(UINT message)
{
    // For these the dialog procedure's answer is the result itself (a brush, a flag).
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_INITDIALOG;
}

// Edit controls and list boxes get the window colours, the rest the static ones. The brush
// returned is a shared system brush, so a receiver must not delete it.
LRESULT defaultColors(UINT message, HDC dc)
{
    int background =
        message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_STATIC;
    int text = background == COLOR_WINDOW ? COLOR_WINDOWTEXT : COLOR_STATICTEXT;
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// DM_GETDEFID: the first push button with BS_DEFPUSHBUTTON.
LRESULT defaultButtonId(HWND dialog)
{
    // Only direct children are searched, in z-order, and the first match wins. Without a match the
    // answer is 0, which lacks DC_HASDEFID and so tells the caller that there is no default
    // button.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[16] = {};
        GetClassNameW(child, name, 16);
        LONG style = GetWindowLongW(child, GWL_STYLE);
        // The low four bits hold the button type as a number, not as flags, hence the comparison:
        // BS_AUTOCHECKBOX (3) would pass a mere bit test for BS_DEFPUSHBUTTON (1).
        if (equalsIgnoreCase(view(name), u"BUTTON") && (style & 0x0F) == BS_DEFPUSHBUTTON)
            return MAKELRESULT(GetDlgCtrlID(child), DC_HASDEFID);
    }
    return 0;
}

void restoreFocus(HWND dialog, DialogInfo& info)
{
    HWND focus = info.savedFocus;
    // The saved control may have been destroyed or moved to another parent since the dialog was
    // deactivated. In that case the first direct child that is a visible, enabled tab stop takes
    // its place; if there is none, the focus stays where it is.
    if (!focus || !IsWindow(focus) || !IsChild(dialog, focus)) {
        focus = nullptr;
        for (HWND child = GetWindow(dialog, GW_CHILD); child && !focus;
             child = GetWindow(child, GW_HWNDNEXT)) {
            LONG style = GetWindowLongW(child, GWL_STYLE);
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
                focus = child;
        }
    }
    if (focus)
        SetFocus(focus);
}

LRESULT defaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogManager* dialogs = currentDialogs();
    DialogInfo* info = dialogs ? dialogs->find(dialog) : nullptr;
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return defaultColors(message, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: {
        // The background is the brush the dialog answers for WM_CTLCOLORDLG.
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Sending the message, rather than calling defaultColors, takes it back through
        // dialogWindowProc, so the dialog procedure can choose the background. If it declines, the
        // static brush comes back from defaultColors.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client{};
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_STATIC));
        return 1;
    }
    case WM_SETFONT:
        if (info)
            info->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: return info ? reinterpret_cast<LRESULT>(info->font) : 0;
    case DM_GETDEFID: return defaultButtonId(dialog);
    case WM_CLOSE:
        // Closing becomes a posted Cancel command, so the dialog procedure decides whether the
        // dialog ends; nothing is destroyed here. The lParam is null when the dialog has no
        // IDCANCEL control.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_ACTIVATE:
        if (info && LOWORD(wParam) == WA_INACTIVE) {
            // A focus outside the dialog is not recorded, so the control saved earlier stays
            // available to restoreFocus.
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                info->savedFocus = focus;
        } else if (info) {
            restoreFocus(dialog, *info);
        }
        return 0;
    case WM_SETFOCUS:
        if (info)
            restoreFocus(dialog, *info);
        return 0;
    case WM_NCDESTROY:
        if (info) {
            // The font goes first, because forget() erases the map entry that info points to.
            // After that info must not be used, and the message still goes on to DefWindowProcW.
            if (info->ownsFont)
                DeleteObject(info->font);
            dialogs->forget(dialog);
        }
        break;
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}

// The dialog procedure as the code of its program, with the message in its view of the
// screen.
BOOL callDialogProcedure(const DialogInfo& info, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam)
{
    Kernel& kernel = WindowManager::current()->kernel();
    // When no process is scaled, the call needs neither the code scope nor a converted message.
    if (!kernel.scalesSomeProcess())
        return info.procedure(dialog, message, wParam, lParam);
    Kernel::CodeScope code(kernel, kernel.findProcess(info.owner));
    // Only lParam is converted; wParam passes unchanged. Both local objects have to live until the
    // procedure returns, since scaled supplies the lParam it works with.
    ScaledMessage scaled(message, wParam, lParam, 1, kernel.callerScaling().scale());
    return info.procedure(dialog, message, wParam, scaled.lParam());
}

} // namespace

// The dialog procedure may destroy the dialog, and with it the map entry, so info is not touched
// after the call; defaultHandling looks the entry up again.
LRESULT CALLBACK dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogManager* dialogs = currentDialogs();
    DialogInfo* info = dialogs ? dialogs->find(dialog) : nullptr;
    if (info && info->procedure) {
        BOOL answer = callDialogProcedure(*info, dialog, message, wParam, lParam);
        // WM_NCDESTROY always reaches the defaults, which free the dialog's data.
        if (answer && message != WM_NCDESTROY) {
            // Going through uint32_t keeps a brush handle with its top bit set from being
            // sign-extended where LRESULT is 64 bits wide: 0x80001234 stays that value instead of
            // becoming 0xFFFFFFFF80001234.
            if (returnsValueDirectly(message))
                return static_cast<LRESULT>(static_cast<uint32_t>(answer));
            // The window is gone if the procedure destroyed it while handling the message, and
            // then there is no DWL_MSGRESULT to read.
            return IsWindow(dialog) ? GetWindowLongW(dialog, DWL_MSGRESULT) : 0;
        }
        if (message == WM_INITDIALOG)
            return FALSE;
    }
    return defaultHandling(dialog, message, wParam, lParam);
}

} // namespace ce
