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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine,
                   int showCommand)
{
    HWND running = FindWindowW(L"Tandemo", L"Tandemo");
    if (running != NULL) {
        HandOverToRunningInstance(running, commandLine);
        return 0;
    }
    if (!RegisterMainClass(instance)) {
        return 0;
    }
    if (!CreateMainWindow(commandLine)) {
        return 0;
    }
    RunMessageLoop();
    return 0;
}
