// Capture and release: what a capture replaces and records, how windows are fitted (the
// Today screen included), what a release gives back, and recapturing.
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::WindowRect;

// The window procedure as a number. The tests read it before a capture and compare it afterwards,
// to see whether the window is subclassed and whether it got its own procedure back.
LONG ProcOf(HWND window)
{
    return GetWindowLongW(window, GWL_WNDPROC);
}

// The program with the splitter in the middle: top pane (0, 26, 240, 179), its windows
// (0, 26, 240, 153).
class PaneSlots : public ::testing::Test {
  protected:
    explicit PaneSlots(const std::function<void(Settings&)>& adjust = {}) : program(adjust)
    {
        // The panes need their place before a capture can fit a window into them, so every test of
        // this fixture starts from the same split.
        program.host().run([] { ApplySplitPreset(SPLIT_MIDDLE, false); });
    }

    void Capture(bool isTop, HWND window)
    {
        // Run as the program, whose code expects its own thread; the settling afterwards lets the
        // captured window deal with its new size before the test measures it.
        program.host().run([&] { CapturePane(isTop, window); });
        program.Settle();
    }

    bool Release(bool isTop, bool refit)
    {
        bool released = false;
        // The answer is kept in a local because the call runs inside the host's lambda.
        program.host().run([&] { released = ReleasePane(isTop, refit); });
        program.Settle();
        return released;
    }

    std::vector<HWND> Ancestors(bool isTop) const
    {
        // Copies the pane's linked list from head to tail, so a comparison checks the order of the
        // ancestors as well as their number.
        std::vector<HWND> listed;
        for (RelatedLink* link = PaneSlotOf(isTop).ancestorHead; link != NULL; link = link->next) {
            listed.push_back(link->window);
        }
        return listed;
    }

    InProcessProgram program;
};

TEST_F(PaneSlots, ATopLevelWindowIsSubclassedAloneAndGetsItsProcedureBack)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    // Has to be read before the capture, which replaces it.
    LONG own = ProcOf(notes);
    Capture(true, notes);
    EXPECT_EQ(topPane.window, notes);
    EXPECT_EQ(ProcOf(notes), WndProcToLong(CapturedWindowProc));
    EXPECT_EQ(WndProcToLong(topPane.savedWindowProc), own);
    EXPECT_TRUE(Ancestors(true).empty());
    EXPECT_EQ(topPane.ancestorTail, nullptr);
    EXPECT_RECT(MakeRect(0, 26, 240, 179), topPane.paneRect);
    // The window ends 26 pixels above the pane's bottom: 179 - 26 = 153. The released window
    // further down ends the same distance above the screen's bottom: 320 - 26 = 294.
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(notes));

    EXPECT_TRUE(Release(true, true));
    EXPECT_EQ(ProcOf(notes), own);
    EXPECT_EQ(topPane.window, nullptr);
    EXPECT_EQ(topPane.savedWindowProc, nullptr);
    EXPECT_TRUE(IsRectEmpty(&topPane.paneRect));
    // The whole work area again, less the application's menu bar.
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(notes));
}

