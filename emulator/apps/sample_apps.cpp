/*
 * Makes the sample programs startable by name, tying each image name to its start function in the
 * kernel.
 */
#include "sample_apps.h"

#include "calendar_app.h"
#include "find_app.h"
#include "help_viewer_app.h"
#include "inbox_app.h"
#include "notes_app.h"
#include "stubborn_app.h"

#include "kernel/kernel.h"

namespace ce::apps {

// The sample applications draw for the screen's own density.
void registerSampleApps(Kernel& kernel)
{
    constexpr HighResolution aware = HighResolution::Aware;
    kernel.registerBuiltin(u"notes.exe", startNotes, aware);
    kernel.registerBuiltin(u"inbox.exe", startInbox, aware);
    kernel.registerBuiltin(u"calendar.exe", startCalendar, aware);
    // The image name need not resemble the function's: "tool.exe" is the name that starts
    // startFind.
    kernel.registerBuiltin(u"tool.exe", startFind, aware);
    kernel.registerBuiltin(u"stubborn.exe", startStubborn, aware);
    kernel.registerBuiltin(u"peghelp.exe", startHelpViewer, aware);
}

} // namespace ce::apps
