// Text entry points: bounded copies and formatting on UTF-16 text.
#include "strsafe.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns a copy, so a result stays as it was when the buffer is used again. It reads up to the
// terminator, so the buffer must hold one.
std::u16string text(const WCHAR* value)
{
    return std::u16string(reinterpret_cast<const char16_t*>(value));
}

TEST(StringCchPrintfW, FormatsTheConversionsTheProgramUses)
{
    struct Case {
        const char* name;
        std::u16string expected;
        HRESULT result;
        std::u16string actual;
    };
    WCHAR buffer[64];
    // Results are gathered first and compared in one loop, each under its name, so one wrong
    // format does not hide the others.
    std::vector<Case> cases;
    HRESULT hr = StringCchPrintfW(buffer, 64, TEXT("Release [%s]"), TEXT("Notes"));
    cases.push_back({"string", u"Release [Notes]", S_OK, text(buffer)});
    EXPECT_EQ(hr, S_OK);
    hr = StringCchPrintfW(buffer, 64, TEXT("%d|%u|%x|%X|%c|%%"), -42, 42u, 255u, 255u, 'Z');
    cases.push_back({"numbers", u"-42|42|ff|FF|Z|%", S_OK, text(buffer)});
    EXPECT_EQ(hr, S_OK);
    // The same 7 is padded with four spaces on the left, three spaces on the right and two zeros
    // on the left.
    hr = StringCchPrintfW(buffer, 64, TEXT("[%5d][%-4d][%03u]"), 7, 7, 7u);
    cases.push_back({"widths", u"[    7][7   ][007]", S_OK, text(buffer)});
    EXPECT_EQ(hr, S_OK);
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(StringCchPrintfW, CutsAtTheBufferAndSaysSo)
{
    WCHAR buffer[8];
    // The full text has 15 characters. Eight units hold seven of them and the terminator, which
    // leaves exactly "Release".
    HRESULT hr = StringCchPrintfW(buffer, 8, TEXT("Release [%s]"), TEXT("Notes"));
    EXPECT_EQ(hr, STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(text(buffer), u"Release");
    // A size of 0 leaves no room even for a terminator, so it is an invalid parameter and not a
    // short buffer.
    EXPECT_EQ(StringCchPrintfW(buffer, 0, TEXT("x")), STRSAFE_E_INVALID_PARAMETER);
}

TEST(StringCchCopyW, CopiesWhatFitsAndAlwaysTerminates)
{
    WCHAR buffer[6];
    // "Tandem" has six characters and needs seven units, so the last letter is dropped to make
    // room for the terminator.
    EXPECT_EQ(StringCchCopyW(buffer, 6, TEXT("Tandem")), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(text(buffer), u"Tande");
    EXPECT_EQ(StringCchCopyW(buffer, 6, TEXT("Eye")), S_OK);
    EXPECT_EQ(text(buffer), u"Eye");
}

TEST(LstrFunctions, CompareAndCopyLikeTheCoreLibrary)
{
    EXPECT_EQ(lstrcmpW(TEXT("PocketPC"), TEXT("PocketPC")), 0);
    // lstrcmpW tells letter case apart; lstrcmpiW and _wcsicmp do not.
    EXPECT_NE(lstrcmpW(TEXT("PocketPC"), TEXT("pocketpc")), 0);
    EXPECT_EQ(lstrcmpiW(TEXT("PocketPC"), TEXT("pocketpc")), 0);
    EXPECT_EQ(_wcsicmp(TEXT("Inbox.MainWnd"), TEXT("INBOX.MAINWND")), 0);
    EXPECT_LT(_wcsicmp(TEXT("abc"), TEXT("abd")), 0);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    WCHAR buffer[4];
    // The count of 4 includes the terminator, so three letters are copied.
    lstrcpynW(buffer, TEXT("Calendar"), 4);
    EXPECT_EQ(text(buffer), u"Cal");
}

} // namespace
