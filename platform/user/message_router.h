// Sending, posting, retrieving and dispatching messages. A sent message calls the window
// procedure directly, as the thread of the window; posted and input messages wait in the
// queue of the window's thread. Retrieval order: posted, input, quit, paint, timer.
#pragma once

#include "message_queue.h"
#include "windows.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ce {

class Thread;
class Window;
class WindowManager;

// One message as it reaches a window's procedure: sent (called directly) or posted (taken
// from the thread's queue and dispatched).
struct DeliveredMessage {
    const Window& window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
};

// What the window manager keeps per thread.
struct ThreadState {
    MessageQueue queue;
    // GetMessagePos and GetMessageTime of the message being handled.
    DWORD messagePos = 0;
    LONG messageTime = 0;
    // The last message a legacy caller retrieved, as queued and as the caller got it: its
    // copy dispatched delivers the screen's exact values.
    MSG retrieved{};
    MSG retrievedSeen{};
};

class MessageRouter {
  public:
    explicit MessageRouter(WindowManager& windows);

    // Calls the window's procedure as the window's thread and returns its result.
    LRESULT send(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
    // Calls `procedure` (a real procedure; DefWindowProcW when null) for the window, with
    // parameters in the units of a process of legacy scale `fromScale` (1: the screen's).
    LRESULT call(WNDPROC procedure, Window& window, UINT message, WPARAM wParam, LPARAM lParam,
                 int fromScale = 1);

    // Sends the message to every top-level window, front first (windows that go away
    // meanwhile are skipped).
    void broadcastToTopLevel(UINT message, WPARAM wParam, LPARAM lParam);

    // Queues to the window's thread, with the stylus position of now.
    void post(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
    void postToThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
    // Input comes with its own point.
    void postInput(Window& window, UINT message, WPARAM wParam, LPARAM lParam, POINT point);
    void postTranslated(DWORD threadId, const MSG& msg);
    void postQuit(DWORD threadId, int exitCode);

    // One message for the thread (window filter: the window and its descendants).
    std::optional<MSG> retrieve(Thread& thread, HWND window, UINT first, UINT last, bool remove);
    bool hasMessage(const Thread& thread) const;
    // GetMessageW: waits through the scheduler; FALSE with WM_QUIT when the device stops.
    BOOL getMessage(Thread& thread, MSG& msg, HWND window, UINT first, UINT last);
    LRESULT dispatch(const MSG& msg);

    ThreadState& state(DWORD threadId) { return states_[threadId]; }
    const ThreadState* findState(DWORD threadId) const;
    void dropWindow(HWND window);
    void dropThread(DWORD threadId);

    // Nesting depth of procedure calls; windows destroyed inside are freed at depth 0.
    int depth() const { return depth_; }
    // True while the innermost procedure call is the dispatch of a queued message (rather
    // than a sent message or a procedure called by CallWindowProcW).
    bool handlingQueuedMessage() const { return !queued_.empty() && queued_.back(); }

    static DWORD packPoint(POINT p);

  private:
    // Runs a procedure as the window's thread and as the code of the procedure's process,
    // with the message converted to that process's view of the screen.
    LRESULT invoke(WNDPROC procedure, Window& window, UINT message, WPARAM wParam, LPARAM lParam,
                   int fromScale);

  public:
    // Told of every message delivered to a window, before its procedure runs; for a person
    // debugging the device and for tests that watch from outside. Null turns it off.
    void setDeliveryObserver(std::function<void(const DeliveredMessage&)> observer)
    {
        observer_ = std::move(observer);
    }

  private:
    std::optional<MSG> paintMessage(const Thread& thread, HWND filter, bool remove) const;
    std::optional<MSG> timerMessage(const Thread& thread, HWND filter, UINT first, UINT last,
                                    bool remove) const;
    bool acceptsWindow(HWND filter, HWND window) const;
    MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT point) const;
    void leave();

    WindowManager& windows_;
    std::map<DWORD, ThreadState> states_;
    int depth_ = 0;
    std::vector<bool> queued_;
    std::function<void(const DeliveredMessage&)> observer_;
};

} // namespace ce
