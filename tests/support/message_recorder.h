// Records the messages that windows receive and compares them with an expected table, in
// the manner of Wine's message tests: each entry names the window, the message, whether it
// was sent or posted, whether it came from inside DefWindowProcW, and optionally wParam,
// lParam and the flags of a WINDOWPOS record.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {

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

class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The recorder the recording procedures write to (the most recent one alive).
    static MessageRecorder* current();

    // A procedure that records every message and passes it to DefWindowProcW.
    static LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Records one message as received now (sent or posted is asked of the window manager).
    void record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Names used when describing sequences.
    void name(HWND hwnd, std::string label);
    std::string nameOf(HWND hwnd) const;

    // Messages left out of the record (by default those that only read state).
    void ignore(UINT message) { ignored_.insert(message); }
    void recordAll() { ignored_.clear(); }

    void clear() { messages_.clear(); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // Only the messages of one window.
    std::vector<RecordedMessage> messagesOf(HWND hwnd) const;

    // Compares the record with the table and clears it.
    ::testing::AssertionResult matches(const std::vector<ExpectedMessage>& expected,
                                       const char* context = "");
    std::string describe(const std::vector<RecordedMessage>& messages) const;
    std::string describe(const std::vector<ExpectedMessage>& messages) const;

    static std::string messageName(UINT message);

  private:
    bool same(const ExpectedMessage& e, const RecordedMessage& r) const;

    std::vector<RecordedMessage> messages_;
    std::set<UINT> ignored_;
    std::map<HWND, std::string> names_;
    int defDepth_ = 0;
    MessageRecorder* previous_;
};

} // namespace test
