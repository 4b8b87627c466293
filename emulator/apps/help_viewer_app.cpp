#include "help_viewer_app.h"

#include "help/help_location.h"
#include "help/help_viewer_window.h"

#include "kernel/process.h"

namespace ce::apps {

void startHelpViewer(Process& process)
{
    HINSTANCE instance = process.instance();
    // One Help window at a time, as on the Pocket PC: a new start replaces the one before.
    if (HWND previous = FindWindowW(help::HelpViewerWindow::kClassName, nullptr))
        PostMessageW(previous, WM_CLOSE, 0, 0);
    if (!help::HelpViewerWindow::registerClass(instance))
        return;
    help::HelpViewerWindow::open(instance, help::parseCommandLine(process.commandLine()));
}

} // namespace ce::apps
