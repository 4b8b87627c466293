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
constexpr int kStatusHeight = 18;

void layoutInbox(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(GetDlgItem(hwnd, kListId), 0, 0, client.right, client.bottom - kStatusHeight, TRUE);
    MoveWindow(GetDlgItem(hwnd, kStatusId), 0, client.bottom - kStatusHeight, client.right,
               kStatusHeight, TRUE);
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
        if (list == nullptr || status == nullptr)
            return -1;
        createMenuBar(hwnd, instance, kNewCommand, TEXT("New"));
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
                          WS_CHILD | WS_VISIBLE | ES_MULTILINE);
        return 0;
    }
    case WM_COMMAND:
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
    if (!InitCommonControlsEx(&controls) || !registerAppClass(instance, kInboxClass, inboxProc) ||
        !registerAppClass(instance, kComposeClass, composeProc))
        return;
    openMainWindow(instance, kInboxClass, TEXT("Inbox"));
}

} // namespace ce::apps
