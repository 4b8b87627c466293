// Find ("tool.exe"): a dialog-like window with a caption, titled "Find".
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startFind(Process& process);

} // namespace ce::apps
