/*
 * Picks a thread's next message in a fixed order: posted, then input, then quit. Quit is a flag
 * with a code rather than a stored message; take builds WM_QUIT from it only when neither queue
 * has a message the filter accepts, so even messages posted after postQuit come out first.
 */
#include "message_queue.h"

#include <algorithm>

namespace ce {

void MessageQueue::postQuit(int exitCode)
{
    quit_ = true;
    quitCode_ = exitCode;
}

std::optional<MSG> MessageQueue::takeFrom(std::deque<MSG>& queue, const MessageFilter& filter,
                                          bool remove)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!filter.accepts(*it))
            continue;
        // Copied before erase destroys the element.
        MSG msg = *it;
        if (remove)
            queue.erase(it);
        return msg;
    }
    return std::nullopt;
}

std::optional<MSG> MessageQueue::take(const MessageFilter& filter, bool remove)
{
    if (auto msg = takeFrom(posted_, filter, remove))
        return msg;
    if (auto msg = takeFrom(input_, filter, remove))
        return msg;
    if (quit_ && filter.acceptsMessage(WM_QUIT)) {
        MSG msg{};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(quitCode_);
        // Peeking leaves the request standing.
        if (remove)
            quit_ = false;
        return msg;
    }
    return std::nullopt;
}

void MessageQueue::dropWindow(HWND window)
{
    auto forWindow = [window](const MSG& m) { return m.hwnd == window; };
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(), forWindow), posted_.end());
    input_.erase(std::remove_if(input_.begin(), input_.end(), forWindow), input_.end());
}

void MessageQueue::clear()
{
    posted_.clear();
    input_.clear();
    quit_ = false;
}

} // namespace ce
