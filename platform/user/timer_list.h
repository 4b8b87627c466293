// Timers on the virtual clock. A timer is first due at its set time plus its period and
// then every period after its previous due time. A due timer becomes "ready": at most one
// WM_TIMER of a timer waits, and killing the timer drops it. Due times are the clock's 64-bit
// milliseconds, so timers keep their periods when GetTickCount wraps after 49.7 days.
#pragma once

#include "windows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ce {

struct Timer {
    HWND window = nullptr;
    DWORD threadId = 0;
    UINT_PTR id = 0;
    UINT period = 0;
    uint64_t due = 0;
    bool ready = false;
    TIMERPROC procedure = nullptr;
};

class TimerList {
  public:
    // Sets or restarts the timer (window, id); for a null window the id is new.
    UINT_PTR set(HWND window, DWORD threadId, UINT_PTR id, UINT period, TIMERPROC procedure,
                 uint64_t now);
    bool kill(HWND window, DWORD threadId, UINT_PTR id);
    void killWindow(HWND window);
    void killThread(DWORD threadId);

    std::optional<uint64_t> nextDue() const;
    // Makes every timer due at or before `now` ready; a timer that missed several due times
    // gets one WM_TIMER and its next due time after `now`, on its period.
    void fireDue(uint64_t now);

    // The first ready timer that `accepts` takes; it is no longer ready when removed.
    template <typename Accept> const Timer* takeReady(DWORD threadId, Accept accepts, bool remove)
    {
        for (Timer& t : timers_) {
            if (t.ready && t.threadId == threadId && accepts(t)) {
                if (remove)
                    t.ready = false;
                return &t;
            }
        }
        return nullptr;
    }
    bool hasReady(DWORD threadId) const;
    const std::vector<Timer>& timers() const { return timers_; }

  private:
    std::vector<Timer> timers_;
    UINT_PTR nextThreadTimerId_ = 0x7F00;
};

} // namespace ce
