// Captured-window supervision, Wine style: a scenario, then what reached the application's
// own window procedure, and where the windows are.
#include "program/pane_fixture.h"
#include "support/message_recorder.h"

#include "app/environment.h"
#include "app/messages.h"
#include "kernel/process.h"
#include "kernel/thread.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "settings/settings.h"
#include "splitter/splitter_window.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::MessageRecorder;
using tandemo::test::WindowMessage;
using tandemo::test::WindowRect;

// Runs body as the thread of the window, as if the application did it.
void AsOwnerOf(InProcessProgram& program, HWND window, const std::function<void()>& body)
{
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(window, &pid);
    ce::Thread* thread = program.device().kernel().findThread(tid);
    ASSERT_NE(thread, nullptr);
    {
        ce::Kernel::ThreadScope scope(*thread);
        body();
    }
    program.Settle();
}

// A plain application window captured into the top pane, the splitter in the middle.
class Supervised : public ::testing::Test {
  protected:
    explicit Supervised(const std::function<void(Settings&)>& adjust = {}) : program(adjust)
    {
        window = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
        recorder.name(window, "captured");
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, false);
            CapturePane(true, window);
        });
        program.Settle();
    }

    LRESULT SendAsProgram(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return program.Send(window, message, wParam, lParam);
    }

    // The bar can be dragged only with both panes held: Notes goes into the bottom pane, and
    // the bar to its place between them.
    void FillBottomPane()
    {
        HWND notes = program.Launch(u"notes.exe", L"Notes");
        program.host().run([&] {
            CapturePane(false, notes);
            LayoutPanes(false);
        });
        program.Settle();
    }
    // A press on the bar's drag area (the bar lies at y 153), which starts a drag.
    void HoldBar() { program.StylusDown(50, 160); }
    void LetGoOfBar() { program.StylusUp(50, 160); }

    MessageRecorder recorder;
    InProcessProgram program;
    HWND window = NULL;
};

TEST_F(Supervised, TheApplicationNeverSeesActivationAndSeesOnlyItsOwnOtherMessages)
{
    struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool passedOn;
    } const cases[] = {
        {.name = "activate", .message = WM_ACTIVATE, .wParam = WA_ACTIVE, .passedOn = false},
        {.name = "click-activate",
         .message = WM_ACTIVATE,
         .wParam = WA_CLICKACTIVE,
         .passedOn = false},
        {.name = "non-client activate",
         .message = WM_NCACTIVATE,
         .wParam = TRUE,
         .passedOn = false},
        {.name = "message 0x700", .message = 0x0700, .wParam = 0, .passedOn = false},
        {.name = "setting change from elsewhere",
         .message = WM_SETTINGCHANGE,
         .wParam = SPI_SETSIPINFO,
         .passedOn = false},
        {.name = "command", .message = WM_COMMAND, .wParam = 40000, .passedOn = true},
        {.name = "enable", .message = WM_ENABLE, .wParam = 0, .passedOn = true},
        {.name = "private message", .message = WM_USER + 77, .wParam = 5, .passedOn = true},
        {.name = "timer", .message = WM_TIMER, .wParam = 9, .passedOn = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.watch({c.message});
        SendAsProgram(c.message, c.wParam, 0);
        std::vector<WindowMessage> expected;
        if (c.passedOn) {
            expected.push_back({window, c.message, c.wParam, 0});
        }
        EXPECT_EQ(recorder.take(), expected);
    }
}

TEST_F(Supervised, TheSettingChangeGetsThroughOnlyWhileFittingOrDragging)
{
    FillBottomPane();
    recorder.watch({WM_SETTINGCHANGE});
    program.host().run([&] {
        RECT pane = topPane.paneRect;
        FitWindowToPane(window, &pane);
    });
    HoldBar();
    ASSERT_TRUE(barDrag.splitterDragging);
    SendAsProgram(WM_SETTINGCHANGE, 7, 0);
    LetGoOfBar();
    SendAsProgram(WM_SETTINGCHANGE, 8, 0);
    const std::vector<WindowMessage> expected = {
        {window, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0},
        {window, WM_SETTINGCHANGE, 7, 0},
    };
    EXPECT_EQ(recorder.take(), expected);
}

TEST_F(Supervised, AnApplicationThatMovesItsWindowIsPutBackAtOnce)
{
    recorder.watch({WM_WINDOWPOSCHANGED});
    AsOwnerOf(program, window, [&] { SetWindowPos(window, NULL, 10, 60, 100, 90, SWP_NOZORDER); });
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(window));
    // Only the corrected position change reaches the application.
    EXPECT_EQ(recorder.take().size(), 1u);
}

