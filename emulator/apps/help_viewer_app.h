// The help viewer ("peghelp.exe"): shows the document named on its command line.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startHelpViewer(Process& process);

} // namespace ce::apps
