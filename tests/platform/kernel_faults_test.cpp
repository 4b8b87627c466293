// Fault injection: the "--fault" syntax and how call faults count down.
#include "base/faults.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Gives ce::Faults fault requests, as text through add or directly through failNext and failNth,
// then asks which windows, fonts, resources and calls are to be held back. Asking shouldFail
// counts as making the call, so the order and number of those questions are part of each test.
// Specs pass two separate checks: add judges the syntax and the function name, while
// checkFaultTarget compares window and font names with lists handed to it. The last test watches
// ce::armedCallFaults, a count shared by the Faults objects, and so measures it against values
// read at the start.
TEST(Faults, ParsesEveryKind)
{
    ce::Faults faults;
    faults.add("no-window:HHTaskBar");
    faults.add("no-font:Tahoma");
    faults.add("no-resource:162");
    // ":2" fails the next two calls and lets the third through, whereas "@3" below passes two
    // calls, fails the third alone and passes the fourth.
    faults.add("fail:RegCreateKeyExW:2");
    faults.add("fail:SetTimer@3");
    EXPECT_TRUE(faults.windowSuppressed(u"hhtaskbar"));
    EXPECT_FALSE(faults.windowSuppressed(u"SipWndClass"));
    EXPECT_TRUE(faults.fontSuppressed("tahoma"));
    EXPECT_TRUE(faults.resourceSuppressed(162));
    EXPECT_FALSE(faults.resourceSuppressed(124));
    EXPECT_TRUE(faults.shouldFail("RegCreateKeyExW"));
    EXPECT_TRUE(faults.shouldFail("RegCreateKeyExW"));
    EXPECT_FALSE(faults.shouldFail("RegCreateKeyExW"));
    // SetTimer still has its full countdown here, because the three RegCreateKeyExW calls above
    // did not touch it.
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
    EXPECT_TRUE(faults.shouldFail("SetTimer"));
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
}

TEST(Faults, RejectsMalformedSpecsWithAReason)
{
    // Refused are a missing target, an unknown kind, a resource that is zero or no number, an
    // empty function name, and a count or position that is zero, absent or no number.
    const char* bad[] = {
        "fail",        "fail:",      "no-resource:abc", "no-resource:0", "fail:X:0", "fail:X:many",
        "explode:now", "no-window:", "fail::3",         "fail:@2",       "fail:X@0", "fail:X@"};
    for (const char* argument : bad) {
        ce::Faults faults;
        EXPECT_THROW(faults.add(argument), std::invalid_argument) << argument;
    }
}

// Only entry points of the device that can fail are taken, whatever the letter case of the
// name asked for.
TEST(Faults, AFunctionMustBeAFailableEntryPoint)
{
    ce::Faults faults;
    EXPECT_NO_THROW(faults.add("fail:GetWindowRect@2"));
    EXPECT_NO_THROW(faults.add("fail:StringCchPrintfW:3"));
    // The spelling must match exactly: "getwindowrect" is refused although "GetWindowRect" passes
    // above. A well-formed count or position does not rescue a refused name.
    for (const char* argument : {"fail:getwindowrect", "fail:GetWindowRectW", "fail:GetLastError",
                                 "fail:lstrcmpW:2", "fail:EndPaint@1"}) {
        EXPECT_THROW(faults.add(argument), std::invalid_argument) << argument;
        EXPECT_FALSE(faults.armed(std::string_view(argument).substr(5))) << argument;
    }
    EXPECT_TRUE(ce::canFail("GetWindowRect"));
    // Being an entry point is not enough to be failable: GetTickCount is one, yet canFail turns it
    // down.
    EXPECT_TRUE(ce::isEntryPoint("GetTickCount"));
    EXPECT_FALSE(ce::canFail("GetTickCount"));
    EXPECT_FALSE(ce::isEntryPoint("GetWindowRectW"));
}

