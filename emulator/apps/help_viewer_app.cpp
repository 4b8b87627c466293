#include "help_viewer_app.h"

#include "app_support.h"

#include "kernel/process.h"

#include <string>

namespace ce::apps {

namespace {

constexpr const WCHAR* kHelpClass = TEXT("Help.MainWnd");

// The document of a command line such as "file:Tandemo.htm#Main_Contents": "Tandemo.htm".
std::u16string documentName(std::u16string commandLine)
{
    if (commandLine.rfind(u"file:", 0) == 0)
        commandLine.erase(0, 5);
    auto anchor = commandLine.find(u'#');
    if (anchor != std::u16string::npos)
        commandLine.erase(anchor);
    return commandLine;
}

LRESULT CALLBACK helpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createMenuBar(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance);
        return 0;
    case WM_PAINT:
        return paintTextLine(hwnd, nullptr, 6, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    default: return defaultMainWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startHelpViewer(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!registerAppClass(instance, kHelpClass, helpProc))
        return;
    std::u16string title = u"Help - " + documentName(process.commandLine());
    openMainWindow(instance, kHelpClass, reinterpret_cast<const WCHAR*>(title.c_str()));
}

} // namespace ce::apps
