/* The dialog manager: WM_INITDIALOG with its parameter and the first tab stop, the default
 * button, and IsDialogMessageW moving the focus with Tab and choosing with Enter and
 * Escape. */
#include "conformance.h"

#include <string.h>

#ifndef DM_GETDEFID
#define DM_GETDEFID (WM_USER + 0)
#endif

enum { kEditId = 100, kStaticId = 101, kWords = 256 };

/* A template in memory: the header, then each item on a DWORD boundary. */
static WORD words[kWords];
static size_t used;

static void put_word(WORD value)
{
    if (used < kWords)
        words[used++] = value;
}

static void put_dword(DWORD value)
{
    put_word(LOWORD(value));
    put_word(HIWORD(value));
}

static void put_text(const char* text)
{
    for (; *text; ++text)
        put_word((WORD)*text);
    put_word(0);
}

static void put_item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
                     const char* text)
{
    if (used % 2)
        put_word(0);
    put_dword(style | WS_CHILD | WS_VISIBLE);
    put_dword(0);
    put_word((WORD)x);
    put_word((WORD)y);
    put_word((WORD)cx);
    put_word((WORD)cy);
    put_word(id);
    put_word(0xFFFF);
    put_word(atom);
    put_text(text);
    put_word(0);
}

static conf_dialog_result CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        conf_name(dialog, "dialog");
    conf_trace(dialog, message, wParam, lParam);
    return message == WM_INITDIALOG;
}

static void key(HWND dialog, BYTE vk, const char* name)
{
    MSG message;
    memset(&message, 0, sizeof message);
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
    put_dword(WS_POPUP | WS_VISIBLE);
    put_dword(0);
    put_word(4);
    put_word(5);
    put_word(10);
    put_word(100);
    put_word(80);
    put_word(0);
    put_word(0);
    put_text("Dialog");
    put_item(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 4, 4, 80, 12, kEditId, 0x0081, "");
    put_item(0, 4, 20, 80, 10, kStaticId, 0x0082, "Label");
    put_item(WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 40, 40, 14, IDOK, 0x0080, "OK");
    put_item(WS_TABSTOP | BS_PUSHBUTTON, 50, 40, 40, 14, IDCANCEL, 0x0080, "Cancel");

    conf_step("created");
    HWND dialog =
        CreateDialogIndirectParamW(conf_instance(), (LPCDLGTEMPLATE)words, NULL, dialog_proc, 42);
    conf_state();
    LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    conf_printf("DM_GETDEFID -> 0x%04x %d", (unsigned)HIWORD(defId), (int)LOWORD(defId));

    conf_step("Tab through the tab stops");
    key(dialog, VK_TAB, "Tab");
    key(dialog, VK_TAB, "Tab");
    key(dialog, VK_TAB, "Tab");

    conf_step("Enter in the edit control chooses the default button");
    key(dialog, VK_RETURN, "Enter");

    conf_step("Escape");
    key(dialog, VK_ESCAPE, "Escape");

    conf_step("a key IsDialogMessageW leaves to the control");
    key(dialog, 'A', "A");

    DestroyWindow(dialog);
}