TEST_F(Supervised, ItsOwnMovesAreLetThroughWhileTheBarIsDraggedOrAWindowIsFitted)
{
    FillBottomPane();
    struct {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    } const cases[] = {
        {"the bar is held", [&] { HoldBar(); }, [&] { LetGoOfBar(); }},
        // As while a fit's notification is being handled, which a plain window does not do.
        {"a window is being fitted", [] { panes.fittingInProgress = true; },
         [] { panes.fittingInProgress = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.begin();
        AsOwnerOf(program, window,
                  [&] { SetWindowPos(window, NULL, 10, 60, 100, 90, SWP_NOZORDER); });
        c.end();
        EXPECT_RECT(MakeRect(10, 60, 110, 150), WindowRect(window));
        program.host().run([&] { LayoutPanes(false); });
        EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(window));
    }
}

TEST_F(Supervised, EnablingTheWindowAgainLaysThePanesOutAfterwards)
{
    AsOwnerOf(program, window, [&] { SetWindowPos(window, NULL, 10, 60, 100, 90, SWP_NOZORDER); });
    panes.fittingInProgress = true;
    AsOwnerOf(program, window, [&] { SetWindowPos(window, NULL, 10, 60, 100, 90, SWP_NOZORDER); });
    panes.fittingInProgress = false;

    EXPECT_RECT(MakeRect(10, 60, 110, 150), WindowRect(window));
    // Being disabled lays nothing out.
    SendAsProgram(WM_ENABLE, 0, 0);
    EXPECT_RECT(MakeRect(10, 60, 110, 150), WindowRect(window));
    SendAsProgram(WM_ENABLE, 1, 0);
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(window));
}

TEST_F(Supervised, ClosingTheWindowReleasesItsPaneAndItStillGetsItsDestroy)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.host().run([&] { CapturePane(false, notes); });
    program.Settle();
    recorder.watch({WM_DESTROY});
    AsOwnerOf(program, window, [&] { DestroyWindow(window); });
    EXPECT_EQ(recorder.take(), (std::vector<WindowMessage>{{window, WM_DESTROY, 0, 0}}));
    EXPECT_EQ(topPane.window, nullptr);
    // The other pane's window gets the whole screen and the front.
    EXPECT_EQ(layout.splitterPos.y, 26);
    EXPECT_RECT(MakeRect(0, 40, 240, 294), WindowRect(notes));
    EXPECT_EQ(GetForegroundWindow(), notes);
}

// A second window of the captured application's own thread.
HWND SecondWindow(InProcessProgram& program, HWND first, LPCWSTR className,
                  DWORD style = WS_VISIBLE, DWORD exStyle = 0)
{
    HWND second = NULL;
    AsOwnerOf(program, first, [&] {
        DWORD pid = 0;
        GetWindowThreadProcessId(first, &pid);
        ce::Process* process = program.device().kernel().findProcess(pid);
        second = tandemo::test::createRecordingWindow(process->instance(), className, style,
                                                      MakeRect(0, 26, 240, 294), NULL, exStyle);
    });
    return second;
}

TEST_F(Supervised, AWindowOfTheSameThreadBeingActivatedTakesOverThePane)
{
    program.Activate(window);
    HWND second = SecondWindow(program, window, L"PlainSecond");
    program.Activate(second);
    EXPECT_EQ(topPane.window, second);
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(second));
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), WndProcToLong(MessageRecorder::recordingProc));
}

TEST_F(Supervised, ADialogLikeWindowOfTheSameThreadDoesNotTakeOverThePane)
{
    program.Activate(window);
    HWND dialog = SecondWindow(program, window, L"PlainDialog", WS_VISIBLE | WS_CAPTION);
    program.Activate(dialog);
    EXPECT_EQ(topPane.window, window);
}

class SupervisedWithoutAutoCapture : public Supervised {
  protected:
    SupervisedWithoutAutoCapture()
        : Supervised([](Settings& settings) { settings.setAutoCapture(false); })
    {
    }
};

TEST_F(SupervisedWithoutAutoCapture, ThePaneKeepsItsFirstWindow)
{
    program.Activate(window);
    HWND second = SecondWindow(program, window, L"PlainSecond");
    program.Activate(second);
    EXPECT_EQ(topPane.window, window);
}

