// SetWindowPos and ShowWindow: flags, z-order bands, owned windows, the platform bits.
#include "user_test_fixture.h"

#include "support/message_sequences.h"
#include "user/window.h"

namespace tandemo::test {
namespace {

// Moves, sizes, shows, hides and minimises windows, then checks the resulting z-order, geometry,
// topmost style or foreground window along with the messages sent on the way. Most tests start
// from the same stack of four windows. The two z-order tables rebuild that stack for each row,
// since a call leaves it changed, while the geometry table only puts one window back to its
// starting rectangle. kKeep reduces a call to its z-order part: position, size and activation stay
// as they are, so the zeros passed for geometry are ignored.
constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// Holds the starting stack and the helpers that let tables name windows by letter. Letters are
// needed because the tables are built once, while every SetUp creates windows with new handles; a
// letter is turned into a handle only after the stack exists.
class PositionTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // From the front: T (topmost), C, B, A; C is the foreground window.
        a = createApp("A");
        b = createApp("B");
        c = createApp("C");
        // Created last, yet WS_EX_NOACTIVATE keeps it from taking the foreground away from C.
        t = createApp("T", WS_VISIBLE, {0, 0, 240, 26}, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
        pump();
        recorder.clear();
    }
    HWND a = nullptr, b = nullptr, c = nullptr, t = nullptr;

