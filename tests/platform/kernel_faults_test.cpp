// Fault injection: the "--fault" syntax and how call faults count down.
#include "base/faults.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Faults, ParsesEveryKind)
{
    ce::Faults faults;
    faults.add("no-window:HHTaskBar");
    faults.add("no-font:Tahoma");
    faults.add("no-resource:162");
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
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
    EXPECT_TRUE(faults.shouldFail("SetTimer"));
    EXPECT_FALSE(faults.shouldFail("SetTimer"));
}

TEST(Faults, RejectsMalformedSpecsWithAReason)
{
    const char* bad[] = {
        "fail",        "fail:",      "no-resource:abc", "no-resource:0", "fail:X:0", "fail:X:many",
        "explode:now", "no-window:", "fail::3",         "fail:@2",       "fail:X@0", "fail:X@"};
    for (const char* argument : bad) {
        ce::Faults faults;
        EXPECT_THROW(faults.add(argument), std::invalid_argument) << argument;
    }
}

TEST(Faults, TheNthCallFailsAlone)
{
    ce::Faults faults;
    faults.failNth("SetWindowLongW", 3);
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_TRUE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("SetWindowLongW"));
    EXPECT_FALSE(faults.shouldFail("GetDC"));
}

} // namespace
