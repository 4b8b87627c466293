// Device time: 64-bit inside the device, the low 32 bits in GetTickCount, GetMessageTime and
// MSG.time, which wrap after 49.7 days as on Windows CE while timers keep their periods.
#include "emulator_test_support.h"
#include "shell_test_device.h"
#include "user_test_fixture.h"

#include "screenshot.h"
#include "gdi/bitmap.h"

#include "user/timer_list.h"

#include <fstream>

namespace tandemo::test {
namespace {

constexpr uint64_t kWrap = uint64_t{1} << 32; // where GetTickCount goes back to 0
constexpr uint64_t kDayMs = 86'400'000;

TEST(TimerListTime, DueTimesAreCountedPastTheWrap)
{
    struct Case {
        const char* scenario;
        uint64_t setAt;
        UINT period;
        uint64_t firedAt;
        uint64_t nextDue; // after firing at firedAt
    };
    const Case cases[] = {
        {"due just before the wrap", kWrap - 150, 100, kWrap - 50, kWrap + 50},
        {"due on the wrap", kWrap - 100, 100, kWrap, kWrap + 100},
        {"set after the wrap", kWrap + 5, 100, kWrap + 105, kWrap + 205},
        // Missed due times give one firing and keep the timer's phase.
        // 12'884'901'900 is the first multiple of 10 after 3 * 2^32 + 3.
        {"fired long after its due time", 0, 10, 3 * kWrap + 3, 12'884'901'900},
        {"fired days late across the wrap", kWrap - 1000, 1000, kWrap + 50 * kDayMs + 1,
         kWrap + 50 * kDayMs + 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        ce::TimerList timers;
        HWND window = reinterpret_cast<HWND>(uintptr_t{0x40});
        timers.set(window, 1, 7, c.period, nullptr, c.setAt);
        ASSERT_EQ(timers.nextDue(), c.setAt + c.period);
        timers.fireDue(c.setAt + c.period - 1);
        EXPECT_FALSE(timers.hasReady(1)) << "fired before its due time";
        timers.fireDue(c.firedAt);
        EXPECT_TRUE(timers.hasReady(1));
        EXPECT_EQ(timers.nextDue(), c.nextDue);
    }
}

// What a timer's messages say of the time: GetTickCount in the procedure, GetMessageTime,
// the TIMERPROC's dwTime.
struct TimerTimes {
    DWORD tickCount;
    LONG messageTime;
    DWORD procedureTime;
    bool operator==(const TimerTimes& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const TimerTimes& t)
{
    return out << "{" << t.tickCount << ", " << t.messageTime << ", " << t.procedureTime << "}";
}

std::vector<TimerTimes> firedTimes;

void CALLBACK recordTimer(HWND, UINT, UINT_PTR, DWORD time)
{
    firedTimes.push_back(TimerTimes{GetTickCount(), GetMessageTime(), time});
}

class DeviceTimeTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        firedTimes.clear();
    }
};

TEST_F(DeviceTimeTest, GetTickCountWrapsAfter49DaysWhileTheDeviceCountsOn)
{
    device().clock().set(kWrap - 500);
    EXPECT_EQ(GetTickCount(), static_cast<DWORD>(kWrap - 500));
    device().advance(499);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    device().advance(1);
    EXPECT_EQ(GetTickCount(), 0u);
    device().advance(700);
    EXPECT_EQ(GetTickCount(), 700u);
    EXPECT_EQ(device().clock().now(), kWrap + 700);
    // Differences of tick counts stay right across the wrap, as programs compute them.
    EXPECT_EQ(GetTickCount() - static_cast<DWORD>(kWrap - 500), 1200u);
}

TEST_F(DeviceTimeTest, TimersKeepTheirPeriodsAcrossTheWrap)
{
    HWND w = createApp("W");
    pump();
    device().clock().set(kWrap - 250);
    ASSERT_NE(SetTimer(w, 1, 100, recordTimer), 0u);
    device().advance(500);
    auto at = [](uint64_t ms) {
        DWORD low = static_cast<DWORD>(ms);
        return TimerTimes{low, static_cast<LONG>(low), low};
    };
    EXPECT_EQ(firedTimes, (std::vector<TimerTimes>{at(kWrap - 150), at(kWrap - 50), at(kWrap + 50),
                                                   at(kWrap + 150), at(kWrap + 250)}));
    EXPECT_EQ(device().windows().nextTimerDue(), kWrap + 350);
    EXPECT_EQ(device().clock().now(), kWrap + 250);
}

TEST_F(DeviceTimeTest, QueuedMessagesCarryTheLowBitsOfTheirTime)
{
    HWND w = createApp("W");
    pump();
    device().clock().set(kWrap + 42);
    MSG posted{};
    {
        ce::Kernel::ThreadScope scope(appThread());
        PostMessageW(w, WM_USER, 0, 0);
        ASSERT_TRUE(PeekMessageW(&posted, w, WM_USER, WM_USER, PM_REMOVE));
        EXPECT_EQ(GetMessageTime(), 42);
    }
    EXPECT_EQ(posted.time, 42u);
}

// The pixels of the task bar (its clock included) of a device whose time is `ms`.
std::vector<COLORREF> taskBarPixelsAt(uint64_t ms)
{
    shelltest::ShellDevice device;
    device.device().clock().set(ms);
    const ce::Bitmap& screen = ce::emu::composeScreen(device.device());
    RECT bar{};
    GetWindowRect(device.shell().taskBar(), &bar);
    std::vector<COLORREF> pixels;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
            pixels.push_back(screen.pixel(x, y));
    return pixels;
}

// The task bar's clock tells the time of day from the device's own time: where GetTickCount
// goes back to 0 it shows 1:02, as a day later or earlier at that minute, not the 8:00 of boot.
TEST(DeviceTimeShell, TheTaskBarClockGoesOnWhereGetTickCountWraps)
{
    const uint64_t pastWrap = kWrap + 1000;
    std::vector<COLORREF> wrapped = taskBarPixelsAt(pastWrap);
    ASSERT_FALSE(wrapped.empty());
    EXPECT_EQ(wrapped, taskBarPixelsAt(pastWrap % kDayMs)) << "the same minute of the day";
    EXPECT_NE(wrapped, taskBarPixelsAt(pastWrap - kWrap)) << "not the minute GetTickCount gives";
}

// Fifty days of device time with Tandemo running, its eye blinking and the task bar's clock
// ticking: about seven million timer messages, past the wrap of GetTickCount. The run ends.
TEST(DeviceTimeRun, FiftyDaysOfWaitingWithTandemoRunningEnd)
{
    emutest::WorkingFolder folder;
    std::string script = "launch tandemo.exe\nwait 3000\n";
    for (int day = 0; day < 50; ++day)
        script += "wait 86400000\n";
    script += "dump end.json\n";
    folder.write("fifty_days.script", script);
    ce::emu::SessionOptions options = emutest::scriptOptions(folder / "fifty_days.script");
    emutest::RunResult result = emutest::run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json dump = emutest::readJson(folder / "end.json");
    EXPECT_EQ(dump["time"].get<uint64_t>(), 3000 + 50 * kDayMs);
    bool tandemoRunning = false;
    for (const auto& process : dump["processes"])
        tandemoRunning |= process["image"] == "tandemo.exe" && process["running"] == true;
    EXPECT_TRUE(tandemoRunning);
}

} // namespace
} // namespace tandemo::test
