// Stylus routing, capture, click activation, the keyboard and the remembered cursor.
#include "user_test_fixture.h"

#include "support/message_sequences.h"
#include "user/input.h"

namespace tandemo::test {
namespace {

// Feeds stylus and key events into the window system and checks which window gets the resulting
// messages, with which coordinates, keys and order. Each test starts with two top-level windows
// side by side, the right one holding a child and, being created last, the foreground. Events only
// post messages; pump() delivers them and the recorder keeps what arrived, so a test acts, pumps
// and then compares. Successive comparisons each cover only what came since the one before. The
// final test leaves messages aside and checks the cursor handle that SetCursor stores.
class InputTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        left = createApp("left", WS_VISIBLE, {0, 26, 120, 294});
        right = createApp("right", WS_VISIBLE, {120, 26, 240, 294});
        child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {10, 10, 60, 40}, right);
        pump();
        recorder.clear();
    }
    ce::Input& input() { return windows().input(); }
    void tap(int x, int y)
    {
        input().stylusDown(POINT{x, y});
        input().stylusUp(POINT{x, y});
        pump();
    }
    HWND left = nullptr, right = nullptr, child = nullptr;
};

TEST_F(InputTest, StylusGoesToTheDeepestWindowInClientCoordinates)
{
    // The child's corner is at (120 + 10, 26 + 10) = (130, 36) on the screen, which leaves (5, 5).
    tap(135, 41); // inside the child at (5, 5)
    EXPECT_TRUE(recorder.matches(seq::tapped(child, {5, 5})));
    // Outside the child, so measured from the right window's corner: 200 - 120 = 80 and 200 - 26 =
    // 174.
    tap(200, 200);
    EXPECT_TRUE(recorder.matches(seq::tapped(right, {80, 174})));
}

TEST_F(InputTest, ADisabledChildLeavesTheStylusToItsParent)
{
    EnableWindow(child, FALSE);
    // Drops whatever EnableWindow itself sends, so that only the tap is compared.
    recorder.clear();
    tap(135, 41);
    // The same screen point as over the enabled child, now relative to the parent: 135 - 120 = 15,
    // 41 - 26 = 15.
    EXPECT_TRUE(recorder.matches(seq::tapped(right, {15, 15})));
}

TEST_F(InputTest, PressActivatesTheTopLevelWindow)
{
    ASSERT_EQ(GetForegroundWindow(), right);
    tap(20, 100);
    // Activation has to be complete before the tap's own messages arrive. The tap's y is 100 - 26
    // = 74 in the left window.
    EXPECT_TRUE(recorder.matches(
        seq::raisedAndActivated({.from = right, .to = left, .state = WA_CLICKACTIVE}) +
        seq::tapped(left, {20, 74})));
}