TEST_F(PaneSlots, AChildWindowBringsEveryAncestorParentFirstWithTheSameGeometry)
{
    HWND outer = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    HWND middle = program.CreatePlainWindow(MakeRect(0, 0, 200, 200), WS_CHILD | WS_VISIBLE, outer);
    HWND inner = program.CreatePlainWindow(MakeRect(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, middle);
    // Both are noted while the windows are still untouched, for the comparison after the release.
    LONG outerOwn = ProcOf(outer);
    LONG middleOwn = ProcOf(middle);

    Capture(true, inner);
    // The captured window is not in its own list, which starts at its direct parent and ends at
    // the top-level window.
    EXPECT_EQ(Ancestors(true), (std::vector<HWND>{middle, outer}));
    EXPECT_EQ(topPane.ancestorTail->window, outer);
    EXPECT_EQ(ProcOf(middle), WndProcToLong(AncestorWindowProc));
    EXPECT_EQ(ProcOf(outer), WndProcToLong(AncestorWindowProc));
    // Every one of them is given x 0, y 26, 240 x 127, each in its parent's coordinates.
    for (HWND window : {inner, middle, outer}) {
        // Screen rectangles would differ here. With outer at screen y 26, middle lies 26 below it
        // at 52 and inner at 78, so each corner is first converted to the parent's client area.
        // The top-level window has no parent and is compared as it is.
        RECT rect = WindowRect(window);
        POINT corner = {rect.left, rect.top};
        if (GetParent(window) != NULL) {
            ScreenToClient(GetParent(window), &corner);
        }
        EXPECT_EQ(corner.x, 0);
        EXPECT_EQ(corner.y, 26);
        EXPECT_EQ(rect.right - rect.left, 240);
        EXPECT_EQ(rect.bottom - rect.top, 127);
    }

    // Without a refit only the procedures and the records are put back, which is all that is
    // checked below.
    EXPECT_TRUE(Release(true, false));
    EXPECT_EQ(ProcOf(middle), middleOwn);
    EXPECT_EQ(ProcOf(outer), outerOwn);
    EXPECT_EQ(topPane.ancestorHead, nullptr);
    EXPECT_EQ(topPane.ancestorTail, nullptr);
}

// A release through one failing call still gives the window and its ancestors their own
// procedures back: one of ours left behind would outlive the program.
TEST_F(PaneSlots, AReleaseThroughAFailedCallStillGivesEveryProcedureBack)
{
    // One round for each call, with new windows in each, since a round ends with its pane empty
    // again.
    for (const char* failing : {"IsWindow", "SetWindowLongW"}) {
        SCOPED_TRACE(failing);
        HWND outer = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
        HWND inner =
            program.CreatePlainWindow(MakeRect(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, outer);
        LONG innerOwn = ProcOf(inner);
        LONG outerOwn = ProcOf(outer);
        Capture(true, inner);
        // Set after the capture, so that the fault strikes the release and not the subclassing.
        // Reading a procedure with ProcOf uses neither of the two calls and cannot use up the
        // fault.
        program.host().device().faults().failNext(failing);
        EXPECT_TRUE(Release(true, false));
        EXPECT_EQ(ProcOf(inner), innerOwn);
        EXPECT_EQ(ProcOf(outer), outerOwn);
        EXPECT_EQ(topPane.window, nullptr);
        // Taken back when the release did not need the call.
        program.host().device().faults().failNext(failing, 0);
    }
}

// A window whose procedure cannot be replaced is not taken into the pane.
TEST_F(PaneSlots, AWindowThatCannotBeSubclassedIsNotCaptured)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    LONG own = ProcOf(notes);
    RECT before = WindowRect(notes);
    // Here the fault comes before the capture and strikes the subclassing. The size is compared
    // too, because a window that is refused must not have been fitted to the pane either.
    program.host().device().faults().failNext("SetWindowLongW");
    Capture(true, notes);
    EXPECT_EQ(topPane.window, nullptr);
    EXPECT_EQ(ProcOf(notes), own);
    EXPECT_RECT(before, WindowRect(notes));
}

TEST_F(PaneSlots, OnlyTheHeightAndTopAreForcedNotTheWidth)
{
    // A height other than 127 or a top other than 26 starts a fit, and the fit then sets all four
    // sides. The first window has both right (153 - 26 = 127) and stays 100 wide. The second is
    // 274 high and becomes 240 wide as well. The third has the right height (167 - 40 = 127) but
    // the wrong top, and its left side moves from 5 to 0 along with it.
    struct {
        const char* name;
        RECT before;
        RECT after;
    } const cases[] = {
        {"width differs", {0, 26, 100, 153}, {0, 26, 100, 153}},
        {"height differs", {0, 26, 100, 300}, {0, 26, 240, 153}},
        {"top differs", {5, 40, 245, 167}, {0, 26, 240, 153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = program.CreatePlainWindow(c.before);
        Capture(true, window);
        EXPECT_RECT(c.after, WindowRect(window));
        // Empties the pane, so that the next case is again a first capture.
        Release(true, false);
    }
}

TEST_F(PaneSlots, WithWindowAutosizeOffNothingIsForced)
{
    // The program is already running with the setting on, so this also shows that a capture reads
    // the current value. With it on, a window 274 pixels high would be resized.
    GetSettings()->setWindowAutosize(false);
    HWND window = program.CreatePlainWindow(MakeRect(0, 26, 100, 300));
    Capture(true, window);
    EXPECT_RECT(MakeRect(0, 26, 100, 300), WindowRect(window));
}

TEST_F(PaneSlots, ReleasingAPaneWhoseApplicationWasKilledAnswersFalseAndKeepsThePane)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    Capture(true, notes);
    program.Kill(notes);
    // Makes sure that the handle is really dead; otherwise the release below would be an ordinary
    // one.
    ASSERT_FALSE(IsWindow(notes));
    EXPECT_FALSE(Release(true, true));
    // The pane still holds the dead handle and its rectangle. A false answer therefore does not
    // mean that the pane is empty: it is given for a vanished window and, as the last line shows,
    // for an empty pane alike.
    EXPECT_EQ(topPane.window, notes);
    EXPECT_RECT(MakeRect(0, 26, 240, 179), topPane.paneRect);
    EXPECT_FALSE(Release(false, true)) << "an empty pane";
}

TEST_F(PaneSlots, ACaptureIntoAPaneWhoseWindowVanishedDropsTheOldRecords)
{
    // A child is used so that the first capture leaves an ancestor record for outer. Both windows
    // belong to plain.exe, so the kill takes outer away too.
    HWND outer = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    HWND inner = program.CreatePlainWindow(MakeRect(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, outer);
    Capture(true, inner);
    program.Kill(inner);
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    Capture(true, notes);
    EXPECT_EQ(topPane.window, notes);
    // Notes is a top-level window and adds no ancestors, so an entry here could only be a leftover
    // from inner.
    EXPECT_TRUE(Ancestors(true).empty());
}

// Starts the inbox application on top of the split set by the base class and notes its two child
// controls with their own procedures. This happens before a test captures anything, so the noted
// values are those to be expected after a release.
class InboxPane : public PaneSlots {
  protected:
    InboxPane()
    {
        inbox = program.Launch(u"inbox.exe", L"Inbox");
        statusBar = FindDescendantByClass(inbox, L"msctls_statusbar32");
        listView = FindDescendantByClass(inbox, L"SysListView32");
        statusOwn = ProcOf(statusBar);
        listOwn = ProcOf(listView);
    }

    HWND inbox = NULL;
    HWND statusBar = NULL;
    HWND listView = NULL;
    LONG statusOwn = 0;
    LONG listOwn = 0;
};

TEST_F(InboxPane, WithWindowAutosizeOnItsStatusBarAndListAreWatchedToo)
{
    // If the controls were not found, the comparisons below would hold with null on both sides and
    // prove nothing.
    ASSERT_NE(statusBar, nullptr);
    ASSERT_NE(listView, nullptr);
    Capture(true, inbox);
    EXPECT_EQ(topPane.statusBar, statusBar);
    EXPECT_EQ(topPane.listView, listView);
    EXPECT_EQ(ProcOf(statusBar), WndProcToLong(InboxChildProc));
    EXPECT_EQ(ProcOf(listView), WndProcToLong(InboxChildProc));
    EXPECT_TRUE(Release(true, true));
    EXPECT_EQ(ProcOf(statusBar), statusOwn);
    EXPECT_EQ(ProcOf(listView), listOwn);
}

TEST_F(InboxPane, WithWindowAutosizeOffItIsCapturedLikeAnyOtherWindow)
{
    GetSettings()->setWindowAutosize(false);
    Capture(true, inbox);
    // With the setting off the slots stay null and the controls keep their procedures; only the
    // inbox window itself is in the pane.
    EXPECT_EQ(topPane.statusBar, nullptr);
    EXPECT_EQ(topPane.listView, nullptr);
    EXPECT_EQ(ProcOf(statusBar), statusOwn);
    EXPECT_EQ(ProcOf(listView), listOwn);
}

TEST_F(InboxPane, RecaptureAfterWindowAutosizeWasSwitchedOffGivesTheChildrenBackForGood)
{
    Capture(false, inbox);
    // The inbox's own procedure, as the first capture saved it. The window is already subclassed
    // at this point, so ProcOf would answer ours.
    WNDPROC inboxOwn = bottomPane.savedWindowProc;
    GetSettings()->setWindowAutosize(false);
    // The setting changed after the children were subclassed, so the recapture has to undo what
    // the first capture did and not merely leave out the children.
    program.host().run([] { RecapturePane(false); });
    EXPECT_EQ(bottomPane.window, inbox);
    // A recapture that saved the current procedure without restoring first would store
    // CapturedWindowProc here, and that would then pass messages on to itself.
    EXPECT_EQ(bottomPane.savedWindowProc, inboxOwn);
    EXPECT_EQ(bottomPane.statusBar, nullptr);
    EXPECT_EQ(ProcOf(statusBar), statusOwn);
    EXPECT_EQ(ProcOf(listView), listOwn);
    EXPECT_EQ(ProcOf(inbox), WndProcToLong(CapturedWindowProc));
}

TEST_F(PaneSlots, RecaptureOfAnEmptyPaneDoesNothing)
{
    program.host().run([] { RecapturePane(true); });
    EXPECT_EQ(topPane.window, nullptr);
    EXPECT_TRUE(IsRectEmpty(&topPane.paneRect));
}

TEST_F(PaneSlots, TheTodayScreenIsFittedByItsOwnRuleAndAlwaysRefittedAtRelease)
{
    // The desktop window is captured by handle below; without one the capture would have nothing
    // to fit.
    ASSERT_NE(environment.desktopWindow, nullptr);
    // Bottom pane (0, 167, 240, 320): the desktop is P.bottom - 52 high and reaches below the
    // screen; the host reaches one pixel beyond each side and is 25 pixels shorter than P.
    Capture(false, environment.desktopWindow);
    // P.bottom is 320, so the height is 320 - 52 = 268 and the lower edge lies at 167 + 268 = 435,
    // past the screen's 320.
    EXPECT_RECT(MakeRect(0, 167, 240, 435), WindowRect(environment.desktopWindow));
    // With a Today face window, only that is sized inside the desktop.
    ASSERT_NE(environment.todayFaceWindow, nullptr);
    RECT face = WindowRect(environment.todayFaceWindow);
    EXPECT_EQ(face.right - face.left, 240);
    // P is 320 - 167 = 153 high, and 153 - 25 = 128.
    EXPECT_EQ(face.bottom - face.top, 128);
    // Released without refit, it still gets the whole work area back.
    EXPECT_TRUE(Release(false, false));
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(environment.desktopWindow));
    face = WindowRect(environment.todayFaceWindow);
    // One pixel more than the restored desktop, which is 294 - 26 = 268 high.
    EXPECT_EQ(face.bottom - face.top, 269);
}

// A Today screen without a face window, on the Pocket PC editions of Windows CE 3.0 and 4.20,
// where the view is as wide as the screen, and on a later one, where it is one pixel wider.
TEST(TodayPane, WithoutAFaceWindowTheTodayHostAndViewAreSized)
{
    struct {
        const char* name;
        DWORD major;
        DWORD minor;
        LONG viewWidth;
    } const cases[] = {{"3.0", 3, 0, 240}, {"4.20", 4, 20, 240}, {"5.1", 5, 1, 241}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so the changes below do not reach the profile that other tests look up.
        ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
        profile.osMajor = c.major;
        profile.osMinor = c.minor;
        profile.todayFace = false;
        // Each case builds a program of its own, which is destroyed at the end of the round,
        // before the next version starts.
        InProcessProgram program(profile);
        ASSERT_EQ(environment.todayFaceWindow, nullptr);
        // The view's offset inside its host, taken before the capture. The host moves with the
        // pane, so only coordinates relative to it can be compared afterwards.
        RECT view = WindowRect(environment.todayView);
        POINT viewCorner = {view.left, view.top};
        ScreenToClient(environment.todayHost, &viewCorner);
        program.host().run([] {
            ApplySplitPreset(SPLIT_MIDDLE, false);
            CapturePane(false, environment.desktopWindow);
        });
        program.Settle();
        EXPECT_RECT(MakeRect(0, 167, 240, 435), WindowRect(environment.desktopWindow));
        // One pixel beyond each side of a screen 240 wide gives -1 and 241; the height of 153 - 25
        // = 128 puts the lower edge at 167 + 128 = 295.
        EXPECT_RECT(MakeRect(-1, 167, 241, 295), WindowRect(environment.todayHost));
        // The view keeps its place in the host.
        view = WindowRect(environment.todayView);
        POINT corner = {view.left, view.top};
        ScreenToClient(environment.todayHost, &corner);
        EXPECT_EQ(corner.x, viewCorner.x);
        EXPECT_EQ(corner.y, viewCorner.y);
        EXPECT_EQ(view.right - view.left, c.viewWidth);
        // The view gives up as much height as it is set down within the 128 pixels of the host.
        EXPECT_EQ(view.bottom - view.top, 128 - viewCorner.y);
    }
}

TEST(DialogLike, CaptionDialogFrameToolWindowAndAboveStartupAreDialogLike)
{
    InProcessProgram program;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the first two styles are also tried
    // singly: either one is enough. The last row shows that a system menu and the topmost style do
    // not count.
    struct {
        DWORD style;
        DWORD exStyle;
        bool dialogLike;
    } const cases[] = {
        {WS_VISIBLE, 0, false},
        {WS_VISIBLE | WS_BORDER, 0, true},
        {WS_VISIBLE | WS_DLGFRAME, 0, true},
        {WS_VISIBLE | WS_CAPTION, 0, true},
        {WS_VISIBLE, WS_EX_TOOLWINDOW, true},
        {WS_VISIBLE, WS_EX_ABOVESTARTUP, true},
        {WS_VISIBLE | WS_SYSMENU, WS_EX_TOPMOST, false},
    };
    for (const auto& c : cases) {
        // The rectangle is the same in each case, so only the styles can make a difference.
        HWND window =
            program.CreatePlainWindow(MakeRect(0, 26, 240, 294), c.style, NULL, c.exStyle);
        EXPECT_EQ(IsDialogLike(window), c.dialogLike) << std::hex << c.style << " " << c.exStyle;
    }
}

} // namespace
