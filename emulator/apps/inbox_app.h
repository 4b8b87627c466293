// Inbox ("inbox.exe"): "Inbox.MainWnd" with a status bar and a message list; its menu bar button
// "New" opens a "New Message" window of the same thread, which ok closes.
#pragma once

namespace ce {
class Process;
}

namespace ce::apps {

void startInbox(Process& process);

} // namespace ce::apps
