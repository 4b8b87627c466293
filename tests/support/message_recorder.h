// Records the messages that windows receive and compares them with an expected table, in
// the manner of Wine's message tests: each entry names the window, the message, whether it
// was sent or posted, whether it came from inside DefWindowProcW, and optionally wParam,
// lParam and the flags of a WINDOWPOS record.
//
// Built into both test binaries: the platform tests and the program tests (16-bit wchar_t),
// so it uses no wide-string assertions.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tandemo::test {

// Entry flags.
enum : unsigned {
    sent = 0x01,
    posted = 0x02,
    defwinproc = 0x04,
    wparam = 0x08,   // compare wParam
    lparam = 0x10,   // compare lParam
    posflags = 0x20, // compare WINDOWPOS flags (WM_WINDOWPOSCHANGING / CHANGED)
    optional = 0x40, // may be missing
};

// A message as its window procedure was called with it.
struct WindowMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const WindowMessage& other) const = default;
};
// Names the window as the current recorder knows it.
std::ostream& operator<<(std::ostream& out, const WindowMessage& message);

struct RecordedMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    unsigned flags = 0; // sent or posted, defwinproc
    UINT posFlags = 0;
    RECT posRect{};
    DWORD time = 0;       // GetTickCount when received
    DWORD messagePos = 0; // GetMessagePos when received
};

struct ExpectedMessage {
    HWND hwnd;
    UINT message;
    unsigned flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT posFlags = 0;
};

// An expected table; named ones are in message_sequences.h.
using Sequence = std::vector<ExpectedMessage>;
// One table after the other.
Sequence operator+(Sequence first, const Sequence& then);

class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The recorder the recording procedures write to (the most recent one alive), or null.
    static MessageRecorder* current();

    // A procedure that records every message and passes it to DefWindowProcW.
    static LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Records one message as received now (sent or posted is asked of the window manager).
    void record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Names used when describing sequences.
    void name(HWND hwnd, std::string label);
    std::string nameOf(HWND hwnd) const;

    // Which messages are recorded: by default all but those that only read state; after
    // watch() only the given ones (forgetting what was recorded).
    void ignore(UINT message) { ignored_.insert(message); }
    void watch(std::initializer_list<UINT> messages);
    void recordAll();

    void clear() { messages_.clear(); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // Only the messages of one window.
    std::vector<RecordedMessage> messagesOf(HWND hwnd) const;
    // The window, message and parameters of what was recorded, for a direct comparison;
    // clears the record.
    std::vector<WindowMessage> take();

    // Compares the record with the table and clears it.
    ::testing::AssertionResult matches(const Sequence& expected, const char* context = "");
    std::string describe(const std::vector<RecordedMessage>& messages) const;
    std::string describe(const Sequence& messages) const;

    static std::string messageName(UINT message);

  private:
    bool kept(UINT message) const;
    bool same(const ExpectedMessage& e, const RecordedMessage& r) const;

    std::vector<RecordedMessage> messages_;
    std::set<UINT> ignored_;
    std::set<UINT> watched_;
    std::map<HWND, std::string> names_;
    int defDepth_ = 0;
    MessageRecorder* previous_;
};

// Registers a class whose windows run MessageRecorder::recordingProc, for the instance (a
// second registration of the same class and instance changes nothing).
void registerRecordingClass(HINSTANCE instance, LPCWSTR className);
// A window of a recording class, registered first if need be; call as the process whose
// instance it is.
HWND createRecordingWindow(HINSTANCE instance, LPCWSTR className, DWORD style, const RECT& rect,
                           HWND parent = nullptr, DWORD exStyle = 0);

} // namespace tandemo::test