TEST_F(Supervised, AfterOkTheApplicationsOtherWindowTakesOverButNeverAHelperWindow)
{
    program.Activate(window);
    // From the top: the four helper classes (in any letter case), a window of the captured
    // window's own class, and the application's real other window.
    HWND other = SecondWindow(program, window, L"PlainOther");
    SecondWindow(program, window, L"PlainWindow");
    SecondWindow(program, window, L"Ime");
    SecondWindow(program, window, L"menu_worker");
    SecondWindow(program, window, L"fakeimeui");
    SecondWindow(program, window, L"CATEGNOTIFY");
    program.Activate(window);
    SendAsProgram(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(supervision.dialogDismissed);
    // Another application comes forward: the deactivation names no window.
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.Activate(notes);
    EXPECT_EQ(topPane.window, other);
    EXPECT_FALSE(supervision.dialogDismissed);
}

TEST_F(Supervised, AnotherApplicationInFrontHidesTheBarButADialogDoesNot)
{
    program.Activate(window);
    ASSERT_TRUE(IsWindowVisible(environment.SplitterBar));
    HWND find = program.Launch(u"tool.exe", L"Find");
    program.Activate(find);
    EXPECT_TRUE(IsWindowVisible(environment.SplitterBar));
    program.Activate(window);
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.Activate(notes);
    EXPECT_FALSE(IsWindowVisible(environment.SplitterBar));
    EXPECT_EQ(topPane.window, window);
    // Coming back to the pane's application shows the bar again.
    program.Activate(window);
    EXPECT_TRUE(IsWindowVisible(environment.SplitterBar));
}

// Notes the ancestors the top pane lists at the moment the captured window receives
// WM_DESTROY, before the program's own procedure sees the message.
class DestroySpy {
  public:
    static void Watch(HWND window) { previous_ = SubclassWindow(window, Proc); }
    static std::vector<HWND> Listed() { return listed_; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DESTROY) {
            listed_.clear();
            for (RelatedLink* link = topPane.ancestorHead; link != NULL; link = link->next) {
                listed_.push_back(link->window);
            }
        }
        return CallWindowProcW(previous_, window, message, wParam, lParam);
    }
    static inline WNDPROC previous_ = NULL;
    static inline std::vector<HWND> listed_;
};

TEST_F(Supervised, AMovedAncestorIsPutBackAndItsDestructionUnlinksIt)
{
    program.host().run([&] { ReleasePane(true, false); });
    HWND child = program.CreatePlainWindow(MakeRect(0, 0, 50, 50), WS_CHILD | WS_VISIBLE, window);
    program.host().run([&] { CapturePane(true, child); });
    program.Settle();
    ASSERT_NE(topPane.ancestorHead, nullptr);
    recorder.watch({WM_SETTINGCHANGE});
    SendAsProgram(WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    EXPECT_TRUE(recorder.take().empty()) << "ancestors never see setting changes";

    AsOwnerOf(program, window, [&] { SetWindowPos(window, NULL, 5, 70, 100, 50, SWP_NOZORDER); });
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(window));

    // The parent is destroyed before its child: by the time the captured child gets its
    // WM_DESTROY, the parent's link is gone.
    ASSERT_EQ(topPane.ancestorHead->window, window);
    program.host().run([&] { DestroySpy::Watch(child); });
    recorder.watch({WM_DESTROY});
    AsOwnerOf(program, window, [&] { DestroyWindow(window); });
    EXPECT_EQ(recorder.take(),
              (std::vector<WindowMessage>{{window, WM_DESTROY, 0, 0}, {child, WM_DESTROY, 0, 0}}));
    EXPECT_TRUE(DestroySpy::Listed().empty());
    EXPECT_EQ(topPane.window, nullptr);
    EXPECT_EQ(topPane.ancestorHead, nullptr);
}

// A plain window of the Inbox main window's class with children of the status bar's and the
// list view's classes, which do not place themselves.
struct PlainInbox {
    PlainInbox(InProcessProgram& program, bool withStatusBar)
    {
        main = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
        AsOwnerOf(program, main, [&] {
            DWORD pid = 0;
            GetWindowThreadProcessId(main, &pid);
            HINSTANCE instance = program.device().kernel().findProcess(pid)->instance();
            // Inbox.MainWnd is a class of its own, so make a second main window of it.
            DestroyWindow(main);
            main = tandemo::test::createRecordingWindow(instance, L"Inbox.MainWnd", WS_VISIBLE,
                                                        MakeRect(0, 26, 240, 294));
            list = tandemo::test::createRecordingWindow(
                instance, L"SysListView32", WS_CHILD | WS_VISIBLE, MakeRect(0, 0, 240, 200), main);
            if (withStatusBar) {
                status = tandemo::test::createRecordingWindow(instance, L"msctls_statusbar32",
                                                              WS_CHILD | WS_VISIBLE,
                                                              MakeRect(0, 200, 240, 218), main);
            }
        });
    }
    HWND main = NULL;
    HWND list = NULL;
    HWND status = NULL;
};