TEST_F(InputTest, NoActivateWindowsTakeTheStylusWithoutActivation)
{
    // Sits below both application windows, which end at y = 294, so the tap can hit nothing else.
    HWND button =
        createApp("button", WS_VISIBLE, {0, 294, 30, 320}, WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    pump();
    recorder.clear();
    tap(10, 300);
    EXPECT_TRUE(recorder.matches(seq::tapped(button, {10, 6})));
    EXPECT_EQ(GetForegroundWindow(), right);
}

TEST_F(InputTest, CaptureTakesEveryStylusMessage)
{
    EXPECT_EQ(SetCapture(left), nullptr);
    EXPECT_EQ(GetCapture(), left);
    // Both points lie over the right window (x is at least 120), so only the capture can bring
    // them to the left one.
    input().stylusDown(POINT{200, 100});
    input().stylusMove(POINT{210, 110});
    pump();
    // Coordinates stay relative to the capturing window even outside it: x = 200 is beyond its
    // width of 120, and y is 100 - 26 = 74.
    EXPECT_TRUE(recorder.matches({
        {left, WM_LBUTTONDOWN, posted | lparam, 0, MAKELPARAM(200, 74)},
        {left, WM_MOUSEMOVE, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(210, 84)},
    }));
    EXPECT_TRUE(ReleaseCapture());
    // The notice is sent, not posted, so it is recorded without a pump.
    EXPECT_TRUE(recorder.matches({{left, WM_CAPTURECHANGED, sent | lparam, 0, 0}}));
    // With the capture gone the window under the stylus gets the release, although it never saw
    // the press.
    input().stylusUp(POINT{200, 100});
    pump();
    EXPECT_TRUE(recorder.matches({{right, WM_LBUTTONUP, posted}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, CaptureIsReleasedWhenItsWindowGoes)
{
    SetCapture(child);
    DestroyWindow(child);
    // Both the API and the window manager's own record must forget the window, or later input
    // would go to a dead handle.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(windows().captureWindow(), nullptr);
}

struct KeyCase {
    const char* name;
    std::vector<BYTE> held = {}; // keys held down meanwhile
    BYTE key;
    WPARAM character = 0; // 0: none
};

TEST_F(InputTest, KeysMakeCharactersThroughTranslateMessage)
{
    // Delete and the arrow leave character at 0, so no WM_CHAR may appear for them. With Ctrl a
    // letter gives its place in the alphabet: C is 3, Z is 26.
    const KeyCase cases[] = {
        {.name = "letter", .key = 'A', .character = 'a'},
        {.name = "shifted letter", .held = {VK_SHIFT}, .key = 'A', .character = 'A'},
        {.name = "left shift", .held = {VK_LSHIFT}, .key = 'Q', .character = 'Q'},
        {.name = "digit", .key = '5', .character = '5'},
        {.name = "shifted digit", .held = {VK_SHIFT}, .key = '1', .character = '!'},
        {.name = "space", .key = VK_SPACE, .character = ' '},
        {.name = "enter", .key = VK_RETURN, .character = '\r'},
        {.name = "backspace", .key = VK_BACK, .character = 8},
        {.name = "comma", .key = VK_OEM_COMMA, .character = ','},
        {.name = "question mark", .held = {VK_SHIFT}, .key = VK_OEM_2, .character = '?'},
        {.name = "ctrl+c", .held = {VK_CONTROL}, .key = 'C', .character = 3},
        {.name = "ctrl+z", .held = {VK_CONTROL}, .key = 'Z', .character = 26},
        {.name = "delete", .key = VK_DELETE},
        {.name = "arrow", .key = VK_LEFT},
    };
    SetFocus(child);
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        for (BYTE held : k.held)
            keybd_event(held, 0, 0, 0);
        // Delivers the messages of the held keys now, so that the clear below removes them from
        // the comparison.
        pump();
        recorder.clear();
        keybd_event(k.key, 0, 0, 0);
        keybd_event(k.key, 0, KEYEVENTF_KEYUP, 0);
        pump();
        std::vector<ExpectedMessage> expected{{child, WM_KEYDOWN, posted | wparam, k.key}};
        // Both key events are queued before the pump, so the character made from WM_KEYDOWN must
        // overtake the WM_KEYUP that is already waiting.
        if (k.character != 0)
            expected.push_back({child, WM_CHAR, posted | wparam, k.character});
        expected.push_back({child, WM_KEYUP, posted | wparam, k.key});
        EXPECT_TRUE(recorder.matches(expected, k.name));
        // Released again so that the next case does not start with a modifier down.
        for (BYTE held : k.held)
            keybd_event(held, 0, KEYEVENTF_KEYUP, 0);
        pump();
    }
}

TEST_F(InputTest, KeyStateKnowsCtrlAndShift)
{
    // A negative result means the key is down. Nothing is pumped in this test: the state follows
    // keybd_event at once.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    keybd_event(VK_CONTROL, 0, 0, 0);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The right-hand key must also show up under the general VK_SHIFT.
    keybd_event(VK_RSHIFT, 0, 0, 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_RSHIFT, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(InputTest, KeysGoToTheForegroundWindowWithoutAFocus)
{
    HWND x = create(otherThread(), "X", WS_VISIBLE, {0, 26, 240, 294});
    {
        ce::Kernel::ThreadScope scope(otherThread());
        // SetFocus works on the calling thread, hence the scope. X stays the foreground window,
        // but its thread has no focus left.
        SetFocus(nullptr);
    }
    pump();
    recorder.clear();
    keybd_event(VK_DOWN, 0, 0, 0);
    pump();
    EXPECT_TRUE(recorder.matches({{x, WM_KEYDOWN, posted | wparam, VK_DOWN}}));
}

TEST_F(InputTest, SetCursorRemembersTheCursorAndReturnsThePreviousOne)
{
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait) << "one handle per system cursor";
    EXPECT_EQ(GetCursor(), nullptr) << "a device starts without a cursor";
    struct Step {
        HCURSOR set;
        HCURSOR previous;
    };
    // Each row's previous is the cursor set by the row before. Null is a valid cursor to set, and
    // the table ends on wait, which the bad-handle check below relies on.
    const Step steps[] = {{wait, nullptr}, {arrow, wait}, {nullptr, arrow}, {wait, nullptr}};
    for (const Step& step : steps) {
        EXPECT_EQ(SetCursor(step.set), step.previous);
        EXPECT_EQ(GetCursor(), step.set);
    }
    SetLastError(0);
    // Null can also mean that there was no cursor before; as wait is set here, it can only mean
    // failure, and the last error confirms it.
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x7FF0)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
    EXPECT_EQ(GetCursor(), wait) << "a bad handle changes nothing";
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32513)), nullptr) << "no other cursors";
    EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(0x10000), IDC_WAIT), nullptr)
        << "a module's own cursors are not read";
}

} // namespace
} // namespace tandemo::test