TEST(Faults, NearestNamesGoByEditDistanceIgnoringCase)
{
    std::vector<std::string> names = {"HHTaskBar", "SipWndClass", "MS_SIPBUTTON", "menu_worker"};
    // The nearest name comes first: "sipwndclas" is one added letter away from "SipWndClass" once
    // case is ignored. The last argument caps the number of results, so an empty list yields none
    // even when three are asked for.
    EXPECT_EQ(ce::nearestNames("sipwndclas", names, 2),
              (std::vector<std::string>{"SipWndClass", "HHTaskBar"}));
    EXPECT_EQ(ce::nearestNames("ms_sipbutton", names, 1), std::vector<std::string>{"MS_SIPBUTTON"});
    EXPECT_EQ(ce::nearestNames("x", {}, 3), std::vector<std::string>{});
}

TEST(Faults, LeavingOutAWindowOrFontMeansOneTheDeviceHas)
{
    // Window names come first, font names second. There is no list for resources, so
    // "no-resource:162" passes unchecked.
    ce::FaultTargets targets{{"HHTaskBar", "SipWndClass"}, {"Tahoma"}};
    EXPECT_NO_THROW(ce::checkFaultTarget("no-window:sipwndclass", targets));
    EXPECT_NO_THROW(ce::checkFaultTarget("no-font:TAHOMA", targets));
    EXPECT_NO_THROW(ce::checkFaultTarget("no-resource:162", targets));
    EXPECT_NO_THROW(ce::checkFaultTarget("fail:Nothing", targets)) << "not a target";
    // The whole name has to match; the beginning of "SipWndClass" is not enough.
    EXPECT_THROW(ce::checkFaultTarget("no-window:SipWnd", targets), std::invalid_argument);
    EXPECT_THROW(ce::checkFaultTarget("no-font:Arial", targets), std::invalid_argument);
}

TEST(Faults, TheNthCallFailsAlone)
{
    ce::Faults faults;
    // Positions count from 1, so 3 means two calls pass before the failure.
    faults.failNth("SetWindowLongW", 3);
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_TRUE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("GetDC"));
}

// The fault check of an entry point is one load of its armed count while no fault is aimed at
// it, so the count follows every Faults that holds a fault with calls left to fail: copies,
// moves, replacements and faults that have run out.
TEST(Faults, TheArmedCountFollowsEveryFaultWithCallsToFail)
{
    auto armed = [](ce::EntryPointId function) {
        return ce::armedCallFaults[static_cast<size_t>(function)];
    };
    // The counts are global, so the checks below look at the difference from these values instead
    // of expecting zero.
    const int getDC = armed(ce::EntryPointId::GetDC);
    const int setTimer = armed(ce::EntryPointId::SetTimer);
    {
        ce::Faults faults;
        faults.failNext("GetDC", 2);
        // The count goes up by one per armed fault, not per failing call: two failures to come
        // still add 1.
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 1);
        faults.failNth("GetDC", 3);
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 1) << "a new aim replaces the old";
        // The copy is armed in its own right and adds 1; the move below only hands that over, so
        // the total stays at 2.
        ce::Faults copy = faults;
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 2);
        ce::Faults moved = std::move(copy);
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 2);
        // The aim is at the third call, so two calls pass and the third uses the fault up. What
        // remains is the fault held by faults, whose own countdown has not moved.
        for (int call = 0; call < 3; ++call)
            moved.shouldFail("GetDC");
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 1) << "its one failure is spent";
        moved.failNext("SetTimer");
        EXPECT_EQ(armed(ce::EntryPointId::SetTimer), setTimer + 1);
        // Assignment must first give up the SetTimer fault that moved held, then count the GetDC
        // fault it takes over, which still has its failure ahead.
        moved = faults;
        EXPECT_EQ(armed(ce::EntryPointId::SetTimer), setTimer) << "assigned over";
        EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC + 2);
        faults.failNext("NoSuchFunction");
    }
    // Both objects are destroyed by now, and each must have taken back what it added.
    EXPECT_EQ(armed(ce::EntryPointId::GetDC), getDC);
    EXPECT_EQ(armed(ce::EntryPointId::SetTimer), setTimer);
    EXPECT_EQ(ce::entryPointNames()[static_cast<size_t>(ce::EntryPointId::SetTimer)], "SetTimer");
}

} // namespace
