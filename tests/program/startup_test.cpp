// The program as it runs on the device: the start with its splash, one instance only, the
// silent end of a start that lacks a mandatory piece, and the close.
#include "app/messages.h"
#include "program/program_host.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tandemo::test::MessageRecorder;
using tandemo::test::ProgramHost;
using tandemo::test::Utf8;
using tandemo::test::WindowMessage;

using tandemo::test::SETTINGS_KEY;

// Looks for a top-level window whose class and title are both "Tandemo". A NULL result is how the
// tests below tell that the program has no main window, so call it inside host.run like the other
// window calls here.
HWND MainWindowOfProgram()
{
    return FindWindowW(L"Tandemo", L"Tandemo");
}

// Counts by enumerating from index 0 until RegEnumValueW fails, so the result is also the index of
// the first missing value. A key that does not exist gives 0.
int CountSettingsValues(ProgramHost& host)
{
    int count = 0;
    host.run([&] {
        HKEY key = NULL;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key) != ERROR_SUCCESS)
            return;
        WCHAR name[64];
        DWORD length = 64;
        while (RegEnumValueW(key, count, name, &length, NULL, NULL, NULL, NULL) == ERROR_SUCCESS) {
            count++;
            // RegEnumValueW replaces length with the length of the name it returned. Without the
            // reset, a longer name after a short one would fail with ERROR_MORE_DATA and end the
            // count early.
            length = 64;
        }
        RegCloseKey(key);
    });
    return count;
}

// Stores "Text Shadow" as four binary bytes holding 5. A load takes it as it is (the type is
// not compared), so the start does not rewrite the record; only a save at the end of the
// process writes it back, as a REG_DWORD.
void StoreTextShadowAsBinary(ProgramHost& host)
{
    host.run([&] {
        HKEY key = NULL;
        // Opens the key if it is already there and leaves its other values alone, so this can run
        // on top of a complete record.
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, NULL, 0, 0, NULL, &key, NULL),
            ERROR_SUCCESS);
        const DWORD five = 5;
        ASSERT_EQ(RegSetValueExW(key, L"Text Shadow", 0, REG_BINARY, (const BYTE*)&five, 4),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    });
}

// A complete record, as a run writes it, with "Text Shadow" stored as binary bytes. Its
// revision is 2, so that the float button does not save the record when it is created.
void StoreRecordWithBinaryTextShadow(ProgramHost& host)
{
    host.run([] {
        Settings record;
        record.setRevision(2);
    });
    // Must come after the block above: the record has gone out of scope by then, so nothing it
    // writes can replace the binary value.
    StoreTextShadowAsBinary(host);
}

// "Text Shadow" when it is stored as a REG_DWORD of 4 bytes, as a save writes it; nothing
// while it is still stored as binary bytes (or missing).
std::optional<DWORD> TextShadowAsDword(ProgramHost& host)
{
    std::optional<DWORD> stored;
    host.run([&] {
        HKEY key = NULL;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key) != ERROR_SUCCESS)
            return;
        DWORD value = 0;
        DWORD size = sizeof(value);
        DWORD type = 0;
        // The query succeeds for the binary form too and returns the same four bytes, so only the
        // type tells whether a save has taken place since StoreTextShadowAsBinary.
        if (RegQueryValueExW(key, L"Text Shadow", NULL, &type, (LPBYTE)&value, &size) ==
                ERROR_SUCCESS &&
            type == REG_DWORD && size == 4)
            stored = value;
        RegCloseKey(key);
    });
    return stored;
}

// The SIP window's procedure as a window long.
LONG SipProcedure(ProgramHost& host)
{
    LONG procedure = 0;
    host.run([&] { procedure = GetWindowLongW(host.device().shell().sipWindow(), GWL_WNDPROC); });
    return procedure;
}

