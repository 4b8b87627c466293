// The tandemo-emu command line itself: options as documented, repeatable faults before the
// script, and a non-zero status with a message for bad options.
#include "emulator_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

using namespace emutest;

namespace {

// Holds what a finished tandemo-emu run leaves for a test to judge: its exit status and everything
// it printed. Each test makes a working folder, writes a script there if it needs one, and hands a
// command line to runEmulator. Whether the script ran is then read from the dump file it would
// have written.
struct Outcome {
    int status = -1;
    std::string output;
};

// The arguments go to the shell unquoted, so it splits them at spaces and turns a pair of single
// quotes into an empty argument.
Outcome runEmulator(const WorkingFolder& folder, const std::string& arguments)
{
    std::filesystem::path binary = ce::emu::executableFolder() / "tandemo-emu";
    std::filesystem::path output = folder / "output.txt";
    std::string command =
        "'" + binary.string() + "' " + arguments + " > '" + output.string() + "' 2>&1";
    int raw = std::system(command.c_str());
    Outcome outcome;
    // A real exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(output);
    outcome.output.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

TEST(EmulatorCli, HelpListsTheOptions)
{
    WorkingFolder folder;
    Outcome help = runEmulator(folder, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--profile", "--state", "--screenshot", "--dump", "--headless",
                               "--fault", "--trace", "SCRIPT"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST(EmulatorCli, RepeatedFaultsAndTheScriptAreAllTaken)
{
    // The script stands between the options, so this also shows that an option after it still
    // counts.
    WorkingFolder folder;
    folder.write("run.script", "dump end.json\n");
    Outcome outcome = runEmulator(
        folder, "--headless --fault no-window:SipWndClass --fault no-window:MS_SIPBUTTON "
                "run.script --profile vga");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    nlohmann::json dump = readJson(folder / "end.json");
    EXPECT_EQ(dump["profile"], "vga");
    EXPECT_EQ(findWindow(dump["windows"], "SipWndClass"), nullptr);
    EXPECT_EQ(findWindow(dump["windows"], "MS_SIPBUTTON"), nullptr);
    // The counterpart to the two checks above: the dump does list the shell's windows, so the
    // missing ones are missing because of their faults.
    EXPECT_NE(findWindow(dump["windows"], "HHTaskBar"), nullptr);
}

TEST(EmulatorCli, BadCommandLinesFail)
{
    WorkingFolder folder;
    // In order: an unknown option, a second script, two options without their value, and a trace
    // that is unknown, has nothing after its colon, or is empty.
    for (const char* arguments : {"--bogus", "one.script two.script", "--profile", "--fault",
                                  "--trace bogus", "--trace messages: --headless", "--trace ''"}) {
        SCOPED_TRACE(arguments);
        Outcome outcome = runEmulator(folder, arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_FALSE(outcome.output.empty());
    }
}

TEST(EmulatorCli, AnEmptyFileOrFolderNameIsRefused)
{
    WorkingFolder folder;
    folder.write("run.script", "dump end.json\n");
    for (const char* option : {"--dump", "--state", "--screenshot"}) {
        SCOPED_TRACE(option);
        Outcome outcome = runEmulator(folder, std::string(option) + " '' run.script");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.output.find(std::string(option) + ": an empty name names no file"),
                  std::string::npos)
            << outcome.output;
        // The script's only command writes this file, so its absence shows that the refusal came
        // first.
        EXPECT_FALSE(std::filesystem::exists(folder / "end.json")) << "the run did not start";
    }
    // Here the empty argument stands in the script's place, so no option name is expected before
    // the message.
    Outcome outcome = runEmulator(folder, "--headless ''");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("an empty name names no file"), std::string::npos)
        << outcome.output;
}

// A fault naming what the device does not have is a bad command line: the run does not start,
// and the message names the nearest names it has.
TEST(EmulatorCli, FaultsOnWhatTheDeviceHasNotAreRefusedWithTheNearestNames)
{
    struct Case {
        const char* arguments;
        const char* message;
    };
    // A valid fault before a bad one does not hide it, as with SetTimer@2 and KillTimr. A function
    // that exists but cannot fail gets no list of nearest names. Fonts are checked against the
    // chosen profile: Tahoma is offered as a near name on the default one but is itself unknown on
    // qvga-notahoma.
    const Case cases[] = {
        {"--fault fail:GetWndowRect",
         "tandemo-emu: --fault: fault 'fail:GetWndowRect': no platform function 'GetWndowRect' "
         "(nearest: GetWindowRect, GetWindowDC, GetWindowTextW)\n"},
        {"--fault fail:SetTimer@2 --fault fail:KillTimr",
         "tandemo-emu: --fault: fault 'fail:KillTimr': no platform function 'KillTimr' "
         "(nearest: KillTimer, FillRect, SetTimer)\n"},
        {"--fault fail:GetTickCount", "tandemo-emu: --fault: fault 'fail:GetTickCount': "
                                      "GetTickCount cannot fail\n"},
        {"--fault no-window:Nope",
         "tandemo-emu: --fault: fault 'no-window:Nope': the shell creates no window of class "
         "'Nope' (nearest: menu_worker, HHTaskBar, SipWndClass)\n"},
        {"--fault no-font:Tahomaa --fault no-window:hhtaskbar",
         "tandemo-emu: --fault: fault 'no-font:Tahomaa': the device has no font family "
         "'Tahomaa' (nearest: Tahoma, DejaVu Sans)\n"},
        {"--profile qvga-notahoma --fault no-font:Tahoma",
         "tandemo-emu: --fault: fault 'no-font:Tahoma': the device has no font family 'Tahoma' "
         "(nearest: DejaVu Sans)\n"},
        {"--fault fail:SetTimer:x", "tandemo-emu: --fault: bad count in fault 'fail:SetTimer:x'\n"},
    };
    WorkingFolder folder;
    folder.write("run.script", "dump end.json\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome outcome = runEmulator(folder, std::string(c.arguments) + " run.script");
        EXPECT_EQ(outcome.status, 2);
        // Compares the whole output, so any further line, even a second complaint, fails the case.
        EXPECT_EQ(outcome.output, c.message);
        EXPECT_FALSE(std::filesystem::exists(folder / "end.json"));
    }
}

TEST(EmulatorCli, TheMessageTraceGoesToStandardOutput)
{
    WorkingFolder folder;
    folder.write("run.script", "launch notes.exe\n");
    // The class is given in lower case while the trace prints Notes.MainWnd, so the filter must
    // ignore case.
    Outcome outcome = runEmulator(folder, "--trace messages:notes.mainwnd run.script");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(" Notes.MainWnd WM_CREATE 0x00000000 "), std::string::npos)
        << outcome.output.substr(0, 400);
    // The task bar is one of the shell's own windows, so its name would turn up here if the filter
    // let other classes through.
    EXPECT_EQ(outcome.output.find("HHTaskBar"), std::string::npos) << "other classes are left out";
}

} // namespace
