/*
 * Shows a fixed list of messages in a main window and opens compose windows from its menu bar.
 * startInbox registers both window classes before it opens the main window, since the New command
 * later creates a compose window by class name alone. Child controls are found again by their ids
 * whenever they are needed, so no handles or other state are kept outside the windows.
 */
#include "inbox_app.h"

#include "app_support.h"

#include "commctrl.h"
#include "kernel/process.h"

namespace ce::apps {

namespace {

constexpr const WCHAR* kInboxClass = TEXT("Inbox.MainWnd");
constexpr const WCHAR* kComposeClass = TEXT("Inbox.ComposeWnd");
constexpr UINT kNewCommand = 1001;
constexpr int kStatusId = 200;
constexpr int kListId = 201;
constexpr int kComposeTextId = 300;

// What the message list shows: sender and subject of each message.
const WCHAR* const kMessages[] = {
    TEXT("Anna Berg - Lunch on Friday?"),
    TEXT("Support - Your order has shipped"),
    TEXT("Tom Weller - Minutes of the meeting"),
};

// Only rows the list accepted are counted: LVM_INSERTITEMW answers the new index, or -1 on
// failure. The count is also the next insert position, so a refused row leaves no gap.
void fillMessageList(HWND list, HWND status)
{
    int count = 0;
    for (const WCHAR* text : kMessages) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = count;
        item.pszText = const_cast<LPWSTR>(text);
        if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) >= 0)
            ++count;
    }
    // The longest int takes 11 characters, " messages" 9 and the null 1: 21 of the 32.
    WCHAR summary[32];
    wsprintfW(summary, TEXT("%d messages"), count);
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(summary));
}

// The status bar keeps to the bottom edge at its own height; the list takes the rest.
void layoutInbox(HWND hwnd)
{
    HWND status = GetDlgItem(hwnd, kStatusId);
    // A status bar places itself along its parent's bottom edge on WM_SIZE, so this has to come
    // before its rectangle is read.
    SendMessageW(status, WM_SIZE, 0, 0);
    RECT client;
    RECT bar;
    GetClientRect(hwnd, &client);
    GetWindowRect(status, &bar);
    // GetWindowRect answers in screen coordinates, so only the difference of the bar's edges is
    // used: a client height of 268 with a bar of 22 leaves the list 246.
    MoveWindow(GetDlgItem(hwnd, kListId), 0, 0, client.right,
               client.bottom - (bar.bottom - bar.top), TRUE);
}

HWND openCompose(HINSTANCE instance)
{
    return openAppWindow(instance, kComposeClass, TEXT("New Message"), WS_EX_CAPTIONOKBTN);
}

LRESULT CALLBACK inboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        HINSTANCE instance = create->hInstance;
        // Both are placed by layoutInbox.
        HWND list = createChild(hwnd, instance, WC_LISTVIEWW, TEXT(""), WS_CHILD | WS_VISIBLE,
                                kListId, RECT{});
        HWND status = createChild(hwnd, instance, STATUSCLASSNAMEW, TEXT("0 messages"),
                                  WS_CHILD | WS_VISIBLE, kStatusId, RECT{});
        // Answering -1 to WM_CREATE makes the creation of the window fail.
        if (list == nullptr || status == nullptr)
            return -1;
        fillMessageList(list, status);
        createMenuBar(hwnd, instance, kNewCommand, TEXT("New"));
        // The children were created with empty rectangles and would stay invisible until the next
        // WM_SIZE without this.
        layoutInbox(hwnd);
        return 0;
    }
    case WM_SIZE: layoutInbox(hwnd); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kNewCommand)
            openCompose(GetModuleHandleW(nullptr));
        return 0;
    default: return defaultMainWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK composeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        createClientChild(hwnd, create->hInstance, TEXT("EDIT"),
                          WS_CHILD | WS_VISIBLE | ES_MULTILINE, kComposeTextId);
        return 0;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kComposeTextId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND:
        // IDOK comes from the caption button requested with WS_EX_CAPTIONOKBTN. Both ids destroy
        // the window and the typed text with it, since nothing reads the edit control first.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(hwnd);
            return 0;
        }
        return 0;
    default: return defaultAppWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startInbox(Process& process)
{
    HINSTANCE instance = process.instance();
    // The status bar and the message list are common controls, registered on request.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    // The chain stops at the first failure, and then no window is opened.
    if (!InitCommonControlsEx(&controls) || !registerAppClass(instance, kInboxClass, inboxProc) ||
        !registerAppClass(instance, kComposeClass, composeProc))
        return;
    openMainWindow(instance, kInboxClass, TEXT("Inbox"));
}

} // namespace ce::apps
