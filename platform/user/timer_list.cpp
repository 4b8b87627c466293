/*
 * Keeps the timers of all threads in one unsorted vector and turns the passing of time into ready
 * flags. A timer enters through set, fireDue marks it ready once its due time is reached, and
 * takeReady or hasReady then answer for the asking thread. Nothing here reads a clock: set and
 * fireDue are given the time, and both need it from the same clock.
 */
#include "timer_list.h"

#include <algorithm>

namespace ce {

namespace {
// The shortest period Win32 gives a timer.
constexpr UINT kMinimumPeriod = 10;
} // namespace

UINT_PTR TimerList::set(HWND window, DWORD threadId, UINT_PTR id, UINT period, TIMERPROC procedure,
                        uint64_t now)
{
    // fireDue divides by the period, so this lower bound also rules out a division by zero.
    period = std::max(period, kMinimumPeriod);
    if (window == nullptr)
        id = nextThreadTimerId_++;
    for (Timer& t : timers_) {
        if (t.window == window && t.id == id && (window != nullptr || t.threadId == threadId)) {
            // Replacing a timer resets it: a WM_TIMER it left waiting is dropped.
            t.period = period;
            t.due = now + period;
            t.ready = false;
            t.procedure = procedure;
            return window == nullptr ? id : (id == 0 ? 1 : id);
        }
    }
    // The vector may reallocate here, so a pointer from takeReady must not be kept across a call
    // to set.
    timers_.push_back(Timer{window, threadId, id, period, now + period, false, procedure});
    return window == nullptr ? id : (id == 0 ? 1 : id);
}

bool TimerList::kill(HWND window, DWORD threadId, UINT_PTR id)
{
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.window == window && t.id == id && (window != nullptr || t.threadId == threadId);
    });
    if (it == timers_.end())
        return false;
    timers_.erase(it);
    return true;
}

void TimerList::killWindow(HWND window)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == window; }),
                  timers_.end());
}

void TimerList::killThread(DWORD threadId)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.threadId == threadId; }),
                  timers_.end());
}

std::optional<uint64_t> TimerList::nextDue() const
{
    std::optional<uint64_t> next;
    for (const Timer& t : timers_) {
        if (!next || t.due < *next)
            next = t.due;
    }
    return next;
}

void TimerList::fireDue(uint64_t now)
{
    for (Timer& t : timers_) {
        if (t.due > now)
            continue;
        t.ready = true;
        // Whole periods are added, so the timer keeps its phase: with due 100, period 50 and now
        // 230, (130 / 50 + 1) * 50 = 150 moves it to 250.
        t.due += ((now - t.due) / t.period + 1) * t.period;
    }
}

bool TimerList::hasReady(DWORD threadId) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.ready && t.threadId == threadId; });
}

} // namespace ce
