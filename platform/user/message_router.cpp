/*
 * Carries messages to window procedures along two paths. A sent message goes straight through
 * send, call and invoke; a posted one waits in its thread's queue until retrieve takes it and
 * dispatch hands it to invoke. retrieve also makes paint and timer messages when the queue has
 * nothing that fits. Both paths keep depth_ and queued_ in step while a procedure runs, and since
 * a procedure can destroy windows or threads, state is looked up again after it returns.
 */
#include "message_router.h"

#include "input.h"
#include "kernel/kernel.h"
#include "legacy_message.h"
#include "timer_list.h"
#include "window.h"
#include "window_lifecycle.h"
#include "window_manager.h"
#include "window_procedures.h"
#include "window_stack.h"

#include <functional>

namespace ce {

MessageRouter::MessageRouter(WindowManager& windows) : windows_(windows) {}

DWORD MessageRouter::packPoint(POINT p)
{
    // Each coordinate keeps its low 16 bits, so (-1, 5) packs to 0x0005FFFF and reads back
    // correctly as signed halves.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

const ThreadState* MessageRouter::findState(DWORD threadId) const
{
    auto it = states_.find(threadId);
    return it == states_.end() ? nullptr : &it->second;
}

LRESULT MessageRouter::send(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A sent message carries the stylus position of the moment it is sent.
    DWORD tid = window.threadId();
    // Sends nest, so the position and time are put back afterwards; a procedure that sends a
    // message still sees the values of its own.
    DWORD savedPos, savedTime;
    {
        // The reference ends with this block because the procedure may end in dropThread, which
        // erases the entry; the state is searched for again after the call.
        ThreadState& ts = state(tid);
        savedPos = ts.messagePos;
        savedTime = static_cast<DWORD>(ts.messageTime);
        ts.messagePos = packPoint(windows_.input().stylusPosition());
        ts.messageTime = static_cast<LONG>(windows_.clock().ticks());
    }
    if (observer_)
        observer_(DeliveredMessage{window, message, wParam, lParam, false});
    WNDPROC procedure = windows_.procedures().resolve(window.procToken());
    LRESULT result = call(procedure, window, message, wParam, lParam);
    auto it = states_.find(tid);
    if (it != states_.end()) {
        it->second.messagePos = savedPos;
        it->second.messageTime = static_cast<LONG>(savedTime);
    }
    return result;
}

LRESULT MessageRouter::call(WNDPROC procedure, Window& window, UINT message, WPARAM wParam,
                            LPARAM lParam, int fromScale)
{
    ++depth_;
    // False marks a sent message; dispatch pushes true. leave pops the entry, so each push needs
    // exactly one leave.
    queued_.push_back(false);
    LRESULT result = invoke(procedure, window, message, wParam, lParam, fromScale);
    leave();
    return result;
}

LRESULT MessageRouter::invoke(WNDPROC procedure, Window& window, UINT message, WPARAM wParam,
                              LPARAM lParam, int fromScale)
{
    HWND handle = window.handle();
    Kernel& kernel = windows_.kernel();
    // The procedure runs as the window's own thread, even when another thread sends the message.
    Kernel::ThreadScope scope(window.thread());
    auto deliver = [&](LPARAM seen) {
        return procedure != nullptr ? procedure(handle, message, wParam, seen)
                                    : DefWindowProcW(handle, message, wParam, seen);
    };
    // With no scaled process, the owner lookup and the conversion are skipped and lParam goes
    // through as it is.
    if (!kernel.scalesSomeProcess())
        return deliver(lParam);
    Process* owner = procedure != nullptr
                         ? kernel.findProcess(windows_.procedures().ownerOf(procedure))
                         : nullptr;
    // Opened before `scaled` is built, so that callerScaling() is asked with the procedure's
    // process as the running code. The owner is null when DefWindowProcW does the work.
    Kernel::CodeScope code(kernel, owner);
    ScaledMessage scaled(message, wParam, lParam, fromScale, kernel.callerScaling().scale());
    return deliver(scaled.lParam());
}

void MessageRouter::broadcastToTopLevel(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handles are collected first because a procedure may destroy windows or reorder the stack;
    // each one is looked up again just before its send.
    std::vector<HWND> handles;
    for (Window* w : windows_.stack().frontToBack())
        handles.push_back(w->handle());
    for (HWND h : handles) {
        if (Window* w = windows_.find(h))
            send(*w, message, wParam, lParam);
    }
}

void MessageRouter::leave()
{
    queued_.pop_back();
    --depth_;
}

MSG MessageRouter::makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               POINT point) const
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = windows_.clock().ticks();
    msg.pt = point;
    return msg;
}

