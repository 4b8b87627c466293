/*
 * Runs a one-window text editor: the window procedure creates the edit control, keeps it as large
 * as the client area and passes the keyboard focus on to it. The control is looked up by its id
 * each time, so no handle is stored.
 */
#include "notes_app.h"

#include "app_support.h"

#include "kernel/process.h"

namespace ce::apps {

namespace {

constexpr const WCHAR* kNotesClass = TEXT("Notes.MainWnd");
constexpr int kEditId = 100;

LRESULT CALLBACK notesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        HWND edit = createClientChild(hwnd, create->hInstance, TEXT("EDIT"),
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                          ES_AUTOVSCROLL | ES_WANTRETURN,
                                      kEditId);
        // Fails the creation of the main window, so that it never opens without its editor.
        if (edit == nullptr)
            return -1;
        createMenuBar(hwnd, create->hInstance);
        return 0;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kEditId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_ACTIVATE:
        // LOWORD is the activation state. Default handling would leave the focus on the main
        // window, where typing has no effect.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(GetDlgItem(hwnd, kEditId));
        return 0;
    // Covers focus that reaches the main window without an activation.
    case WM_SETFOCUS: SetFocus(GetDlgItem(hwnd, kEditId)); return 0;
    default: return defaultMainWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startNotes(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!registerAppClass(instance, kNotesClass, notesProc))
        return;
    openMainWindow(instance, kNotesClass, TEXT("Notes"));
}

} // namespace ce::apps
