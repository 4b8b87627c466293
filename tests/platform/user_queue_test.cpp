// Message queue priorities, timers on the virtual clock and the message position.
#include "user_test_fixture.h"

#include "user/input.h"

namespace tandemo::test {
namespace {

// Checks in which order a thread gets its waiting messages, and how timers, quitting, broadcasts
// and filters behave. The order tests put several kinds of message in the queue before pumping,
// because priority shows only while they wait together. Timers are driven either by fireDueTimers
// with a chosen time or by advancing the device's virtual clock, so no test depends on real time.
class QueueTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        w = createApp("W");
        pump(); // the first paint
        recorder.clear();
    }
    // Empties the recorder as well, so each call returns only what came since the last one.
    std::vector<UINT> received()
    {
        std::vector<UINT> list;
        for (const RecordedMessage& m : recorder.messages())
            list.push_back(m.message);
        recorder.clear();
        return list;
    }
    HWND w = nullptr;
};

TEST_F(QueueTest, PostedBeforePaintBeforeTimer)
{
    // Set up in the reverse of the expected order, so that priority and not arrival decides the
    // result.
    SetTimer(w, 7, 100, nullptr);
    windows().fireDueTimers(100);
    InvalidateRect(w, nullptr, FALSE);
    PostMessageW(w, WM_USER, 1, 2);
    pump();
    EXPECT_TRUE(recorder.matches({
        {w, WM_USER, posted | wparam | lparam, 1, 2},
        {w, WM_PAINT, posted},
        {w, WM_TIMER, posted | wparam | lparam, 7, 0},
    }));
}

TEST_F(QueueTest, InputComesAfterPostedMessages)
{
    windows().input().stylusDown(POINT{20, 40});
    PostMessageW(w, WM_USER, 0, 0);
    pump();
    EXPECT_EQ(received(), (std::vector<UINT>{WM_USER, WM_LBUTTONDOWN}));
}

TEST_F(QueueTest, OnlyOneTimerMessageWaits)
{
    // Three periods pass without the message being fetched, yet only one may wait.
    SetTimer(w, 1, 100, nullptr);
    windows().fireDueTimers(100);
    windows().fireDueTimers(200);
    windows().fireDueTimers(300);
    pump();
    EXPECT_EQ(received(), (std::vector<UINT>{WM_TIMER}));
}

TEST_F(QueueTest, KillTimerDropsTheWaitingMessage)
{
    SetTimer(w, 1, 100, nullptr);
    windows().fireDueTimers(100);
    // Succeeds once and also removes the message already queued; the second call finds no timer.
    EXPECT_TRUE(KillTimer(w, 1));
    pump();
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(KillTimer(w, 1));
    EXPECT_FALSE(windows().nextTimerDue().has_value());
}

TEST_F(QueueTest, SettingATimerAgainDropsItsWaitingMessage)
{
    SetTimer(w, 1, 100, nullptr);
    windows().fireDueTimers(100);
    SetTimer(w, 1, 500, nullptr);
    pump();
    EXPECT_TRUE(received().empty());
    // Time 600 is past the new period of 500, so the timer gives one fresh message.
    windows().fireDueTimers(600);
    pump();
    EXPECT_EQ(received(), (std::vector<UINT>{WM_TIMER}));
}

TEST_F(QueueTest, TimersFireAtExactPeriodsOfTheVirtualClock)
{
    SetTimer(w, 1, 100, nullptr);
    device().advance(350);
    std::vector<DWORD> times;
    for (const RecordedMessage& m : recorder.messages())
        times.push_back(m.time);
    EXPECT_EQ(times, (std::vector<DWORD>{100, 200, 300}));
    recorder.clear();
    // Setting it again restarts it from now.
    SetTimer(w, 1, 100, nullptr);
    // The timer was set again at 350, so it fires at 450. Had it kept its old schedule, it would
    // fire at 400.
    device().advance(120);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].time, 450u);
}

TEST_F(QueueTest, TimersDieWithTheirWindow)
{
    SetTimer(w, 1, 100, nullptr);
    DestroyWindow(w);
    EXPECT_FALSE(windows().nextTimerDue().has_value());
}

TEST_F(QueueTest, MessagePositionIsThatOfTheMessage)
{
    ce::Input& input = windows().input();
    input.stylusDown(POINT{50, 60});
    // Stays at (50, 60) although the stylus has moved on by the time it is fetched.
    PostMessageW(w, WM_USER, 0, 0); // queued while the stylus is at (50, 60)
    input.stylusMove(POINT{70, 80});
    input.stylusUp(POINT{70, 80});
    SendMessageW(w, WM_USER + 1, 0, 0); // sent with the stylus at (70, 80)
    pump();
    auto pos = [](int x, int y) { return DWORD(MAKELONG(x, y)); };
    std::vector<std::pair<UINT, DWORD>> seen;
    for (const RecordedMessage& m : recorder.messages())
        seen.emplace_back(m.message, m.messagePos);
    // The sent message comes first because it does not go through the queue. The posted one then
    // overtakes the earlier press, and each input message keeps the position of its own event.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, DWORD>>{
                        {WM_USER + 1, pos(70, 80)},
                        {WM_USER, pos(50, 60)},
                        {WM_LBUTTONDOWN, pos(50, 60)},
                        {WM_MOUSEMOVE, pos(70, 80)},
                        {WM_LBUTTONUP, pos(70, 80)},
                    }));
}

TEST_F(QueueTest, QuitEndsAnEventDrivenProcess)
{
    {
        // PostQuitMessage acts on the current thread, so the application's thread has to be
        // entered first.
        ce::Kernel::ThreadScope scope(appThread());
        PostQuitMessage(3);
    }
    // Fetching the quit message ends the process with the posted code, and its windows go with it.
    pump();
    EXPECT_FALSE(appThread().process().running());
    EXPECT_EQ(appThread().process().exitCode(), 3);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(QueueTest, BroadcastsReachEveryTopLevelWindow)
{
    HWND hidden = createApp("hidden", 0);
    // A child hears nothing of a broadcast.
    ASSERT_NE(create(appThread(), "child", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, w), nullptr);
    pump();
    recorder.clear();
    SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // Hidden top-level windows are included. The newer one comes first because it is in front.
    EXPECT_TRUE(recorder.matches({
        {hidden, WM_SETTINGCHANGE, sent | wparam, SPI_SETWORKAREA},
        {w, WM_SETTINGCHANGE, sent | wparam, SPI_SETWORKAREA},
    }));
    EXPECT_TRUE(PostMessageW(HWND_BROADCAST, WM_USER, 0, 0));
    pump();
    EXPECT_TRUE(recorder.matches({
        {hidden, WM_USER, posted},
        {w, WM_USER, posted},
    }));
}

TEST_F(QueueTest, PeekMessageHonoursItsFilter)
{
    HWND other = createApp("other");
    pump();
    recorder.clear();
    PostMessageW(other, WM_USER, 0, 0);
    PostMessageW(w, WM_USER + 2, 0, 0);
    // PeekMessageW reads the queue of the current thread.
    ce::Kernel::ThreadScope scope(appThread());
    MSG msg{};
    // The window filter skips the older message for the other window, and PM_NOREMOVE leaves this
    // one queued.
    ASSERT_TRUE(PeekMessageW(&msg, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 2));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    // Without a filter the messages come in posting order, which shows that the two peeks above
    // removed nothing.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

} // namespace
} // namespace tandemo::test
