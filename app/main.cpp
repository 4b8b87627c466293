// The entry point: one instance per device, the hidden main window, the message loop.
#include <windows.h>

#include "app/main_window.h"
#include "app/messages.h"

namespace {

const WCHAR RUN_AT_TIME[] = L"AppRunAtTime";

// A second instance raises the first, or passes on the scheduled-run notice.
void HandOverToRunningInstance(HWND running, LPCWSTR commandLine)
{
    if (commandLine != NULL && lstrcmpW(commandLine, RUN_AT_TIME) == 0) {
        SendMessageW(running, UM_RUNATTIME, 0, 0);
    } else {
        SetForegroundWindow(running);
    }
}

void RunMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

// The previous instance and the show command mean nothing on Windows CE.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nShowCmd)
{
    HWND running = FindWindowW(MAIN_CLASS, MAIN_TITLE);
    if (running != NULL) {
        HandOverToRunningInstance(running, lpCmdLine);
        return 0;
    }
    if (!RegisterMainClass(hInstance)) {
        return 0;
    }
    if (!CreateMainWindow(lpCmdLine)) {
        return 0;
    }
    RunMessageLoop();
    return 0;
}