TEST(Startup, ShowsTheSplashThenTheFloatButtonAndGivesTheForegroundBack)
{
    ProgramHost host("qvga");
    ce::Process* notes = host.device().kernel().launch(u"notes.exe", u"");
    ASSERT_NE(notes, nullptr);
    host.device().runUntilIdle();
    // Noted before the program starts, as the window that must lose the foreground to the splash
    // and get it back afterwards.
    HWND notesWindow = NULL;
    host.run([&] { notesWindow = GetForegroundWindow(); });

    ce::Process* program = host.launchProgram(u"");
    ASSERT_NE(program, nullptr);
    host.device().runUntilIdle();
    ASSERT_TRUE(program->running());
    host.run([&] {
        HWND main = MainWindowOfProgram();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(IsWindowVisible(main));
        HWND floatButton = FindWindowW(L"TDFloat", NULL);
        ASSERT_NE(floatButton, nullptr);
        EXPECT_FALSE(IsWindowVisible(floatButton));
        EXPECT_NE(GetForegroundWindow(), notesWindow) << "the splash is in front";
    });
    // Running until idle leaves the splash up, as the checks above show; the clock has to move on
    // before the float button appears.
    host.device().advance(3000);
    host.run([&] {
        EXPECT_TRUE(IsWindowVisible(FindWindowW(L"TDFloat", NULL)));
        EXPECT_EQ(GetForegroundWindow(), notesWindow);
    });
    EXPECT_TRUE(program->running());
}

TEST(Startup, ASecondInstanceHandsOverToTheFirstAndEnds)
{
    struct Case {
        const char16_t* commandLine;
        bool runAtTimeSent;
    };
    // Only the exact text counts as the run-at-time start. A difference in letter case or a
    // trailing space makes it a plain start, which raises the running instance instead.
    const Case cases[] = {
        {u"AppRunAtTime", true},
        {u"", false},
        {u"apprunattime", false},
        {u"AppRunAtTime ", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Utf8((const WCHAR*)test.commandLine));
        // Declared before the host, so it is destroyed after it and outlives the window whose
        // procedure it stands in for.
        MessageRecorder recorder;
        ProgramHost host("qvga");
        ce::Process* first = host.launchProgram(u"");
        ASSERT_NE(first, nullptr);
        // Lets the first instance get past its splash, so that the foreground window noted below
        // is the settled one.
        host.device().advance(3000);
        HWND main = NULL;
        LONG ownProcedure = 0;
        HWND foreground = NULL;
        host.run([&] {
            main = MainWindowOfProgram();
            ASSERT_NE(main, nullptr);
            // Watch what reaches the first instance's MainWindow.
            ownProcedure =
                SetWindowLongW(main, GWL_WNDPROC, WndProcToLong(MessageRecorder::recordingProc));
            foreground = GetForegroundWindow();
            recorder.watch({UM_RUNATTIME});
        });
        ce::Process* second = host.launchProgram(test.commandLine);
        ASSERT_NE(second, nullptr);
        host.device().runUntilIdle();
        EXPECT_FALSE(second->running());
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(first->running());
        host.run([&] {
            // Left empty for a plain start, which then requires that no UM_RUNATTIME arrived at
            // all; otherwise exactly one, with both parameters 0.
            std::vector<WindowMessage> expected;
            if (test.runAtTimeSent)
                expected.push_back({main, UM_RUNATTIME, 0, 0});
            EXPECT_EQ(recorder.take(), expected);
            if (test.runAtTimeSent)
                EXPECT_EQ(GetForegroundWindow(), foreground) << "not raised";
            else
                EXPECT_EQ(GetForegroundWindow(), main) << "the running instance is raised";
            EXPECT_EQ(MainWindowOfProgram(), main) << "no second MainWindow";
            SetWindowLongW(main, GWL_WNDPROC, ownProcedure);
        });
    }
}