    // The insert-after of a case: 't' 'b' 'm' 'n' for the four specials, else a window.
    static HWND insertAfterOf(char after, std::map<char, HWND>& byName)
    {
        // Lower case is for the specials, upper case for windows. A window letter must already be
        // in byName: operator[] would add a null handle for an unknown one, and null equals
        // HWND_TOP, so the case would test another call than the one written.
        return after == 't'   ? HWND_TOP
               : after == 'b' ? HWND_BOTTOM
               : after == 'm' ? HWND_TOPMOST
               : after == 'n' ? HWND_NOTOPMOST
                              : byName[after];
    }
    // The z-order and the topmost band, as letters front to back and the band's letters.
    void expectOrderAndBand(std::map<char, HWND>& byName, const char* order, const char* band)
    {
        // The comparison is exact, so order must name every window that zOrder() returns.
        std::vector<HWND> expected;
        for (const char* p = order; *p; ++p)
            expected.push_back(byName[*p]);
        EXPECT_EQ(zOrder(), expected);
        // Goes through all the windows, not just those in band, so a window that wrongly became or
        // stayed topmost is caught too. The style bit is read separately from the order because
        // the two have to change together.
        for (auto [letter, hwnd] : byName) {
            bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            EXPECT_EQ(topmost, std::string(band).find(letter) != std::string::npos) << letter;
        }
    }
};

TEST_F(PositionTest, StartsWithNewWindowsOnTopOfTheirBand)
{
    // C, B, A is the reverse of their creation: a new window goes in front of its band. T leads
    // because the topmost band lies before the ordinary one.
    EXPECT_EQ(zOrder(), (std::vector<HWND>{t, c, b, a}));
    EXPECT_EQ(GetForegroundWindow(), c);
}

// One SetWindowPos call on the starting order TCBA, with the state it must leave behind.
struct ZCase {
    const char* name;
    char target;
    char after; // 't' 'b' 'm' (topmost) 'n' (not topmost) or a window letter in upper case
    UINT flags = kKeep;
    const char* order;   // front to back after the call
    const char* topmost; // windows in the topmost band after the call
    bool changes = true; // WM_WINDOWPOSCHANGED is sent
};

TEST_F(PositionTest, ZOrderTable)
{
    // Read each row from TCBA. HWND_TOP takes A only to the front of its own band, behind T: TACB.
    // HWND_TOPMOST takes it past T as well: ATCB, with both in the band. Placing a window after T
    // brings it into the band, and sending T to the bottom takes it out. Where the window already
    // is where it is asked to go, the order stays TCBA and changes is false.
    const ZCase cases[] = {
        {.name = "top", .target = 'A', .after = 't', .order = "TACB", .topmost = "T"},
        {.name = "bottom", .target = 'C', .after = 'b', .order = "TBAC", .topmost = "T"},
        {.name = "topmost", .target = 'A', .after = 'm', .order = "ATCB", .topmost = "AT"},
        {.name = "not topmost", .target = 'T', .after = 'n', .order = "TCBA", .topmost = ""},
        {.name = "topmost to bottom loses the band",
         .target = 'T',
         .after = 'b',
         .order = "CBAT",
         .topmost = ""},
        {.name = "after a window", .target = 'A', .after = 'C', .order = "TCAB", .topmost = "T"},
        {.name = "after a topmost window joins the band",
         .target = 'B',
         .after = 'T',
         .order = "TBCA",
         .topmost = "TB"},
        {.name = "not topmost on an ordinary window",
         .target = 'C',
         .after = 'n',
         .order = "TCBA",
         .topmost = "T",
         .changes = false},
        {.name = "top when already on top",
         .target = 'C',
         .after = 't',
         .order = "TCBA",
         .topmost = "T",
         .changes = false},
        {.name = "no z-order",
         .target = 'A',
         .after = 't',
         .flags = kKeep | SWP_NOZORDER,
         .order = "TCBA",
         .topmost = "T",
         .changes = false},
        {.name = "after itself",
         .target = 'B',
         .after = 'B',
         .order = "TCBA",
         .topmost = "T",
         .changes = false},
    };
    for (const ZCase& z : cases) {
        SCOPED_TRACE(z.name);
        // Fresh windows for each case.
        TearDown();
        // The framework has already run SetUp once and will run TearDown after the test, so
        // calling TearDown first keeps the two paired. SetUp also clears the recorder, which
        // leaves only the call under test to compare.
        SetUp();
        // Has to be built after SetUp, as the handles of the previous row are gone.
        std::map<char, HWND> byName{{'A', a}, {'B', b}, {'C', c}, {'T', t}};
        HWND target = byName[z.target];
        ASSERT_TRUE(SetWindowPos(target, insertAfterOf(z.after, byName), 0, 0, 0, 0, z.flags));
        expectOrderAndBand(byName, z.order, z.topmost);
        // A call without effect is still checked against a sequence of its own, not against
        // silence.
        EXPECT_TRUE(recorder.matches(z.changes ? seq::positioned(target, z.flags)
                                               : seq::unchanged(target, z.flags),
                                     z.name));
    }
}

// The two rectangles are read differently: request holds a width and height in its last two
// fields, result holds real edges. So a request of {5, 30, 100, 50} gives {5, 30, 105, 80}.
struct GeometryCase {
    const char* name;
    RECT request; // left, top, width, height
    UINT flags;
    RECT result;
    bool changes = true;              // WM_WINDOWPOSCHANGED is sent
    std::vector<UINT> followers = {}; // what DefWindowProcW sends after it
    UINT unchanged = 0;               // SWP_NOMOVE / SWP_NOSIZE that WM_WINDOWPOSCHANGED adds
};

TEST_F(PositionTest, GeometryTable)
{
    const UINT still = SWP_NOZORDER | SWP_NOACTIVATE;
    // Every row starts from {0, 26, 240, 294}, that is 240 by 268. Moving to (10, 40) therefore
    // ends at {10, 40, 250, 308}. A negative size is taken as zero and leaves the empty rectangle
    // {0, 26, 0, 26}; as the corner did not move, SWP_NOMOVE is added and WM_MOVE is absent.
    // SWP_FRAMECHANGED forces WM_WINDOWPOSCHANGED even with the same geometry, but then neither
    // WM_MOVE nor WM_SIZE follows.
    const GeometryCase cases[] = {
        {.name = "move",
         .request = {10, 40, 0, 0},
         .flags = still | SWP_NOSIZE,
         .result = {10, 40, 250, 308},
         .followers = {WM_MOVE}},
        {.name = "size",
         .request = {0, 0, 100, 50},
         .flags = still | SWP_NOMOVE,
         .result = {0, 26, 100, 76},
         .followers = {WM_SIZE}},
        {.name = "move and size",
         .request = {5, 30, 100, 50},
         .flags = still,
         .result = {5, 30, 105, 80},
         .followers = {WM_MOVE, WM_SIZE}},
        {.name = "same geometry",
         .request = {0, 26, 240, 268},
         .flags = still,
         .result = {0, 26, 240, 294},
         .changes = false},
        {.name = "nothing asked",
         .request = {9, 9, 9, 9},
         .flags = still | SWP_NOMOVE | SWP_NOSIZE,
         .result = {0, 26, 240, 294},
         .changes = false},
        {.name = "negative size",
         .request = {0, 26, -5, -5},
         .flags = still,
         .result = {0, 26, 0, 26},
         .followers = {WM_SIZE},
         .unchanged = SWP_NOMOVE},
        {.name = "frame changed",
         .request = {0, 0, 0, 0},
         .flags = still | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED,
         .result = {0, 26, 240, 294}},
        {.name = "moved without redrawing",
         .request = {1, 2, 0, 0},
         .flags = still | SWP_NOSIZE | SWP_NOREDRAW,
         .result = {1, 2, 241, 270},
         .followers = {WM_MOVE}},
    };
    for (const GeometryCase& g : cases) {
        SCOPED_TRACE(g.name);
        // Undoes the previous row. This may send messages of its own, so the recorder is cleared
        // only afterwards.
        SetWindowPos(a, nullptr, 0, 26, 240, 268, still);
        recorder.clear();
        ASSERT_TRUE(SetWindowPos(a, nullptr, g.request.left, g.request.top, g.request.right,
                                 g.request.bottom, g.flags));
        EXPECT_EQ(rectOf(a), g.result);
        Sequence sequence = g.changes ? seq::positioned(a, g.flags) : seq::unchanged(a, g.flags);
        // Swaps in an entry whose flags include those the system adds. This relies on
        // seq::positioned having WM_WINDOWPOSCHANGED as its second entry.
        if (g.changes)
            sequence[1] = seq::detail::position(a, WM_WINDOWPOSCHANGED, g.flags | g.unchanged);
        // DefWindowProcW sends these while it handles WM_WINDOWPOSCHANGED, so they come after it,
        // the move before the size.
        for (UINT m : g.followers)
            sequence.push_back({a, m, sent | defwinproc});
        EXPECT_TRUE(recorder.matches(sequence, g.name));
    }
}

TEST_F(PositionTest, MoveAndSizeCarryTheClientGeometry)
{
    SetWindowPos(a, nullptr, 5, 30, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    // The client area fills this window, so the messages carry its own corner (5, 30) and its full
    // size of 100 by 50.
    const Sequence clientGeometry{
        {a, WM_MOVE, sent | defwinproc | lparam, 0, MAKELPARAM(5, 30)},
        {a, WM_SIZE, sent | defwinproc | lparam, 0, MAKELPARAM(100, 50)},
    };
    EXPECT_TRUE(recorder.matches(seq::positioned(a) + clientGeometry));
}

TEST_F(PositionTest, ShowAndHideFlags)
{
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // Showing a visible window changes nothing.
    SetWindowPos(a, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
    // The expected flags lack SWP_SHOWWINDOW: the bit is dropped when the window is visible
    // already. The second hide below loses its bit in the same way, while the first, which has an
    // effect, keeps it.
    EXPECT_TRUE(recorder.matches(seq::unchanged(a, flags)));

    SetWindowPos(a, nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(a));
    EXPECT_TRUE(recorder.matches(seq::positioned(a, flags | SWP_HIDEWINDOW)));

    SetWindowPos(a, nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW);
    EXPECT_TRUE(recorder.matches(seq::unchanged(a, flags)));
    // A was not the active window, so hiding it gives no reason to activate another.
    EXPECT_EQ(GetForegroundWindow(), c);
}

TEST_F(PositionTest, WithoutNoActivateTheWindowIsActivated)
{
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(recorder.matches(seq::activatedWhilePositioned({.from = c, .to = a})));
    EXPECT_EQ(GetForegroundWindow(), a);
    // HWND_TOP and activation bring A to the front of the ordinary band only; T stays ahead.
    EXPECT_EQ(zOrder(), (std::vector<HWND>{t, a, c, b}));
}

TEST_F(PositionTest, ShowWindowCommands)
{
    // Created without WS_VISIBLE, so C keeps the foreground.
    HWND h = createApp("H", 0);
    recorder.clear();
    // The result is whether the window was visible before, not whether the call worked: false here
    // is the normal answer for a hidden window. SW_SHOWNA shows it without activating it.
    EXPECT_FALSE(ShowWindow(h, SW_SHOWNA));
    EXPECT_TRUE(recorder.matches(seq::shown(h)));
    EXPECT_EQ(GetForegroundWindow(), c);
    EXPECT_TRUE(ShowWindow(h, SW_SHOW)); // already visible: nothing happens
    EXPECT_TRUE(recorder.matches({}));
    EXPECT_TRUE(ShowWindow(h, SW_HIDE));
    EXPECT_TRUE(recorder.matches(seq::hidden(h)));
    EXPECT_FALSE(ShowWindow(h, SW_HIDE));
    EXPECT_TRUE(recorder.matches({}));
}

TEST_F(PositionTest, MinimizeSendsToTheBackAndActivatesTheNextApplication)
{
    ShowWindow(c, SW_MINIMIZE);
    EXPECT_TRUE(recorder.matches(seq::minimised(c) + seq::activation({.from = c, .to = b})));
    // C goes from the front of the ordinary band to its end, and B, next in line, becomes active.
    // T is passed over although it is in front of B; it does not accept activation.
    EXPECT_EQ(zOrder(), (std::vector<HWND>{t, b, a, c}));
    // Minimising leaves the window visible and not iconic: only its place in the z-order and the
    // activation change.
    EXPECT_TRUE(IsWindowVisible(c));
    EXPECT_FALSE(IsIconic(c));
    EXPECT_EQ(GetForegroundWindow(), b);
}

TEST_F(PositionTest, MinimizingAnInactiveWindowKeepsTheForeground)
{
    ShowWindow(a, SW_MINIMIZE);
    // The same messages as for the active window but with no activation after them, even though A
    // is at the back already.
    EXPECT_TRUE(recorder.matches(seq::minimised(a)));
    EXPECT_EQ(GetForegroundWindow(), c);
}

TEST_F(PositionTest, TodayRaiseMarksEveryWindowItPushesDown)
{
    // The raise is a call of the window manager itself, not of the API, so it needs the window
    // object behind the handle.
    ce::Window* today = windows().find(a);
    ASSERT_NE(today, nullptr);
    windows().bringToFrontPushingOthers(*today, true);
    const UINT pushed = kKeep | ce::kPushedByTodayFlag;
    // Only the windows that A passes are told, front to back. T is not among them because A stays
    // behind it.
    const Sequence pushedDown{
        {c, WM_WINDOWPOSCHANGED, sent | posflags, 0, 0, pushed},
        {b, WM_WINDOWPOSCHANGED, sent | posflags, 0, 0, pushed},
    };
    // The order matters: A is moved, then activated, and only then do the others hear that they
    // were pushed down.
    EXPECT_TRUE(recorder.matches(seq::positioned(a, kKeep) + seq::activation({.from = c, .to = a}) +
                                 pushedDown));
    EXPECT_EQ(zOrder(), (std::vector<HWND>{t, a, c, b}));
}

struct OwnedCase {
    const char* name;
    std::vector<std::pair<char, char>> moves = {}; // window, insert-after as in ZCase
    const char* order;                             // front to back; M is owned by A
    const char* topmost;
};

TEST_F(PositionTest, OwnedWindowsStayJustAboveTheirOwner)
{
    // M starts at the front of the ordinary band, not next to its owner: TMCBA. Once either of
    // them is moved, M ends directly in front of A. Raising A gives TMACB, and sending M to the
    // bottom stops one place short, TCBMA. M also enters and leaves the topmost band with A:
    // HWND_TOPMOST on A alone gives MATCB with M, A and T in the band.
    const OwnedCase cases[] = {
        {.name = "created", .order = "TMCBA", .topmost = "T"},
        {.name = "owner to the top", .moves = {{'A', 't'}}, .order = "TMACB", .topmost = "T"},
        {.name = "owner to the bottom",
         .moves = {{'A', 't'}, {'A', 'b'}},
         .order = "TCBMA",
         .topmost = "T"},
        {.name = "owner after a window", .moves = {{'A', 'C'}}, .order = "TCMAB", .topmost = "T"},
        {.name = "owned to the bottom stops above its owner",
         .moves = {{'M', 'b'}},
         .order = "TCBMA",
         .topmost = "T"},
        {.name = "owned after its owner stops above it",
         .moves = {{'M', 'A'}},
         .order = "TCBMA",
         .topmost = "T"},
        {.name = "owner made topmost takes it into the band",
         .moves = {{'A', 'm'}},
         .order = "MATCB",
         .topmost = "MAT"},
        {.name = "owner out of the band takes it along",
         .moves = {{'A', 'm'}, {'A', 'b'}},
         .order = "TCBMA",
         .topmost = "T"},
        {.name = "owner out of the band keeps it above",
         .moves = {{'A', 'm'}, {'A', 'n'}},
         .order = "TMACB",
         .topmost = "T"},
    };
    for (const OwnedCase& z : cases) {
        SCOPED_TRACE(z.name);
        TearDown();
        SetUp();
        // Without WS_CHILD the window passed as parent becomes the owner, which the check below
        // confirms.
        HWND m = create(appThread(), "menu", WS_VISIBLE, {0, 294, 240, 320}, a, WS_EX_NOACTIVATE);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(GetWindow(m, GW_OWNER), a);
        std::map<char, HWND> byName{{'A', a}, {'B', b}, {'C', c}, {'T', t}, {'M', m}};
        // The moves of a row build on each other, and only the state after the last one is
        // compared.
        for (auto [target, after] : z.moves) {
            ASSERT_TRUE(
                SetWindowPos(byName[target], insertAfterOf(after, byName), 0, 0, 0, 0, kKeep));
        }
        expectOrderAndBand(byName, z.order, z.topmost);
    }
}

TEST_F(PositionTest, AWindowOwnedByATopmostWindowIsTopmost)
{
    HWND owned = create(appThread(), "owned", WS_VISIBLE, {0, 40, 100, 80}, t, WS_EX_NOACTIVATE);
    ASSERT_NE(owned, nullptr);
    // The window did not ask for WS_EX_TOPMOST; it gets the style from its owner and is placed in
    // front of it.
    EXPECT_NE(GetWindowLongW(owned, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(zOrder(), (std::vector<HWND>{owned, t, c, b, a}));
}

TEST_F(PositionTest, ChildrenKeepSiblingOrder)
{
    HWND k1 = create(appThread(), "k1", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a);
    HWND k2 = create(appThread(), "k2", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a);
    HWND k3 = create(appThread(), "k3", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a);
    // Walks the siblings from the front one to the back one, asking afresh on every call.
    auto children = [&] {
        std::vector<HWND> order;
        for (HWND h = GetWindow(a, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(h);
        return order;
    };
    // New children go behind their siblings, the opposite of new top-level windows.
    EXPECT_EQ(children(), (std::vector<HWND>{k1, k2, k3}));
    SetWindowPos(k3, HWND_TOP, 0, 0, 0, 0, kKeep);
    EXPECT_EQ(children(), (std::vector<HWND>{k3, k1, k2}));
    // Insert-after means directly behind the named window, so K3 follows K2.
    SetWindowPos(k3, k2, 0, 0, 0, 0, kKeep);
    EXPECT_EQ(children(), (std::vector<HWND>{k1, k2, k3}));
    SetWindowPos(k1, HWND_BOTTOM, 0, 0, 0, 0, kKeep);
    EXPECT_EQ(children(), (std::vector<HWND>{k2, k3, k1}));
    EXPECT_EQ(GetWindow(k1, GW_HWNDFIRST), k2);
    EXPECT_EQ(GetWindow(k2, GW_HWNDLAST), k1);
    EXPECT_EQ(GetWindow(k3, GW_HWNDPREV), k2);
    // A child moves in its parent's client coordinates.
    SetWindowPos(k1, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A's corner is at (0, 26), so (5, 6) becomes (5, 32) on the screen; the size of 10 by 10 is
    // kept.
    EXPECT_EQ(rectOf(k1), (RECT{5, 32, 15, 42}));
}

TEST_F(PositionTest, InsertAfterAStaleWindowFails)
{
    HWND gone = createApp("gone");
    DestroyWindow(gone);
    recorder.clear();
    // The call fails before any message goes out, so the window being moved never hears of the
    // attempt.
    EXPECT_FALSE(SetWindowPos(a, gone, 0, 0, 0, 0, kKeep));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(recorder.matches({}));
    EXPECT_FALSE(SetWindowPos(gone, HWND_TOP, 0, 0, 0, 0, kKeep));
}

} // namespace
} // namespace tandemo::test
