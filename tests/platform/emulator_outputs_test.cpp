// The emulator's output files (--dump, --screenshot, the script's dump and screenshot): a
// new file renamed over the old one, so a full disk leaves the old file and no partial one;
// errors with the system's reason; folders that cannot be written found before the run;
// links written through. And a headless run stopped by a signal cleans up after itself.
#include "emulator_child.h"
#include "emulator_test_support.h"

#include "output_file.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

using namespace emutest;

namespace {

namespace fs = std::filesystem;

using tandemo::test::readFile;

// Gathers the bare names directly in a folder, without going into subfolders. The directory may be
// read in any order, so the set sorts them. Tests compare the whole set, which makes a temporary
// file left behind show up as an extra name.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One way of asking for an output file: an option, or a script command (line 2).
struct OutputRequest {
    const char* label;
    // Empty for the script commands; argumentsFor then passes nothing but the script.
    std::vector<std::string> options;
    const char* scriptLine;
    const char* file;
    const char* errorPrefix;
};

const OutputRequest kRequests[] = {
    {"--dump", {"--dump", "end.json"}, "", "end.json", "tandemo-emu: "},
    {"--screenshot", {"--screenshot", "end.png"}, "", "end.png", "tandemo-emu: "},
    {"script dump", {}, "dump end.json", "end.json", "run.script:2: "},
    {"script screenshot", {}, "screenshot end.png", "end.png", "run.script:2: "},
};

// The options come first and the script's name last, as on a command line.
std::vector<std::string> argumentsFor(const OutputRequest& request)
{
    std::vector<std::string> arguments = request.options;
    arguments.push_back("run.script");
    return arguments;
}

TEST(EmulatorOutputs, AFullDiskLeavesTheOldFileAndNoOtherAndSaysWhy)
{
    for (const OutputRequest& request : kRequests) {
        SCOPED_TRACE(request.label);
        WorkingFolder folder;
        folder.write("run.script", std::string("wait 10\n") + request.scriptLine + "\n");
        folder.write(request.file, "old");
        // The child's messages go into the same folder, so output.txt belongs to the names
        // expected at the end.
        fs::path output = folder / "output.txt";
        // Every dump and screenshot is larger than a kilobyte.
        EmulatorChild child(argumentsFor(request), output,
                            {.fileSizeLimit = 1024, .temporaryFolder = {}});
        EXPECT_EQ(child.exitStatus(), 1);
        std::string expected =
            request.errorPrefix + std::string("cannot write '") + request.file + "': ";
        std::string errors = child.output();
        // Searching backwards from position 0 can match only at the start, so 0 means the message
        // begins with the expected text. The system's reason is looked for separately below.
        EXPECT_EQ(errors.rfind(expected, 0), 0u) << errors;
        EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
        EXPECT_TRUE(readFile(folder / request.file) == "old") << "the old file was replaced";
        // An exact match: a partly written file under another name would make a fourth entry.
        EXPECT_EQ(namesIn(folder.path()),
                  (std::set<std::string>{"run.script", "output.txt", request.file}));
    }
}

TEST(EmulatorOutputs, AFolderThatCannotBeWrittenStopsTheRunBeforeItStarts)
{
    for (const OutputRequest& request : kRequests) {
        SCOPED_TRACE(request.label);
        WorkingFolder folder;
        fs::create_directory(folder / "locked");
        // Reading and entering the folder stay allowed and only making files in it is refused.
        // This depends on the permission bits applying to the user who runs the test.
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        std::vector<std::string> arguments = request.options;
        // Changes "end.json" to "locked/end.json" and leaves the option's name alone. For script
        // commands there is nothing to change.
        for (std::string& argument : arguments) {
            if (argument == request.file)
                argument = std::string("locked/") + request.file;
        }
        arguments.push_back("run.script");
        std::string line = request.scriptLine;
        // Puts the folder after the command's space: "dump end.json" becomes "dump
        // locked/end.json". An empty line has to be skipped, because find would return npos, npos
        // + 1 wraps to 0, and the line would become a stray "locked/".
        if (!line.empty())
            line.insert(line.find(' ') + 1, "locked/");
        // The first line would write a file if the run started.
        folder.write("run.script", "dump first.json\n" + line + "\n");
        EmulatorChild child(arguments, folder / "output.txt");
        EXPECT_EQ(child.exitStatus(), 1);
        std::string expected = request.errorPrefix + std::string("cannot write 'locked/") +
                               request.file +
                               "': cannot make a file in the folder 'locked' (Permission "
                               "denied)\n";
        // The whole output is compared, so the reason must come once and with nothing before or
        // after it.
        EXPECT_EQ(child.output(), expected);
        EXPECT_FALSE(fs::exists(folder / "first.json"));
        fs::permissions(folder / "locked", fs::perms::owner_all);
    }
}

// The state folder does not exist when the run begins. The script's first line puts a file into My
// Documents and the second dumps next to it, so a check before the run must not refuse this path
// for a folder that is still to be made.
TEST(EmulatorOutputs, AnOutputInTheStateFolderMayGoWhereTheRunMakesAFolder)
{
    WorkingFolder folder;
    folder.write("bar.jpg", "not a picture, only bytes");
    folder.write("run.script", "file put bar.jpg \"\\My Documents\\bar.jpg\"\n"
                               "dump \"state/My Documents/end.json\"\n");
    ce::emu::SessionOptions options = scriptOptions("run.script");
    options.stateDir = "state";
    RunResult result = run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(readJson(folder / "state" / "My Documents" / "end.json").contains("windows"));
}

TEST(EmulatorOutputs, TheOldFileIsReplacedWholeAndKeepsItsPermissions)
{
    WorkingFolder folder;
    // Far longer than the new text, so any remains of the old contents would show in the
    // comparison.
    folder.write("end.json", std::string(100000, 'x'));
    // A file renamed into place brings its own permissions, so the old ones survive only if they
    // are carried over to it.
    fs::permissions(folder / "end.json",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ce::emu::writeOutputFile(folder / "end.json", "{}\n");
    EXPECT_EQ(readFile(folder / "end.json"), "{}\n");
    EXPECT_EQ(fs::status(folder / "end.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"end.json"}));
}

TEST(EmulatorOutputs, ALinkIsWrittenThroughAndStaysALink)
{
    struct Case {
        const char* label;
        bool targetExists;
    };
    for (const Case& c : {Case{"to a file", true}, Case{"to no file yet", false}}) {
        SCOPED_TRACE(c.label);
        WorkingFolder folder;
        fs::create_directory(folder / "kept");
        if (c.targetExists)
            folder.write("kept/real.json", "old");
        // The target is relative to the folder the link is in. In the second case it names a file
        // that does not exist, and the run has to create it there.
        fs::create_symlink("kept/real.json", folder / "end.json");
        ce::emu::SessionOptions options;
        options.headless = true;
        options.script = "run.script";
        folder.write("run.script", "dump end.json\n");
        // The script's dump and this option name the same link, so one run is asked for it twice.
        options.dump = "end.json";
        RunResult result = run(options);
        ASSERT_EQ(result.status, 0) << result.errors;
        // Renaming a new file over end.json itself would have put a plain file in the link's
        // place.
        EXPECT_TRUE(fs::is_symlink(folder / "end.json"));
        EXPECT_TRUE(readJson(folder / "kept" / "real.json").contains("windows"));
        // No temporary file may remain beside the link's target either.
        EXPECT_EQ(namesIn(folder / "kept"), (std::set<std::string>{"real.json"}));
    }
}

TEST(EmulatorOutputs, ADeviceIsWrittenInPlaceWithTheReasonItFails)
{
    for (const OutputRequest& request : kRequests) {
        SCOPED_TRACE(request.label);
        WorkingFolder folder;
        // Writing to /dev/full fails with "No space left on device", which gives a full disk
        // without filling one.
        fs::create_symlink("/dev/full", folder / request.file);
        folder.write("run.script", std::string("wait 10\n") + request.scriptLine + "\n");
        ce::emu::SessionOptions options = scriptOptions("run.script");
        if (!request.options.empty()) {
            if (request.options[0] == "--dump")
                options.dump = request.file;
            else
                options.screenshot = request.file;
        }
        RunResult result = run(options);
        EXPECT_EQ(result.status, 1);
        std::string expected =
            request.errorPrefix + std::string("cannot write '") + request.file + "': ";
        EXPECT_EQ(result.errors.rfind(expected, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find("No space left on device"), std::string::npos)
            << result.errors;
        // The link still leads to the device: nothing was renamed over it, even though the write
        // failed.
        EXPECT_EQ(fs::read_symlink(folder / request.file), "/dev/full");
    }
}

TEST(EmulatorStop, ASignalDuringALongWaitEndsTheRunAndRemovesItsStateFolder)
{
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        WorkingFolder folder;
        // Handed to the child as its temporary folder, so the state folder appears here, where the
        // test can see it come and go.
        fs::create_directory(folder / "tmp");
        // Fifty Stubborns, each resizing itself every second, make one day of device time
        // take the device minutes: far longer than this test waits after the signal.
        std::string script;
        for (int i = 0; i < 50; ++i)
            script += "launch stubborn.exe\n";
        script += "wait 86400000\n";
        folder.write("run.script", script);
        EmulatorChild child({"--dump", "end.json", "run.script"}, folder / "output.txt",
                            {.fileSizeLimit = {}, .temporaryFolder = folder / "tmp"});
        // The state folder is made after the handlers are in place.
        for (int tries = 0; tries < 3000 && fs::is_empty(folder / "tmp"); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop gives up after 3000 tries of 10 ms, about 30 seconds; this tells a child that
        // never got that far from one that is ready for the signal.
        ASSERT_FALSE(fs::is_empty(folder / "tmp")) << child.output();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(::kill(child.pid(), signal), 0);

        // Empty if the child has not ended within 20 seconds.
        std::optional<int> status = child.wait(std::chrono::seconds(20));
        ASSERT_TRUE(status.has_value()) << "still running";
        // The child must die of the signal itself, not exit with a code of its own. WTERMSIG has a
        // meaning only once WIFSIGNALED holds, hence the order.
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
        std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EQ(child.output(), "tandemo-emu: stopped by " + name + "; no outputs written\n");
        EXPECT_TRUE(fs::is_empty(folder / "tmp"));
        // The dump asked for with --dump must be left out when the run is stopped.
        EXPECT_FALSE(fs::exists(folder / "end.json"));
    }
}

} // namespace
