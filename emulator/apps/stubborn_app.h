// Stubborn ("stubborn.exe"): once a second it makes its main window as large as the screen.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startStubborn(Process& process);

} // namespace ce::apps
