// The help viewer ("peghelp.exe"): shows the help file named on its command line
// ("file:Tandemo.htm#Main_Contents"); see help/README.md.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startHelpViewer(Process& process);

} // namespace ce::apps
