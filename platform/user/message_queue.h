// The queue of one thread: posted messages, input messages and the quit request. Paint
// and timer messages are not stored here; the window manager makes them when the queue
// has nothing else (WM_PAINT before WM_TIMER), as Win32 does.
#pragma once

#include "windows.h"

#include <deque>
#include <functional>
#include <optional>

namespace ce {

// Which messages a retrieval accepts: all when `window` is null and the range is 0..0.
struct MessageFilter {
    std::function<bool(HWND)> acceptsWindow;
    UINT first = 0;
    UINT last = 0;
    bool acceptsMessage(UINT message) const
    {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    bool accepts(const MSG& msg) const
    {
        return acceptsMessage(msg.message) && (!acceptsWindow || acceptsWindow(msg.hwnd));
    }
};

class MessageQueue {
  public:
    void post(const MSG& msg) { posted_.push_back(msg); }
    void postInput(const MSG& msg) { input_.push_back(msg); }
    // Characters made by TranslateMessage come before anything else waiting.
    void postTranslated(const MSG& msg) { posted_.push_front(msg); }
    void postQuit(int exitCode);

    bool hasQueued() const { return !posted_.empty() || !input_.empty() || quit_; }
    // The first posted, then input message that the filter accepts, then the quit request.
    std::optional<MSG> take(const MessageFilter& filter, bool remove);

    // Drops every message for that window.
    void dropWindow(HWND window);
    void clear();

  private:
    static std::optional<MSG> takeFrom(std::deque<MSG>& queue, const MessageFilter& filter,
                                       bool remove);
    std::deque<MSG> posted_;
    std::deque<MSG> input_;
    bool quit_ = false;
    int quitCode_ = 0;
};

} // namespace ce
