// The device's idle observers: told after every run until idle, and within a stretch of time at
// each due timer, while the timers fire just as they do unobserved.
#include "user_test_fixture.h"

#include <vector>

namespace tandemo::test {
namespace {

std::vector<uint64_t> timerTimes;

void CALLBACK noteTimer(HWND, UINT, UINT_PTR id, DWORD time)
{
    timerTimes.push_back(time * 100 + id);
}

class IdleTimes final : public ce::IdleObserver {
  public:
    explicit IdleTimes(ce::Device& device) : device_(device) {}
    void deviceIdle() override { times.push_back(device_.clock().now()); }
    std::vector<uint64_t> times;

  private:
    ce::Device& device_;
};

class DeviceIdleObserverTest : public UserTest {
  protected:
    // Two timers set now, `ms` of time, and what fired: time * 100 + timer id, from now.
    std::vector<uint64_t> runTimers(HWND window, uint32_t ms)
    {
        uint64_t start = device().clock().now();
        timerTimes.clear();
        SetTimer(window, 1, 30, noteTimer);
        SetTimer(window, 2, 70, noteTimer);
        device().advance(ms);
        KillTimer(window, 1);
        KillTimer(window, 2);
        for (uint64_t& fired : timerTimes)
            fired -= start * 100;
        return timerTimes;
    }
};

TEST_F(DeviceIdleObserverTest, ObserversSeeEachDueTimeAndTheTimersFireAsUnobserved)
{
    HWND window = createApp("W");
    pump();
    std::vector<uint64_t> unobserved = runTimers(window, 200);
    EXPECT_EQ(unobserved,
              (std::vector<uint64_t>{3001, 6001, 7002, 9001, 12001, 14002, 15001, 18001}));

    IdleTimes idle(device());
    device().addIdleObserver(idle);
    uint64_t start = device().clock().now();
    EXPECT_EQ(runTimers(window, 200), unobserved);
    for (uint64_t& time : idle.times)
        time -= start;
    EXPECT_EQ(idle.times, (std::vector<uint64_t>{30, 60, 70, 90, 120, 140, 150, 180, 200}));

    idle.times.clear();
    pump();
    device().advance(0);
    EXPECT_EQ(idle.times.size(), 2u);
    device().removeIdleObserver(idle);
    pump();
    device().advance(50);
    EXPECT_EQ(idle.times.size(), 2u);
}

} // namespace
} // namespace tandemo::test