void MessageRouter::post(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    state(window.threadId())
        .queue.post(makeMessage(window.handle(), message, wParam, lParam,
                                windows_.input().stylusPosition()));
}

void MessageRouter::postToThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    state(threadId).queue.post(
        makeMessage(nullptr, message, wParam, lParam, windows_.input().stylusPosition()));
}

void MessageRouter::postInput(Window& window, UINT message, WPARAM wParam, LPARAM lParam,
                              POINT point)
{
    state(window.threadId())
        .queue.postInput(makeMessage(window.handle(), message, wParam, lParam, point));
}

void MessageRouter::postTranslated(DWORD threadId, const MSG& msg)
{
    state(threadId).queue.postTranslated(msg);
}

void MessageRouter::postQuit(DWORD threadId, int exitCode)
{
    state(threadId).queue.postQuit(exitCode);
}

bool MessageRouter::acceptsWindow(HWND filter, HWND handle) const
{
    // A null filter takes everything, including thread messages that have no window.
    if (filter == nullptr || filter == handle)
        return true;
    Window* window = windows_.find(handle);
    Window* ancestor = windows_.find(filter);
    return window != nullptr && ancestor != nullptr && window->isDescendantOf(*ancestor);
}

std::optional<MSG> MessageRouter::paintMessage(const Thread& thread, HWND filter, bool remove) const
{
    // Most often no window or a single one of the thread can be painted: then there is no
    // order to find.
    const Window* only = nullptr;
    // The count goes up last in the condition, so it covers only windows that pass every test, and
    // `only` keeps the first of them.
    int paintable = 0;
    for (const Window* w : Window::paintCandidates(thread)) {
        // A window released but not yet deleted is out of the handle table and the tree.
        if (windows_.find(w->handle()) == w && w->reallyVisible() &&
            acceptsWindow(filter, w->handle()) && paintable++ == 0)
            only = w;
    }
    if (paintable == 0)
        return std::nullopt;
    if (paintable == 1)
        return makeMessage(only->handle(), WM_PAINT, 0, 0, windows_.input().stylusPosition());
    // Parents before their children, front windows first.
    std::optional<MSG> found;
    // A std::function so that it can call itself. A hidden window returns false at once, which
    // leaves out its whole subtree.
    std::function<bool(Window&)> visit = [&](Window& w) {
        if (!w.visibleFlag())
            return false;
        if (&w.thread() == &thread && (w.hasUpdate() || w.frameDirty()) &&
            acceptsWindow(filter, w.handle())) {
            found = makeMessage(w.handle(), WM_PAINT, 0, 0, windows_.input().stylusPosition());
            return true;
        }
        for (Window* child : w.children()) {
            if (visit(*child))
                return true;
        }
        return false;
    };
    for (Window* top : windows_.stack().frontToBack()) {
        if (visit(*top))
            break;
    }
    (void)remove; // WM_PAINT stays until the window is validated
    return found;
}

std::optional<MSG> MessageRouter::timerMessage(const Thread& thread, HWND filter, UINT first,
                                               UINT last, bool remove) const
{
    // The range carries no window test; takeReady gets that through its own callback.
    MessageFilter range{nullptr, first, last};
    if (!range.acceptsMessage(WM_TIMER))
        return std::nullopt;
    // With `remove` false, the timer is only looked at.
    const Timer* timer = windows_.timers().takeReady(
        thread.id(), [&](const Timer& t) { return acceptsWindow(filter, t.window); }, remove);
    if (timer == nullptr)
        return std::nullopt;
    return makeMessage(timer->window, WM_TIMER, timer->id,
                       reinterpret_cast<LPARAM>(timer->procedure),
                       windows_.input().stylusPosition());
}

