// Which window a thread's WM_PAINT goes to: its own windows that have something to paint and
// are shown, parents before children and front windows first, however they came to need it.
#include "user_test_fixture.h"

#include <algorithm>

namespace tandemo::test {
namespace {

using PaintSearch = UserTest;

int paintsOf(const MessageRecorder& recorder, HWND hwnd)
{
    auto messages = recorder.messagesOf(hwnd);
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(),
                      [](const RecordedMessage& m) { return m.message == WM_PAINT; }));
}

TEST_F(PaintSearch, AnUpdateMadeWhileHiddenIsPaintedOnceTheStyleShowsTheWindow)
{
    HWND hidden = createApp("hidden", 0);
    InvalidateRect(hidden, nullptr, TRUE);
    pump();
    EXPECT_EQ(paintsOf(recorder, hidden), 0);
    // Shown by its style alone, with no new update.
    SetWindowLongW(hidden, GWL_STYLE, GetWindowLongW(hidden, GWL_STYLE) | WS_VISIBLE);
    pump();
    EXPECT_EQ(paintsOf(recorder, hidden), 1);
}

TEST_F(PaintSearch, EachThreadPaintsOnlyItsOwnWindowsInTreeOrder)
{
    HWND mine = createApp("mine");
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {5, 5, 25, 25}, mine);
    HWND theirs = create(otherThread(), "theirs", WS_VISIBLE, {0, 26, 240, 294});
    pump();
    recorder.clear();
    InvalidateRect(child, nullptr, TRUE);
    InvalidateRect(theirs, nullptr, TRUE);
    InvalidateRect(mine, nullptr, TRUE);
    pump();
    std::vector<HWND> painted;
    for (const RecordedMessage& m : recorder.messages()) {
        if (m.message == WM_PAINT)
            painted.push_back(m.hwnd);
    }
    // The parent (which repaints the child under it) before the child, whatever the order of
    // the invalidations; the other thread's window once.
    std::vector<HWND> appOrder;
    std::copy_if(painted.begin(), painted.end(), std::back_inserter(appOrder),
                 [&](HWND h) { return h != theirs; });
    EXPECT_EQ(appOrder, (std::vector<HWND>{mine, child}));
    EXPECT_EQ(std::count(painted.begin(), painted.end(), theirs), 1);
}

TEST_F(PaintSearch, AWindowDestroyedWithAnUpdateIsNotPainted)
{
    HWND doomed = createApp("doomed");
    HWND other = createApp("other");
    pump();
    recorder.clear();
    InvalidateRect(doomed, nullptr, TRUE);
    InvalidateRect(other, nullptr, TRUE);
    DestroyWindow(doomed);
    pump();
    EXPECT_EQ(paintsOf(recorder, doomed), 0);
    EXPECT_EQ(paintsOf(recorder, other), 1);
}

} // namespace
} // namespace tandemo::test