TEST(SupervisedInbox, TheStatusBarKeepsToTheBottomOnePixelShorterThanItMakesItself)
{
    for (bool isTop : {true, false}) {
        SCOPED_TRACE(isTop);
        InProcessProgram program;
        PlainInbox inbox(program, true);
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, false);
            CapturePane(isTop, inbox.main);
        });
        program.Settle();
        ASSERT_EQ(PaneSlotOf(isTop).statusBar, inbox.status);
        AsOwnerOf(program, inbox.status,
                  [&] { SetWindowPos(inbox.status, NULL, 0, 10, 240, 18, SWP_NOZORDER); });
        RECT main = WindowRect(inbox.main);
        RECT status = WindowRect(inbox.status);
        EXPECT_EQ(status.bottom, main.bottom);
        EXPECT_EQ(status.bottom - status.top, 17);

        AsOwnerOf(program, inbox.list,
                  [&] { SetWindowPos(inbox.list, NULL, 0, 0, 240, 100, SWP_NOZORDER); });
        RECT list = WindowRect(inbox.list);
        // In the bottom pane the list is 20 pixels plus the status bar's height shorter than
        // the main window; in the top pane it keeps what it made itself.
        EXPECT_EQ(list.bottom - list.top, isTop ? 100 : (main.bottom - main.top) - 17 - 20);
    }
}

TEST(SupervisedInbox, WithoutAStatusBarTheBottomListIsTwentyPixelsShorter)
{
    InProcessProgram program;
    PlainInbox inbox(program, false);
    program.host().run([&] {
        ApplySplitPreset(SPLIT_MIDDLE, false);
        CapturePane(false, inbox.main);
    });
    program.Settle();
    ASSERT_EQ(bottomPane.listView, inbox.list);
    AsOwnerOf(program, inbox.list,
              [&] { SetWindowPos(inbox.list, NULL, 0, 0, 240, 100, SWP_NOZORDER); });
    RECT main = WindowRect(inbox.main);
    RECT list = WindowRect(inbox.list);
    EXPECT_EQ(list.bottom - list.top, (main.bottom - main.top) - 20);
}

// The sample Inbox places its status bar at the bar's own height whenever it is resized;
// in a pane the bar ends one pixel shorter, and in the bottom pane the list makes room for it.
TEST(SupervisedInbox, TheRealInboxIsPlacedInsideItsPane)
{
    for (bool isTop : {true, false}) {
        SCOPED_TRACE(isTop);
        InProcessProgram program;
        HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
        HWND status = FindDescendantByClass(inbox, L"msctls_statusbar32");
        HWND list = FindDescendantByClass(inbox, L"SysListView32");
        ASSERT_NE(status, (HWND)NULL);
        LONG ownHeight = WindowRect(status).bottom - WindowRect(status).top;
        LONG ownListHeight = WindowRect(list).bottom - WindowRect(list).top;
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, false);
            CapturePane(isTop, inbox);
        });
        program.Settle();
        ASSERT_EQ(PaneSlotOf(isTop).statusBar, status);
        RECT main = WindowRect(inbox);
        EXPECT_RECT(isTop ? MakeRect(0, 26, 240, 153) : MakeRect(0, 167, 240, 294), main);
        RECT bar = WindowRect(status);
        EXPECT_EQ(bar.bottom, main.bottom);
        EXPECT_EQ(bar.bottom - bar.top, ownHeight - 1);
        LONG listHeight = WindowRect(list).bottom - WindowRect(list).top;
        // In the top pane the list keeps what the Inbox made of it (the rest of the window).
        EXPECT_EQ(listHeight, isTop ? (main.bottom - main.top) - (ownHeight - 1)
                                    : (main.bottom - main.top) - (ownHeight - 1) - 20);
        EXPECT_NE(listHeight, ownListHeight);
    }
}