std::optional<MSG> MessageRouter::retrieve(Thread& thread, HWND window, UINT first, UINT last,
                                           bool remove)
{
    // A retrieval outside any procedure is a point where no caller holds a window.
    if (depth_ == 0)
        windows_.lifecycle().freeDestroyed();
    ThreadState& ts = state(thread.id());
    MessageFilter filter{nullptr, first, last};
    // Without a window the test stays empty, which MessageFilter reads as accepting all.
    if (window != nullptr)
        filter.acceptsWindow = [this, window](HWND h) { return acceptsWindow(window, h); };
    std::optional<MSG> msg = ts.queue.take(filter, remove);
    // Looked for only when the queue gave nothing, which puts painting behind posted and input
    // messages, and timers behind painting.
    if (!msg && filter.acceptsMessage(WM_PAINT))
        msg = paintMessage(thread, window, remove);
    if (!msg)
        msg = timerMessage(thread, window, first, last, remove);
    // A peek leaves the key state, position and time alone; they change only when the message is
    // really taken.
    if (msg && remove) {
        windows_.input().keyRetrieved(*msg);
        ts.messagePos = packPoint(msg->pt);
        ts.messageTime = static_cast<LONG>(msg->time);
    }
    return msg;
}

bool MessageRouter::hasMessage(const Thread& thread) const
{
    const ThreadState* ts = findState(thread.id());
    if (ts != nullptr && ts->queue.hasQueued())
        return true;
    // The order differs from retrieve, which does not matter for a yes or no; the search through
    // the windows comes last.
    if (windows_.timers().hasReady(thread.id()))
        return true;
    return paintMessage(thread, nullptr, false).has_value();
}

BOOL MessageRouter::getMessage(Thread& thread, MSG& msg, HWND window, UINT first, UINT last)
{
    Scheduler& scheduler = windows_.kernel().scheduler();
    for (;;) {
        if (std::optional<MSG> got = retrieve(thread, window, first, last, true)) {
            msg = *got;
            return msg.message != WM_QUIT;
        }
        // When the wait reports failure, a WM_QUIT with exit code 0 is made up so that the
        // caller's loop ends.
        if (!scheduler.waitForMessage(thread)) {
            msg = MSG{};
            msg.message = WM_QUIT;
            return FALSE;
        }
    }
}

LRESULT MessageRouter::dispatch(const MSG& msg)
{
    // A timer procedure is called before any window lookup, so timers set without a window work
    // too.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(msg.lParam);
        // The thread's own code, also when a device loop dispatches it.
        Kernel& kernel = windows_.kernel();
        Kernel::CodeScope code(kernel, &kernel.currentProcess());
        procedure(msg.hwnd, WM_TIMER, msg.wParam, windows_.clock().ticks());
        return 0;
    }
    Window* window = windows_.find(msg.hwnd);
    if (window == nullptr)
        return 0;
    if (observer_)
        observer_(DeliveredMessage{*window, msg.message, msg.wParam, msg.lParam, true});
    WNDPROC procedure = windows_.procedures().resolve(window->procToken());
    HWND handle = window->handle();
    // A copy, not a reference, since it is compared with the rectangle after the procedure has
    // run.
    RECT before = window->updateRect();
    DWORD tid = window->threadId();
    DWORD savedPos = state(tid).messagePos;
    state(tid).messagePos = packPoint(msg.pt);
    // While depth_ is above 0, a nested retrieval frees no destroyed windows, so the Window
    // references held further up the stack stay valid.
    ++depth_;
    queued_.push_back(true);
    // Scale 1, because queued messages are in screen pixels.
    LRESULT result = invoke(procedure, *window, msg.message, msg.wParam, msg.lParam, 1);
    // A window that handles WM_PAINT without validating would be painted forever.
    if (msg.message == WM_PAINT) {
        // Found again by handle, because the procedure may have destroyed the window.
        if (Window* still = windows_.find(handle)) {
            const RECT& now = still->updateRect();
            // If the area was (0, 0, 100, 50) and still is, the window is validated here; if it
            // changed, the rest stays pending for another WM_PAINT.
            if (now.left == before.left && now.top == before.top && now.right == before.right &&
                now.bottom == before.bottom) {
                still->validate();
                still->setFrameDirty(false);
            }
        }
    }
    // The thread may have been dropped meanwhile, so nothing is restored without an entry.
    auto it = states_.find(tid);
    if (it != states_.end())
        it->second.messagePos = savedPos;
    leave();
    return result;
}

void MessageRouter::dropWindow(HWND window)
{
    // Goes through all threads' queues, so no queued message still names the window.
    for (auto& [tid, ts] : states_)
        ts.queue.dropWindow(window);
}

void MessageRouter::dropThread(DWORD threadId)
{
    states_.erase(threadId);
}

} // namespace ce
