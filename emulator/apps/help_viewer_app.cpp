#include "help_viewer_app.h"

#include "help/help_location.h"
#include "help/help_viewer_window.h"

#include "kernel/process.h"

namespace ce::apps {

void startHelpViewer(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!help::HelpViewerWindow::registerClass(instance))
        return;
    help::HelpViewerWindow::open(instance, help::parseCommandLine(process.commandLine()));
}

} // namespace ce::apps
