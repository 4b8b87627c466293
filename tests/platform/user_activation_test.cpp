// Activation, focus, creation and destruction sequences.
#include "user_test_fixture.h"

#include "support/message_sequences.h"

namespace tandemo::test {
namespace {

using ActivationTest = UserTest;

// Pins down which messages windows receive, and in what order, when they are created, activated,
// hidden or destroyed, together with the foreground, focus and z-order that result. Tests put up
// windows on the app's thread or on another one, clear the recorder where setup would otherwise
// count, perform an action and compare the recording with a Sequence assembled from the seq
// helpers. Sequences are joined with +, so the order of the terms is the expected order of the
// messages. An empty Sequence states that nothing at all was sent.
TEST_F(ActivationTest, CreatingAVisibleWindow)
{
    HWND a = createApp("A");
    // Activated between its two position messages; the second says the z-order stayed.
    const UINT shown = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
    // The recorder is not cleared beforehand, since the messages of the creation itself are what
    // is compared.
    EXPECT_TRUE(recorder.matches(
        seq::created(a, {0, 26, 240, 294}) + Sequence{{a, WM_SHOWWINDOW, sent | wparam, TRUE}} +
        seq::activatedWhilePositioned({.to = a}, shown, shown | SWP_NOZORDER)));
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(windows().focusWindow(), a);
}

TEST_F(ActivationTest, HiddenTopLevelWindowIsCreatedWithoutActivation)
{
    HWND a = createApp("A");
    recorder.clear();
    HWND h = nullptr;
    {
        ce::Kernel::ThreadScope scope(appThread());
        // Style 0 leaves out WS_VISIBLE, and the CW_USEDEFAULT position and size resolve to the
        // work area, as the checks below show.
        h = CreateWindowExW(0, kRecordingClass, u"", 0, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                            nullptr, nullptr, nullptr);
    }
    recorder.name(h, "H");
    // Creation messages only: a WM_SHOWWINDOW or any activation message would break the match.
    EXPECT_TRUE(recorder.matches(seq::created(h, windows().workArea())));
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(zOrder().front(), h); // on top of its band all the same
    EXPECT_EQ(rectOf(h), windows().workArea());
}

// Records before answering, so the refused WM_CREATE still shows up in the recording. The answer
// -1 makes the creating call destroy the window and return null.
LRESULT CALLBACK refuseCreation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageRecorder::current()->record(hwnd, message, wParam, lParam);
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(ActivationTest, CreateAnsweringMinusOneDestroysTheWindow)
{
    ASSERT_TRUE(registerClass(u"Refusing", refuseCreation));
    HWND made = create(appThread(), "R", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 0, u"Refusing");
    EXPECT_EQ(made, nullptr);
    // One WM_CREATE and the two messages of the destruction. The count also guards the front()
    // call below against an empty list.
    ASSERT_EQ(recorder.messages().size(), 3u);
    // The creating call returned null, so the handle can only be taken from the recording.
    HWND attempted = recorder.messages().front().hwnd;
    const Sequence created{{attempted, WM_CREATE, sent}};
    EXPECT_TRUE(recorder.matches(created + seq::destroyed(attempted)));
    EXPECT_FALSE(IsWindow(attempted));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(ActivationTest, SameThreadActivationNamesTheOtherWindow)
{
    HWND a = createApp("A");
    HWND b = createApp("B");
    recorder.clear();
    // SetActiveWindow returns the window that was active before, which is B because it was created
    // last.
    EXPECT_EQ(SetActiveWindow(a), b);
    EXPECT_TRUE(recorder.matches(seq::raisedAndActivated({.from = b, .to = a})));
}

// A was created last and holds the foreground, so the activation crosses from the app's thread to
// the other one. The expected sequence differs from the same-thread case only through sameThread.
TEST_F(ActivationTest, OtherThreadActivationNamesNoWindow)
{
    HWND x = create(otherThread(), "X", WS_VISIBLE, {0, 26, 240, 294});
    HWND a = createApp("A");
    recorder.clear();
    EXPECT_TRUE(SetForegroundWindow(x));
    EXPECT_TRUE(
        recorder.matches(seq::raisedAndActivated({.from = a, .to = x, .sameThread = false})));
    EXPECT_EQ(GetForegroundWindow(), x);
    EXPECT_EQ(windows().focusWindow(), x);
    // The procedures ran as the threads of their windows.
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(x, &pid), otherThread().id());
    EXPECT_EQ(pid, otherThread().process().id());
}

TEST_F(ActivationTest, ActivatingTheForegroundWindowSendsNothing)
{
    HWND a = createApp("A");
    recorder.clear();
    EXPECT_TRUE(SetForegroundWindow(a));
    // The previous active window is A itself, so the call returns its own argument.
    EXPECT_EQ(SetActiveWindow(a), a);
    EXPECT_TRUE(recorder.matches({}));
}

// Both calls must fail without a single message, and A keeps the foreground it received before the
// other two were created.
TEST_F(ActivationTest, DisabledAndNoActivateWindowsAreNotActivated)
{
    HWND a = createApp("A");
    HWND disabled = createApp("disabled", WS_VISIBLE | WS_DISABLED);
    HWND inert = createApp("inert", WS_VISIBLE, {0, 26, 240, 294}, WS_EX_NOACTIVATE);
    recorder.clear();
    EXPECT_FALSE(SetForegroundWindow(disabled));
    EXPECT_FALSE(SetForegroundWindow(inert));
    EXPECT_TRUE(recorder.matches({}));
    EXPECT_EQ(GetForegroundWindow(), a);
}

TEST_F(ActivationTest, AHiddenWindowIsActivatedOnRequestButStaysHidden)
{
    HWND a = createApp("A");
    HWND hidden = createApp("hidden", 0);
    EXPECT_TRUE(SetForegroundWindow(hidden));
    EXPECT_EQ(GetForegroundWindow(), hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // The device never picks a hidden window by itself: destroying it goes back to A.
    DestroyWindow(hidden);
    EXPECT_EQ(GetForegroundWindow(), a);
}

TEST_F(ActivationTest, DestroyingTheActiveWindowHidesItThenActivatesTheNextOne)
{
    HWND a = createApp("A");
    HWND b = createApp("B");
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, b);
    // A bystander that cannot be activated. It is placed directly behind B below, so the
    // activation has to pass over it to reach A.
    HWND tool = createApp("tool", WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
    SetWindowPos(tool, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Confirms the arrangement first; with the tool window elsewhere the test would not show that
    // it is skipped.
    ASSERT_EQ(zOrder(), (std::vector<HWND>{b, tool, a}));
    recorder.clear();
    EXPECT_TRUE(DestroyWindow(b));
    // As on Win32: the window is hidden, the activation moves on, then it is destroyed.
    EXPECT_TRUE(recorder.matches(seq::positioned(b) +
                                 seq::raisedAndActivated({.from = b, .to = a}) +
                                 seq::destroyed(b, child)));
    EXPECT_FALSE(IsWindow(b));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetForegroundWindow(), a);
}

// The other window was created, and so activated, after the owner. Falling back on the most recent
// window would pick it, so the result shows that ownership decides.
TEST_F(ActivationTest, DestroyingAnOwnedWindowActivatesItsOwner)
{
    HWND owner = createApp("owner");
    HWND other = createApp("other");
    HWND dialog = create(appThread(), "dialog", WS_VISIBLE, {20, 60, 200, 200}, owner);
    ASSERT_EQ(GetForegroundWindow(), dialog);
    recorder.clear();
    DestroyWindow(dialog);
    EXPECT_EQ(GetForegroundWindow(), owner);
    EXPECT_NE(GetForegroundWindow(), other);
}

TEST_F(ActivationTest, DestroyingAnOwnerDestroysItsOwnedWindowsFirst)
{
    HWND owner = createApp("owner");
    // WS_EX_NOACTIVATE keeps the owned window from taking the activation, so the owner is still
    // active when it is destroyed.
    HWND owned =
        create(appThread(), "owned", WS_VISIBLE, {0, 294, 240, 320}, owner, WS_EX_NOACTIVATE);
    recorder.clear();
    DestroyWindow(owner);
    std::vector<UINT> destroyOrder;
    std::vector<HWND> destroyWindows;
    // Only WM_DESTROY counts here; the order of its receivers gives the order of destruction.
    for (const RecordedMessage& m : recorder.messages()) {
        if (m.message == WM_DESTROY)
            destroyWindows.push_back(m.hwnd);
    }
    EXPECT_EQ(destroyWindows, (std::vector<HWND>{owned, owner}));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(ActivationTest, KilledProcessLosesItsWindowsWithoutMessages)
{
    HWND a = createApp("A");
    HWND x = create(otherThread(), "X", WS_VISIBLE, {0, 26, 240, 294});
    recorder.clear();
    // X was created last and is in the foreground, so killing its process forces a change of
    // activation as well.
    device().kernel().kill(otherThread().process());
    EXPECT_FALSE(IsWindow(x));
    EXPECT_EQ(GetForegroundWindow(), a);
    // Only the window that takes over hears about it.
    for (const RecordedMessage& m : recorder.messages())
        EXPECT_EQ(m.hwnd, a) << MessageRecorder::messageName(m.message);
}

// Traced: creating A and B reports each, activating B again reports nothing, creating X reports X,
// killing its process returns to B, destroying B returns to A, and destroying A leaves no window,
// reported as null.
TEST_F(ActivationTest, TheObserverHearsEveryForegroundChange)
{
    std::vector<HWND> reported;
    windows().setForegroundObserver([&](HWND h) { reported.push_back(h); });
    HWND a = createApp("A");
    HWND b = createApp("B");
    SetForegroundWindow(b); // no change
    HWND x = create(otherThread(), "X", WS_VISIBLE, {0, 26, 240, 294});
    device().kernel().kill(otherThread().process());
    DestroyWindow(b);
    DestroyWindow(a);
    EXPECT_EQ(reported, (std::vector<HWND>{a, b, x, b, a, nullptr}));
    // The observer refers to the local vector, so it has to be removed before the vector goes out
    // of scope.
    windows().setForegroundObserver(nullptr);
}

TEST_F(ActivationTest, HidingTheActiveWindowActivatesTheNextOne)
{
    HWND a = createApp("A");
    HWND b = createApp("B");
    recorder.clear();
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetForegroundWindow(), a);
    // The activation moves on once the window is hidden, as on Win32.
    const Sequence hiding{{b, WM_SHOWWINDOW, sent | wparam, FALSE},
                          {b, WM_WINDOWPOSCHANGING, sent},
                          {b, WM_WINDOWPOSCHANGED, sent}};
    EXPECT_TRUE(recorder.matches(hiding + seq::raisedAndActivated({.from = b, .to = a})));
}

TEST_F(ActivationTest, FocusMovesWithinTheForegroundWindow)
{
    HWND a = createApp("A");
    HWND edit = create(appThread(), "edit", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, a);
    recorder.clear();
    // SetFocus returns the window that had the focus before, here the frame that received it on
    // activation.
    EXPECT_EQ(SetFocus(edit), a);
    EXPECT_TRUE(recorder.matches(seq::focusMoved(a, edit)));
    {
        // GetFocus answers for the calling thread, so the query has to run as the app's thread to
        // see the edit window.
        ce::Kernel::ThreadScope scope(appThread());
        EXPECT_EQ(GetFocus(), edit);
    }
    EXPECT_EQ(GetFocus(), nullptr); // the device's own thread has no focus
    // Activation keeps a focus that is inside the window, and moves one that is not.
    HWND b = createApp("B");
    EXPECT_EQ(windows().focusWindow(), b);
    SetForegroundWindow(a);
    // The focus goes to the frame and not back to the edit window: the earlier focus inside A is
    // not restored.
    EXPECT_EQ(windows().focusWindow(), a);
    SetFocus(edit);
    recorder.clear();
    // A is already in the foreground with the focus inside it, so this call must neither move the
    // focus nor send anything.
    SetForegroundWindow(a);
    EXPECT_EQ(windows().focusWindow(), edit);
    EXPECT_TRUE(recorder.matches({}));
}

} // namespace
} // namespace tandemo::test