TEST(Startup, ARefusedSecondInstanceStillSavesItsSettings)
{
    ProgramHost host("qvga");
    ce::Process* first = host.launchProgram(u"");
    ASSERT_NE(first, nullptr);
    host.device().advance(3000);
    // Stored only after the first instance has loaded its settings. The first therefore still
    // holds 1 in memory, while the second loads 5 and writes 5 back as a REG_DWORD when it ends.
    StoreTextShadowAsBinary(host);
    ce::Process* second = host.launchProgram(u"");
    ASSERT_NE(second, nullptr);
    host.device().runUntilIdle();
    EXPECT_FALSE(second->running());
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(first->running());
    EXPECT_EQ(TextShadowAsDword(host), std::optional<DWORD>(5))
        << "the second instance saved the record it loaded at its end";
    EXPECT_EQ(CountSettingsValues(host), 16);
    // The running instance kept its own record in memory and saves it over at its end.
    host.run([&] { PostMessageW(MainWindowOfProgram(), WM_CLOSE, 0, 0); });
    host.device().runUntilIdle();
    EXPECT_FALSE(first->running());
    EXPECT_EQ(TextShadowAsDword(host), std::optional<DWORD>(1));
}

TEST(Startup, EndsSilentlyWithoutAMandatoryPiece)
{
    const char* faults[] = {"no-window:HHTaskBar", "no-window:SipWndClass",
                            "no-window:DesktopExplorerWindow", "no-resource:162",
                            "no-resource:119"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        // The faults are handed to the host's constructor, so the piece is already missing when
        // the program starts.
        ce::Faults deviceFaults;
        deviceFaults.add(fault);
        ProgramHost host("qvga", true, std::move(deviceFaults));
        // The binary value makes the save visible: it reads as nothing until the ending program
        // rewrites it as a REG_DWORD of 5.
        StoreRecordWithBinaryTextShadow(host);
        // Without the SIP window there is no procedure to read, so 0 stands for "nothing to
        // compare" and skips the last check of the loop.
        LONG sipProcedure = std::string(fault) == "no-window:SipWndClass" ? 0 : SipProcedure(host);
        ce::Process* program = host.launchProgram(u"");
        ASSERT_NE(program, nullptr);
        host.device().advance(3000);
        EXPECT_FALSE(program->running());
        EXPECT_EQ(program->exitCode(), 0);
        host.run([&] {
            EXPECT_EQ(MainWindowOfProgram(), nullptr);
            HWND floatButton = FindWindowW(L"TDFloat", NULL);
            // Either outcome is accepted: the start may end before the float button is created, or
            // after it but before it is shown.
            EXPECT_TRUE(floatButton == NULL || !IsWindowVisible(floatButton));
        });
        EXPECT_EQ(TextShadowAsDword(host), std::optional<DWORD>(5))
            << "the settings are saved all the same";
        // Whatever point the start reached, the SIP window must have the procedure it had before
        // the launch.
        if (sipProcedure != 0) {
            EXPECT_EQ(SipProcedure(host), sipProcedure);
        }
    }
}

TEST(Startup, CloseTearsDownAndRestoresTheSip)
{
    ProgramHost host("qvga");
    StoreRecordWithBinaryTextShadow(host);
    LONG sipProcedure = SipProcedure(host);
    ce::Process* program = host.launchProgram(u"");
    ASSERT_NE(program, nullptr);
    host.device().advance(3000);
    EXPECT_NE(SipProcedure(host), sipProcedure) << "watched while running";
    EXPECT_EQ(TextShadowAsDword(host), std::nullopt) << "not saved while running";
    // Brought up before the close, so that finding it hidden afterwards shows that the close took
    // it down.
    host.device().shell().showSip(true);
    // Posting only queues the message; the program handles it, and ends, during the run until idle
    // that follows.
    host.run([&] { PostMessageW(MainWindowOfProgram(), WM_CLOSE, 0, 0); });
    host.device().runUntilIdle();
    EXPECT_FALSE(program->running());
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_FALSE(host.device().shell().sipVisible());
    EXPECT_EQ(SipProcedure(host), sipProcedure);
    EXPECT_EQ(TextShadowAsDword(host), std::optional<DWORD>(5))
        << "the settings are saved at the end";
    host.run([&] { EXPECT_EQ(MainWindowOfProgram(), nullptr); });
}

} // namespace
