// Calendar ("calendar.exe"): a hidden main window titled "Calendar" that owns the visible view,
// whose title is empty.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startCalendar(Process& process);

} // namespace ce::apps
