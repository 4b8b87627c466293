// Notes ("notes.exe"): a main window titled "Notes" filled by an edit control.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startNotes(Process& process);

} // namespace ce::apps