TEST(SupervisedToday, AShellResizeAfterASettingChangeIsUndoneOnce)
{
    InProcessProgram program;
    program.host().run([&] {
        ApplySplitPreset(SPLIT_MIDDLE, false);
        CapturePane(true, environment.desktopWindow);
    });
    program.Settle();
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(environment.desktopWindow));
    // A move without a setting change is left alone.
    AsOwnerOf(program, environment.desktopWindow, [&] {
        SetWindowPos(environment.desktopWindow, NULL, 0, 26, 240, 200, SWP_NOZORDER);
    });
    EXPECT_RECT(MakeRect(0, 26, 240, 226), WindowRect(environment.desktopWindow));

    program.Send(environment.desktopWindow, WM_SETTINGCHANGE, 0, 0);
    EXPECT_TRUE(supervision.todayRefitPending);
    AsOwnerOf(program, environment.desktopWindow, [&] {
        SetWindowPos(environment.desktopWindow, NULL, 0, 26, 240, 268, SWP_NOZORDER);
    });
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(environment.desktopWindow));
    EXPECT_FALSE(supervision.todayRefitPending);
    AsOwnerOf(program, environment.desktopWindow, [&] {
        SetWindowPos(environment.desktopWindow, NULL, 0, 26, 240, 268, SWP_NOZORDER);
    });
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(environment.desktopWindow));
}

TEST(SupervisedToday, AShellWindowComingForwardTakesOverTheTodayScreensPane)
{
    InProcessProgram program;
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.host().run([&] {
        ApplySplitPreset(SPLIT_MIDDLE, false);
        CapturePane(true, notes);
        CapturePane(false, environment.desktopWindow);
    });
    program.Activate(notes);
    // The Today screen itself coming forward takes nothing into a pane.
    program.Activate(environment.desktopWindow);
    EXPECT_EQ(topPane.window, notes);
    EXPECT_EQ(bottomPane.window, environment.desktopWindow);

    // Notes loses activation to another window of the shell's thread: that window goes into
    // the other pane, the Today screen's, not into Notes' pane.
    program.Activate(notes);
    HWND shellWindow = SecondWindow(program, environment.desktopWindow, L"ShellOther");
    program.Activate(shellWindow);
    EXPECT_EQ(topPane.window, notes);
    EXPECT_EQ(bottomPane.window, shellWindow);
    EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(shellWindow));
}

TEST(SupervisedMinimise, MinimisingOnePanesApplicationSendsTheOtherToTheBackToo)
{
    for (bool topMinimised : {true, false}) {
        SCOPED_TRACE(topMinimised);
        InProcessProgram program;
        HWND notes = program.Launch(u"notes.exe", L"Notes");
        HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, false);
            CapturePane(true, notes);
            CapturePane(false, inbox);
        });
        HWND minimised = topMinimised ? notes : inbox;
        program.Activate(minimised);
        AsOwnerOf(program, minimised, [&] { ShowWindow(minimised, SW_MINIMIZE); });
        // Both end up below the Today screen, and the bar goes with them.
        std::vector<HWND> order =
            tandemo::test::StackOrder({notes, inbox, environment.desktopWindow});
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0], environment.desktopWindow);
        EXPECT_FALSE(IsWindowVisible(environment.SplitterBar));
    }
}

} // namespace

namespace {

using tandemo::test::ScriptedDevice;

TEST(SupervisedThroughTheProgram, TheTodayScreenComingForwardHidesTheBarUnlessItIsInAPane)
{
    ScriptedDevice device;
    device.Run("launch notes.exe\n");
    device.StartProgram();
    HWND bar = FindWindowW(L"TDSplitter", NULL);
    device.Run("tap @TDFloat\nmenu Capture > \"Capture Top\"\n");
    ASSERT_TRUE(IsWindowVisible(bar));
    device.Run("today\n");
    EXPECT_FALSE(IsWindowVisible(bar));

    // With the Today screen in the bottom pane the bar stays, on top of both panes.
    device.Run("tap @TDFloat\nmenu Capture > \"Capture Bottom\"\nswitch Notes\ntoday\n");
    HWND desktop = FindWindowW(L"DesktopExplorerWindow", L"Desktop");
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_RECT(MakeRect(0, 167, 240, 435), WindowRect(desktop));
    HWND notes = FindWindowW(NULL, L"Notes");
    EXPECT_EQ(tandemo::test::StackOrder({bar, desktop, notes}),
              (std::vector<HWND>{bar, desktop, notes}));
}

TEST(SupervisedThroughTheProgram, AStubbornApplicationIsKeptInItsPane)
{
    ScriptedDevice device;
    device.Run("launch stubborn.exe\n");
    device.StartProgram();
    HWND stubborn = FindWindowW(NULL, L"Stubborn");
    device.Run("tap @TDFloat\nmenu Capture > \"Capture Bottom\"\nwait 3000\n");
    EXPECT_RECT(MakeRect(0, 40, 240, 294), WindowRect(stubborn));
}

} // namespace
