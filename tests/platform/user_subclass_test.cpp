// Window procedure tokens and subclass chains across processes.
#include "user_test_fixture.h"

#include "windowsx.h"

#include <string>
#include <vector>

namespace tandemo::test {
namespace {

// Shared by the three procedures below, each adding its own step for WM_USER alone, so the
// contents give the order of the calls. It outlives a test, which is why SetUp empties it.
std::vector<std::string> trace;
// What outerProc calls next. In the chain test this is the token of innerProc, because the outer
// procedure is installed second.
LONG savedOuter = 0;
LONG savedInner = 0;

LRESULT CALLBACK innerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        trace.push_back("inner");
    // The token is widened without its sign here, while outerProc widens it with the sign; both
    // forms have to reach the same procedure. The 10 added on the way back shows in the result
    // that this link ran.
    return CallWindowProcW(
               reinterpret_cast<WNDPROC>(static_cast<ULONG_PTR>(static_cast<DWORD>(savedInner))),
               hwnd, message, wParam, lParam) +
           (message == WM_USER ? 10 : 0);
}

LRESULT CALLBACK outerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        trace.push_back("outer");
        DWORD tid = GetCurrentThreadId();
        // Tells whether the procedure runs on the thread that created the window or on the thread
        // that called SendMessageW.
        trace.push_back(tid == GetWindowThreadProcessId(hwnd, nullptr) ? "as owner" : "as caller");
    }
    // Sign-extended, as a cast of a LONG gives it.
    return CallWindowProcW(reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(savedOuter)), hwnd,
                           message, wParam, lParam) +
           (message == WM_USER ? 100 : 0);
}

LRESULT CALLBACK baseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        trace.push_back("base");
        // The innermost result. Each subclass adds its own amount, so the sum names the links that
        // ran: 1 alone, 11 with the inner one, 111 with both.
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class SubclassTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        trace.clear();
        ASSERT_TRUE(registerClass(u"Base", baseProc));
        // The window of another process, subclassed from the app's thread below.
        target = create(otherThread(), "target", 0, {0, 0, 10, 10}, nullptr, 0, u"Base");
        ASSERT_NE(target, nullptr);
    }
    HWND target = nullptr;
};

TEST_F(SubclassTest, TokensRoundTrip)
{
    // A token stands for a procedure in the 32 bits of a LONG. Asking twice gives the same one,
    // and a token passed in as if it were a procedure comes back unchanged.
    LONG token = WndProcToLong(innerProc);
    EXPECT_NE(token, 0);
    EXPECT_EQ(WndProcToLong(innerProc), token);
    EXPECT_EQ(
        WndProcToLong(reinterpret_cast<WNDPROC>(static_cast<ULONG_PTR>(static_cast<DWORD>(token)))),
        token);
    EXPECT_NE(WndProcToLong(outerProc), token);
    LONG original = GetWindowLongW(target, GWL_WNDPROC);
    EXPECT_EQ(original, WndProcToLong(baseProc));
    EXPECT_EQ(SetWindowLongW(target, GWL_WNDPROC, token), original);
    EXPECT_EQ(GetWindowLongW(target, GWL_WNDPROC), token);
}

TEST_F(SubclassTest, ChainsCallTheNewestFirstAndRestore)
{
    // Makes the app's thread the caller, so both subclassing and sending cross from one process
    // into the other that owns the target.
    ce::Kernel::ThreadScope asApp(appThread());
    // The order matters: each call returns the procedure it replaces, so the inner one saves
    // baseProc's token and the outer one then saves innerProc's.
    savedInner = SetWindowLongW(target, GWL_WNDPROC, WndProcToLong(innerProc));
    savedOuter = static_cast<LONG>(reinterpret_cast<ULONG_PTR>(SubclassWindow(target, outerProc)));
    ASSERT_NE(savedInner, 0);
    ASSERT_NE(savedOuter, 0);
    EXPECT_EQ(SendMessageW(target, WM_USER, 0, 0), 111);
    // Although the app sends the message, the chain runs as the owner of the window.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "as owner", "inner", "base"}));

    // Removing the outer procedure restores the inner chain.
    EXPECT_EQ(SetWindowLongW(target, GWL_WNDPROC, savedOuter), WndProcToLong(outerProc));
    trace.clear();
    EXPECT_EQ(SendMessageW(target, WM_USER, 0, 0), 11);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner", "base"}));
    EXPECT_EQ(SetWindowLongW(target, GWL_WNDPROC, savedInner), WndProcToLong(innerProc));
    trace.clear();
    EXPECT_EQ(SendMessageW(target, WM_USER, 0, 0), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"base"}));
}

TEST_F(SubclassTest, CallWindowProcAcceptsARealProcedure)
{
    // No token is involved here: a plain function pointer is called as it is, giving baseProc's 1.
    EXPECT_EQ(CallWindowProcW(baseProc, target, WM_USER, 0, 0), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"base"}));
}

TEST_F(SubclassTest, FailuresReturnZero)
{
    HWND gone = create(appThread(), "gone", 0, {0, 0, 1, 1});
    DestroyWindow(gone);
    EXPECT_EQ(SetWindowLongW(gone, GWL_WNDPROC, WndProcToLong(innerProc)), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    // The refused value must leave the old procedure in place, which the next line checks.
    EXPECT_EQ(SetWindowLongW(target, GWL_WNDPROC, 0x1234), 0); // not a token
    EXPECT_EQ(GetWindowLongW(target, GWL_WNDPROC), WndProcToLong(baseProc));
    // Makes the next SetWindowLongW fail although its arguments are good; the procedure must again
    // stay as it was.
    device().faults().failNext("SetWindowLongW");
    EXPECT_EQ(SetWindowLongW(target, GWL_WNDPROC, WndProcToLong(innerProc)), 0);
    EXPECT_EQ(GetWindowLongW(target, GWL_WNDPROC), WndProcToLong(baseProc));
}

TEST_F(SubclassTest, PlainLongsAndExtraBytes)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = baseProc;
    // Room for three LONGs, at offsets 0, 4 and 8. A LONG at 8 ends exactly at 12, while one at 9
    // would end at 13 and is refused.
    wc.cbWndExtra = 12;
    wc.lpszClassName = u"Extra";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND w = create(appThread(), "extra", WS_BORDER, {0, 0, 10, 10}, nullptr, 0, u"Extra");
    EXPECT_EQ(SetWindowLongW(w, GWL_USERDATA, 42), 0);
    EXPECT_EQ(GetWindowLongW(w, GWL_USERDATA), 42);
    EXPECT_EQ(SetWindowLongW(w, 8, -7), 0);
    // The return value is the previous value, so the -7 also shows that negative numbers survive
    // storage.
    EXPECT_EQ(SetWindowLongW(w, 8, 5), -7);
    EXPECT_EQ(GetWindowLongW(w, 8), 5);
    EXPECT_EQ(SetWindowLongW(w, 9, 1), 0); // past the extra bytes
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & WS_BORDER, WS_BORDER);
    // Of the two bits set here, the topmost one is not taken over and the tool window one is.
    SetWindowLongW(w, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // The band is SetWindowPos's business.
    EXPECT_EQ(GetWindowLongW(w, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
}

} // namespace
} // namespace tandemo::test
