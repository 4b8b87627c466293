// How long a window class lives: the classes a process registered end with it, and class
// atoms keep coming however many classes come and go.
#include "kernel/process.h"
#include "user_test_fixture.h"

#include <optional>

namespace {

using tandemo::test::UserTest;

// Registers window classes for two processes, ends one of them and asks GetClassInfoW which names
// are left, then registers and frees classes until the atom range has been used up more than once
// over. No window is created from these classes, so a procedure with default handling is enough.
// The end of the process is a test parameter: an exit with a code or a kill must leave the same
// result.
LRESULT CALLBACK plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

ATOM registerFor(HINSTANCE instance, const WCHAR* name, UINT style = 0)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = plainProc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClassW(&wc);
}

// Looks the name up as the given instance sees it. A class registered with CS_GLOBALCLASS can also
// be found through another instance, which is how the tests probe "Shared".
bool registered(HINSTANCE instance, const WCHAR* name)
{
    WNDCLASSW found{};
    return GetClassInfoW(instance, name, &found) != 0;
}

struct ProcessEnd {
    const char* name;
    std::optional<int> exitCode; // none: killed
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const ProcessEnd& end, std::ostream* out)
{
    *out << end.name;
}

class ClassesOfAnEndedProcess : public UserTest,
                                public ::testing::WithParamInterface<ProcessEnd> {};

TEST_P(ClassesOfAnEndedProcess, GoWithItWhileOtherClassesStay)
{
    ce::Process* ending = device().kernel().launch(u"test.exe", u"");
    ASSERT_NE(ending, nullptr);
    // Copied while the process is still running, so the checks after its end need not touch the
    // process object.
    HINSTANCE gone = ending->instance();
    HINSTANCE staying = otherThread().process().instance();
    ASSERT_NE(registerFor(gone, u"Private"), 0);
    ASSERT_NE(registerFor(gone, u"Shared", CS_GLOBALCLASS), 0);
    // The same private name registers in both processes, since private classes are kept per
    // instance.
    ASSERT_NE(registerFor(staying, u"Private"), 0);

    // Tests whether a code is present, not its value: the exit code 0 still takes the endProcess
    // branch.
    if (GetParam().exitCode)
        device().kernel().endProcess(*ending, *GetParam().exitCode);
    else
        device().kernel().kill(*ending);

    EXPECT_FALSE(registered(gone, u"Private"));
    EXPECT_FALSE(registered(staying, u"Shared"));
    EXPECT_TRUE(registered(staying, u"Private"));
    EXPECT_TRUE(registered(staying, tandemo::test::kRecordingClass));
    // The global name is free again.
    EXPECT_NE(registerFor(staying, u"Shared", CS_GLOBALCLASS), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, ClassesOfAnEndedProcess,
                         ::testing::Values(ProcessEnd{"Exit", 0}, ProcessEnd{"Kill", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range holds 0x4000 = 16384 atoms and the loop registers 16400 times, so it succeeds only if
// freed atoms are handed out again. "Kept" stays registered throughout, so reuse must also step
// around its atom.
TEST_F(UserTest, ClassAtomsAreTakenAgainOnceFreedSoRegisteringNeverRunsOut)
{
    HINSTANCE instance = appThread().process().instance();
    ATOM kept = registerFor(instance, u"Kept");
    ASSERT_NE(kept, 0);
    // More registrations than there are class atoms (0xC000 to 0xFFFF).
    for (int i = 0; i < 0x4000 + 16; ++i) {
        ATOM atom = registerFor(instance, u"Passing");
        ASSERT_GE(atom, 0xC000) << "registration " << i;
        ASSERT_NE(atom, kept) << "registration " << i;
        // Frees the atom and the name; without this the next registration of "Passing" would fail
        // as a duplicate.
        ASSERT_TRUE(UnregisterClassW(u"Passing", instance)) << "registration " << i;
    }
    EXPECT_TRUE(registered(instance, u"Kept"));
}

} // namespace
