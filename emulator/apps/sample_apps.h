// The sample applications of the device, each a built-in image of its own.
#pragma once

namespace ce {
class Kernel;
}

namespace ce::apps {

// Registers notes.exe, inbox.exe, calendar.exe, tool.exe, stubborn.exe and peghelp.exe.
void registerSampleApps(Kernel& kernel);

} // namespace ce::apps

namespace ce::emu {
using ce::apps::registerSampleApps;
}
