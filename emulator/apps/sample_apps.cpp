#include "sample_apps.h"

#include "calendar_app.h"
#include "find_app.h"
#include "help_viewer_app.h"
#include "inbox_app.h"
#include "notes_app.h"
#include "stubborn_app.h"

#include "kernel/kernel.h"

namespace ce::apps {

void registerSampleApps(Kernel& kernel)
{
    kernel.registerBuiltin(u"notes.exe", startNotes);
    kernel.registerBuiltin(u"inbox.exe", startInbox);
    kernel.registerBuiltin(u"calendar.exe", startCalendar);
    kernel.registerBuiltin(u"tool.exe", startFind);
    kernel.registerBuiltin(u"stubborn.exe", startStubborn);
    kernel.registerBuiltin(u"peghelp.exe", startHelpViewer);
}

} // namespace ce::apps
