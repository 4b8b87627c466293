// The emulator's run as a whole: bad input ends it with a clear message and a non-zero
// status; the state folder, the default run and the outputs.
#include "emulator_test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace emutest;

namespace {

// Each case spoils one option of an otherwise plain headless run and expects a non-zero status
// with a matching message. All cases share one working folder, so relative names such as
// bad.script and missing/dir/shot.png resolve inside it.
TEST(EmulatorSession, BadInputStopsWithAClearMessage)
{
    WorkingFolder folder;
    // The first line is valid and only the second is wrong, so the expected "bad.script:2:" proves
    // that lines are counted from 1 and that the right one is named.
    folder.write("bad.script", "wait 10\nwait later\n");
    // A regular file serves two cases: as the state folder itself, and as the parent of one, where
    // no folder can be created.
    folder.write("plain-file", "x");

    struct Case {
        const char* label;
        ce::emu::SessionOptions options;
        // Looked for anywhere in the error output, so a case may give just the fixed part of a
        // message and leave out a list or path that follows.
        const char* message;
    };
    // Builds the options of one case: headless, plus the single change. The parameter is auto
    // because every lambda passed in has a type of its own.
    auto with = [](auto change) {
        ce::emu::SessionOptions options;
        options.headless = true;
        change(options);
        return options;
    };
    // A fault's call number follows @ and starts at 1, so fail:GetDC@0 is refused, while the count
    // follows a second colon and must be a number.
    const Case cases[] = {
        {"unknown profile", with([](auto& o) { o.profile = "palm"; }),
         "tandemo-emu: unknown profile 'palm' (profiles: qvga, qvga-ce30, "},
        {"bad fault", with([](auto& o) { o.faults = {"break:everything"}; }),
         "tandemo-emu: --fault: unknown fault kind 'break'"},
        {"bad fault count", with([](auto& o) { o.faults = {"fail:GetDC:zero"}; }),
         "tandemo-emu: --fault: bad count"},
        {"bad fault call number", with([](auto& o) { o.faults = {"fail:GetDC@0"}; }),
         "tandemo-emu: --fault: bad call number"},
        {"bad resource id", with([](auto& o) { o.faults = {"no-resource:abc"}; }),
         "tandemo-emu: --fault: bad resource id"},
        {"missing script", with([](auto& o) { o.script = "no-such.script"; }),
         "tandemo-emu: no script file 'no-such.script'"},
        {"bad script line", with([&](auto& o) { o.script = "bad.script"; }),
         "bad.script:2: 'later' is not a number (MS)"},
        {"screenshot folder missing", with([](auto& o) { o.screenshot = "missing/dir/shot.png"; }),
         "tandemo-emu: cannot write 'missing/dir/shot.png': no folder 'missing/dir'"},
        {"dump into a folder", with([&](auto& o) { o.dump = folder.path(); }),
         "tandemo-emu: cannot write"},
        {"state is a file", with([&](auto& o) { o.stateDir = folder / "plain-file"; }),
         "is not a folder"},
        {"state cannot be made",
         with([&](auto& o) { o.stateDir = folder / "plain-file" / "state"; }),
         "tandemo-emu: cannot create the state folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RunResult result = run(c.options);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
}

// A script that fails half-way ends the run with status 1, and the dump asked for at the end is
// not written.
TEST(EmulatorSession, ScriptFailureNamesTheLineAndWritesNoOutputs)
{
    WorkingFolder folder;
    folder.write("run.script", "# start\nlaunch notes.exe\nclose Nothing\n");
    ce::emu::SessionOptions options = scriptOptions("run.script");
    options.dump = folder / "end.json";
    RunResult result = run(options);
    EXPECT_EQ(result.status, 1);
    // Compares the whole output, so a second message or a missing newline fails the test as well.
    EXPECT_EQ(result.errors, "run.script:3: no window 'Nothing'\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "end.json"));
}

// Each script is a single line that parses but cannot be carried out, so every message starts with
// "run.script:1:".
TEST(EmulatorSession, RunTimeErrorsOfEveryKindNameTheirLine)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // SipWndClass is a window the shell does have, as the scenario tests find it in their dumps,
    // so its tap covers a window that is not visible rather than one that does not exist. In the
    // last case the literal is split after \x01 because b is a hex digit: unsplit, \x01b would be
    // the one character 0x1B. The message must show the control character in escaped form.
    const Case cases[] = {
        {"launch solitaire.exe", "run.script:1: unknown image 'solitaire.exe'"},
        {"tap @NoSuchWindow", "run.script:1: no visible window 'NoSuchWindow'"},
        {"tap @SipWndClass", "run.script:1: no visible window 'SipWndClass'"},
        {"switch Nobody", "run.script:1: no window 'Nobody'"},
        {"kill notes.exe", "run.script:1: no running process 'notes.exe'"},
        {"menu Exit", "run.script:1: no popup menu is open"},
        {"sip im Graffiti",
         "run.script:1: no input method 'Graffiti' ('Keyboard', 'Large Keyboard')"},
        {"reg set HKEY_NOWHERE\\X V dword 1", "run.script:1: cannot create key 'HKEY_NOWHERE\\X'"},
        {"reg delete HKLM\\SOFTWARE\\Missing", "run.script:1: no key 'HKLM\\SOFTWARE\\Missing'"},
        {"reg delete HKLM\\SOFTWARE Missing", "run.script:1: no value 'Missing'"},
        {"screenshot no/such/folder/x.png",
         "run.script:1: cannot write 'no/such/folder/x.png': no folder 'no/such/folder'"},
        {"close \"No\x01"
         "body\"",
         "run.script:1: no window 'No\\x01body'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new folder for each case, so no file of one run is there for the next.
        WorkingFolder folder;
        folder.write("run.script", std::string(c.line) + "\n");
        RunResult result = run(scriptOptions("run.script"));
        EXPECT_EQ(result.status, 1);
        // With a start position of 0, rfind can match only at index 0, so this is a test for a
        // prefix; whatever follows the expected text is left open.
        EXPECT_EQ(result.errors.rfind(c.error, 0), 0u) << result.errors;
    }
}

TEST(EmulatorSession, StateFolderIsMadeAndKeepsTheRegistry)
{
    WorkingFolder folder;
    // Neither device nor state exists yet, so the run has to create the parent folder as well.
    std::filesystem::path state = folder / "device" / "state";
    folder.write("run.script", "reg set HKLM\\SOFTWARE\\Norvaldt\\Tandemo Caption sz Split\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
    options.stateDir = state;
    RunResult first = run(options);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_TRUE(std::filesystem::exists(state / "registry.reg"));

    // A second run with the same state sees the value.
    folder.write("check.script", "dump check.json\n");
    // This script only dumps and sets nothing, so the value can reach check.json only through the
    // state folder. The dump spells out HKEY_LOCAL_MACHINE where the script wrote HKLM.
    ce::emu::SessionOptions again = scriptOptions(folder / "check.script");
    again.stateDir = state;
    RunResult second = run(again);
    ASSERT_EQ(second.status, 0) << second.errors;
    nlohmann::json dump = readJson(folder / "check.json");
    EXPECT_EQ(
        dump["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"]["Caption"]["data"],
        "Split");
}

TEST(EmulatorSession, ARegistryThatCannotBeSavedFailsTheRun)
{
    WorkingFolder folder;
    std::filesystem::path state = folder / "state";
    // A folder stands where the registry file belongs, so it cannot be opened for writing. Unlike
    // removed write permission, this also holds when the tests run as root.
    std::filesystem::create_directories(state / "registry.reg");
    folder.write("run.script", "reg set HKLM\\SOFTWARE\\Norvaldt\\Tandemo Caption sz Split\n"
                               "dump end.json\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
    options.stateDir = state;
    RunResult result = run(options);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("tandemo-emu: the registry could not be saved in"),
              std::string::npos)
        << result.errors;
    // What the script asked for was still carried out and written.
    EXPECT_TRUE(std::filesystem::exists(folder / "end.json"));
}

// The counterpart of the state folder test: two runs in the same working folder but without
// stateDir, where the key set by the first must be absent from the second's dump.
TEST(EmulatorSession, WithoutAStateFolderEveryRunStartsFresh)
{
    WorkingFolder folder;
    folder.write("set.script", "reg set HKLM\\SOFTWARE\\Fresh V dword 7\n");
    ASSERT_EQ(run(scriptOptions(folder / "set.script")).status, 0);
    folder.write("check.script", "dump check.json\n");
    ASSERT_EQ(run(scriptOptions(folder / "check.script")).status, 0);
    EXPECT_FALSE(readJson(folder / "check.json")["registry"].contains(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fresh"));
}

// With no script set, the session follows its built-in run, whose length the dump's time must
// match exactly.
TEST(EmulatorSession, DefaultRunStartsTandemoAndEndsAfterTheSplash)
{
    WorkingFolder folder;
    ce::emu::SessionOptions options;
    options.headless = true;
    options.dump = folder / "end.json";
    options.screenshot = folder / "end.png";
    RunResult result = run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    nlohmann::json dump = readJson(folder / "end.json");
    EXPECT_EQ(dump["time"], ce::emu::kDefaultRunMs);
    // A set holds each image name once, so the comparison checks which images are running, not how
    // many processes each has.
    std::set<std::string> running;
    for (const auto& process : dump["processes"]) {
        if (process["running"] == true)
            running.insert(process["image"].get<std::string>());
    }
    EXPECT_EQ(running, (std::set<std::string>{"shell32.exe", "tool.exe", "calendar.exe",
                                              "inbox.exe", "notes.exe", "tandemo.exe"}));
    // Tandemo is past its splash and shows the eye, with Notes in front.
    EXPECT_NE(findWindow(dump["windows"], "TDFloat"), nullptr);
    // The pointer leads into dump, which must outlive it, and is null when no window has the
    // class; hence the ASSERT before it is dereferenced.
    const nlohmann::json* notes = findWindow(dump["windows"], "Notes.MainWnd");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(dump["foreground"], (*notes)["hwnd"]);
    std::optional<Picture> picture = readPng(folder / "end.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 240);
    EXPECT_EQ(picture->height, 320);
}

TEST(EmulatorSession, MissingProgramModuleIsAClearError)
{
    WorkingFolder folder;
    ce::emu::SessionOptions options;
    options.headless = true;
    // The new folder is empty, so neither tandemo.so nor tandemo.res can be found in it.
    options.binDir = folder.path();
    RunResult result = run(options);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("cannot start tandemo.exe: no tandemo.so and tandemo.res in"),
              std::string::npos)
        << result.errors;

    // A script that launches the program is told the same.
    folder.write("run.script", "launch notes.exe\nlaunch Tandemo.exe\n");
    options.script = "run.script";
    result = run(options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "run.script:2: cannot start Tandemo.exe: no tandemo.so and "
                             "tandemo.res in '" +
                                 folder.path().string() + "'\n");
}

} // namespace
