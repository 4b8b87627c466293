/* TrackPopupMenuEx driven by the keys, with and without TPM_RETURNCMD: the menu-loop
 * messages the owner receives, the selection the arrows move (over the separator, onto the
 * grayed item, wrapping, into the submenu and back), Enter, Escape, mnemonics and
 * WM_MENUCHAR. The keys are posted to the owner one at each timer tick, so the menu's own
 * loop takes each in turn; when a step's keys run out, Escape follows at each tick. */
#include "conformance.h"

#ifndef WM_MENUCHAR
#define WM_MENUCHAR 0x0120
#endif
#ifndef MNC_IGNORE
#define MNC_IGNORE 0
#endif

enum { kNotes = 500, kWord = 501, kShow = 408, kCapture = 404, kExit = 407, kTimer = 1 };

static HMENU top;
static HMENU sub;
static const char* keys;

static const char* menu_name(HMENU menu)
{
    if (menu == top)
        return "top";
    if (menu == sub)
        return "sub";
    return menu ? "?" : "0";
}

static void post_key(HWND owner, WPARAM vk)
{
    PostMessageW(owner, WM_KEYDOWN, vk, 1);
    PostMessageW(owner, WM_KEYUP, vk, (LPARAM)0xC0000001u);
}

/* One key of the step at each tick: D(own), U(p), L(eft), R(ight), E(nter), X (Escape), or a
 * lower-case letter. */
static void next_key(HWND owner)
{
    char key = keys && *keys ? *keys++ : 'X';
    switch (key) {
    case 'D': post_key(owner, VK_DOWN); return;
    case 'U': post_key(owner, VK_UP); return;
    case 'L': post_key(owner, VK_LEFT); return;
    case 'R': post_key(owner, VK_RIGHT); return;
    case 'E': post_key(owner, VK_RETURN); return;
    case 'X': post_key(owner, VK_ESCAPE); return;
    default: post_key(owner, (WPARAM)(key - 'a' + 'A')); return;
    }
}

static LRESULT owner_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: next_key(hwnd); return 0;
    case WM_EXITMENULOOP: KillTimer(hwnd, kTimer); return 0;
    case WM_INITMENUPOPUP: conf_printf("  menu %s", menu_name((HMENU)wParam)); return 0;
    case WM_MENUSELECT: conf_printf("  menu %s", menu_name((HMENU)lParam)); return 0;
    case WM_MENUCHAR:
        conf_printf("owner: WM_MENUCHAR char=%c flags=0x%04x menu %s", (char)LOWORD(wParam),
                    HIWORD(wParam), menu_name((HMENU)lParam));
        return MAKELRESULT(0, MNC_IGNORE);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

static void track(HWND owner, const char* step, UINT flags, const char* step_keys)
{
    conf_step(step);
    keys = step_keys;
    SetTimer(owner, kTimer, 10, NULL);
    BOOL result = TrackPopupMenuEx(top, flags, 20, 20, owner, NULL);
    KillTimer(owner, kTimer);
    conf_result("TrackPopupMenuEx", (long)result);
    conf_pump();
}

void conf_scenario(void)
{
    HWND owner = conf_window("owner", 0, WS_POPUP, 0, 0, 240, 200, NULL, owner_proc);
    top = CreatePopupMenu();
    sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, kNotes, L"Notes");
    AppendMenuW(sub, MF_STRING, kWord, L"Word");
    AppendMenuW(top, MF_POPUP, (UINT_PTR)sub, L"Switch To");
    AppendMenuW(top, MF_STRING, kShow, L"Show &Applications");
    AppendMenuW(top, MF_SEPARATOR, 0, NULL);
    AppendMenuW(top, MF_STRING | MF_GRAYED, kCapture, L"Capture Top");
    AppendMenuW(top, MF_STRING | MF_CHECKED, kExit, L"E&xit");

    track(owner, "Escape at once", 0, "");
    track(owner, "Down Down Enter: the command is posted", 0, "DDE");
    track(owner, "TPM_RETURNCMD: Down five times wraps, Enter opens the submenu, Enter chooses",
          TPM_RETURNCMD, "DDDDDEE");
    track(owner,
          "TPM_RETURNCMD: Right opens the submenu, Left closes it, Down moves on, Right on a "
          "plain item does nothing, Escape ends the menu",
          TPM_RETURNCMD, "DRLDRXUE");
    track(owner, "TPM_RETURNCMD: Escape in the submenu closes only the submenu", TPM_RETURNCMD,
          "DRXDE");
    track(owner, "TPM_RETURNCMD: Up wraps to the last item, Up onto the grayed one, Enter",
          TPM_RETURNCMD, "UUE");
    track(owner, "TPM_RETURNCMD: Enter with nothing selected", TPM_RETURNCMD, "E");
    track(owner, "TPM_RETURNCMD: Up in the submenu wraps", TPM_RETURNCMD, "DRUE");
    track(owner, "a mnemonic", 0, "x");
    track(owner, "a letter no item has", TPM_RETURNCMD, "q");
    track(owner, "TPM_NONOTIFY | TPM_RETURNCMD: Down Right Enter", TPM_NONOTIFY | TPM_RETURNCMD,
          "DRE");

    DestroyMenu(top);
    DestroyWindow(owner);
}
