/* The dialog manager: WM_INITDIALOG with its parameter and the first tab stop, the default
 * button, and IsDialogMessageW moving the focus with Tab and choosing with Enter and
 * Escape. */
#include "conformance.h"

#include <string.h>

#ifndef DM_GETDEFID
#define DM_GETDEFID (WM_USER + 0)
#endif

enum { kEditId = 100, kStaticId = 101 };

static conf_dialog_result CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    /* The name is given before tracing, so the WM_INITDIALOG line already reads "dialog" rather
       than "?". */
    if (message == WM_INITDIALOG)
        conf_name(dialog, "dialog");
    conf_trace(dialog, message, wParam, lParam);
    /* TRUE for WM_INITDIALOG lets the dialog manager put the focus on the first tab stop. FALSE
       for the rest leaves them to its default handling; since nothing here ends the dialog on IDOK
       or IDCANCEL, it outlives Enter and Escape. */
    return message == WM_INITDIALOG;
}

static void key(HWND dialog, BYTE vk, const char* name)
{
    MSG message;
    memset(&message, 0, sizeof message);
    /* The focus is read afresh for each key, so a key goes to the control that the previous Tab
       reached. The message is handed to IsDialogMessageW alone and not dispatched here. */
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = vk;
    message.lParam = 1;
    conf_printf("IsDialogMessageW %s -> %d", name, IsDialogMessageW(dialog, &message) != 0);
    conf_pump();
    conf_state();
}

void conf_scenario(void)
{
    static struct conf_template dialog_template;
    struct conf_template* t = &dialog_template;
    /* The item count, 4, must match the conf_template_item calls that follow. */
    conf_template_begin(t, WS_POPUP | WS_VISIBLE, 4, 5, 10, 100, 80, "Dialog");
    conf_template_item(t, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 4, 4, 80, 12, kEditId, 0x0081,
                       "");
    conf_template_item(t, 0, 4, 20, 80, 10, kStaticId, 0x0082, "Label");
    conf_template_item(t, WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 40, 40, 14, IDOK, 0x0080, "OK");
    conf_template_item(t, WS_TABSTOP | BS_PUSHBUTTON, 50, 40, 40, 14, IDCANCEL, 0x0080, "Cancel");

    conf_step("created");
    HWND dialog =
        CreateDialogIndirectParamW(conf_instance(), conf_template(t), NULL, dialog_proc, 42);
    conf_state();
    /* The low word is the default button's id, IDOK here, when the high word is DC_HASDEFID. */
    LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    conf_printf("DM_GETDEFID -> 0x%04x %d", (unsigned)HIWORD(defId), (int)LOWORD(defId));

    conf_step("Tab through the tab stops");
    key(dialog, VK_TAB, "Tab");
    key(dialog, VK_TAB, "Tab");
    /* From the edit control the Tabs go to OK, Cancel and back to the edit control, passing the
       static without WS_TABSTOP; the Enter step relies on that return. */
    key(dialog, VK_TAB, "Tab");

    conf_step("Enter in the edit control chooses the default button");
    key(dialog, VK_RETURN, "Enter");

    conf_step("Escape");
    key(dialog, VK_ESCAPE, "Escape");

    conf_step("a key IsDialogMessageW leaves to the control");
    key(dialog, 'A', "A");

    DestroyWindow(dialog);
}
