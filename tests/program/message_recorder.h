// One recorder for the messages that reach test windows, in the manner of Wine's message
// tests: a scenario runs, then the record is compared with a table of expected messages.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <vector>

namespace tandemo::test {

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const RecordedMessage& other) const = default;
};
std::ostream& operator<<(std::ostream& out, const RecordedMessage& message);

class MessageRecorder {
  public:
    // Keeps only these messages from now on, and forgets what was recorded.
    static void Watch(std::initializer_list<UINT> messages);
    static void Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static std::vector<RecordedMessage> Take();

  private:
    static std::set<UINT> watched_;
    static std::vector<RecordedMessage> record_;
};

// Records what it is sent or dispatched and hands it to DefWindowProcW.
LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class with RecorderProc for the instance (once per class and instance).
void RegisterRecorderClass(HINSTANCE instance, LPCWSTR className);
// A window of a recorder class; call as the process that registered it.
HWND CreateRecorderWindow(HINSTANCE instance, LPCWSTR className, DWORD style, const RECT& rect,
                          HWND parent = NULL, DWORD exStyle = 0);

} // namespace tandemo::test
