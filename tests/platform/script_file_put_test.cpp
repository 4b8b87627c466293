// The script's `file put`: host files copied into the device's file system under the state
// folder, folders made and names matched as the device matches them, and every path that
// would leave the state folder or name the wrong kind of thing refused without writing.
#include "emulator_test_support.h"
#include "script_test_support.h"
#include "shell_test_device.h"

#include "winbase.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tandemo::test::readFile;

// Every entry under a folder (links not followed), with the contents of each file.
std::map<std::string, std::string> treeOf(const fs::path& root)
{
    // Keyed by the path relative to root, for example "Pictures/bar.jpg", so two snapshots of one
    // folder can be compared with a plain ==.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = entry.path().lexically_relative(root).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded as that file's contents.
        if (entry.is_symlink())
            tree[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            tree[name] = readFile(entry.path());
        else
            tree[name] = "(folder)";
    }
    return tree;
}

// Gives each test a booted device, a working folder with two host files of different contents, and
// a folder outside the device's state. Scripts go in through run or errorOf; results are checked
// on the host side with readFile and treeOf, and on the device side with readOnDevice.
class FilePutTest : public ::testing::Test {
  protected:
    FilePutTest()
    {
        folder.write("in.jpg", "JPEG one");
        folder.write("second.jpg", "JPEG two");
    }
    void run(const std::string& source) { scripttest::run(device.device(), source); }
    std::string errorOf(const std::string& source)
    {
        return scripttest::errorOf(device.device(), source);
    }
    // The file as a program on the device reads it.
    std::string readOnDevice(const std::u16string& path)
    {
        ce::DeviceFiles& files = device.device().kernel().files();
        uint32_t error = 0;
        uintptr_t handle = files.open(path, false, OPEN_EXISTING, &error);
        if (handle == 0)
            return "(cannot open: " + std::to_string(error) + ")";
        // Reads at most 256 bytes, so longer contents come back cut. The string is then shrunk to
        // the number of bytes read, 8 for "JPEG one"; a failed read gives an empty string, unlike
        // a failed open, which gives the message above.
        std::string text(256, '\0');
        text.resize(files.read(handle, text.data(), text.size()).value_or(0));
        files.close(handle);
        return text;
    }
    const fs::path& state() const { return device.stateDir(); }

    // Bare names in the scripts, such as in.jpg, are found here.
    emutest::WorkingFolder folder;
    shelltest::ShellDevice device;
    // Target of the links planted in the state folder; a write that followed one of them would
    // show up here.
    tandemo::test::TempDir outside;
};

TEST_F(FilePutTest, CopiesMakeTheirFoldersAndReplaceFiles)
{
    run("file put in.jpg \"\\My Documents\\Pictures\\bar.jpg\"");
    // The same copy is read twice, once as a host file and once through the device's own file
    // calls, so both views have to agree.
    EXPECT_EQ(readFile(state() / "My Documents" / "Pictures" / "bar.jpg"), "JPEG one");
    EXPECT_EQ(readOnDevice(u"\\My Documents\\Pictures\\bar.jpg"), "JPEG one");

    // Existing names are matched ignoring case and keep their own; the file is replaced.
    run("file put " + (folder / "second.jpg").string() + " \"\\my documents\\PICTURES\\Bar.JPG\"");
    EXPECT_EQ(treeOf(state() / "My Documents"),
              (std::map<std::string, std::string>{{"Pictures", "(folder)"},
                                                  {"Pictures/bar.jpg", "JPEG two"}}))
        << "no second folder, no second file, no temporary file left";

    // An empty file, forward slashes as the device allows them.
    folder.write("empty.txt", "");
    run("file put empty.txt /Temp/empty.txt");
    EXPECT_EQ(readOnDevice(u"\\Temp\\empty.txt"), "");
    EXPECT_TRUE(fs::is_regular_file(state() / "Temp" / "empty.txt"));
}

TEST_F(FilePutTest, PathsThatCannotBeWrittenAreRefusedWithoutWriting)
{
    // Everything the refusals need is set up before the snapshots are taken: a real folder, a real
    // file, links that lead out of the state folder, and host sources of the wrong kind.
    fs::create_directories(state() / "My Documents");
    std::ofstream(state() / "notes.txt") << "notes";
    std::ofstream(outside.path() / "target.jpg") << "keep";
    fs::create_directory_symlink(outside.path(), state() / "Outside");
    fs::create_symlink(outside.path() / "target.jpg", state() / "Link.jpg");
    // The target does not exist, so a check that follows the link would see nothing there; the
    // link itself has to be noticed.
    fs::create_symlink(outside.path() / "missing", state() / "Dangling");
    fs::create_directory(folder / "sub");
    // Opening a pipe for reading normally blocks until a writer appears, so the command has to
    // look at the file's type before opening it, or the test would hang.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Case {
        std::string script;
        std::string error;
    };
    // Common end of the message for a malformed device path; each case puts the quoted path in
    // front.
    const std::string notADevicePath =
        " is not a device path (it starts with \\ and has no drive letter and no empty, "
        "'.' or '..' parts)";
    // Links and files on the way are reported under their name in the state folder, not as the
    // script spells them: \outside\deeper\x.jpg names 'Outside', and \Notes.txt\x.jpg names
    // 'notes.txt'.
    std::vector<Case> cases = {
        {"file put in.jpg \\..\\x.jpg", "'\\..\\x.jpg'" + notADevicePath},
        // Unquoted, a path with spaces is two arguments.
        {"file put in.jpg \\My Documents\\..\\..\\x.jpg",
         "'file' has an extra argument 'Documents\\..\\..\\x.jpg'"},
        {"file put in.jpg \"\\My Documents\\..\\..\\x.jpg\"",
         "'\\My Documents\\..\\..\\x.jpg'" + notADevicePath},
        {"file put in.jpg C:\\x.jpg", "'C:\\x.jpg'" + notADevicePath},
        {"file put in.jpg \\C:\\x.jpg", "'\\C:\\x.jpg'" + notADevicePath},
        {"file put in.jpg \\a\\.\\x.jpg", "'\\a\\.\\x.jpg'" + notADevicePath},
        {"file put in.jpg \\a\\\\x.jpg", "'\\a\\\\x.jpg'" + notADevicePath},
        {"file put in.jpg \\a\\", "'\\a\\'" + notADevicePath},
        {"file put in.jpg x.jpg", "'x.jpg'" + notADevicePath},
        {"file put in.jpg \\", "'\\'" + notADevicePath},
        {"file put in.jpg \\Outside\\x.jpg",
         "'\\Outside\\x.jpg' goes through a symbolic link in the state folder ('Outside')"},
        {"file put in.jpg \\outside\\deeper\\x.jpg",
         "'\\outside\\deeper\\x.jpg' goes through a symbolic link in the state folder "
         "('Outside')"},
        {"file put in.jpg \\Dangling\\x.jpg",
         "'\\Dangling\\x.jpg' goes through a symbolic link in the state folder ('Dangling')"},
        {"file put in.jpg \\Link.jpg", "'\\Link.jpg' is a symbolic link in the state folder"},
        {"file put in.jpg \"\\my documents\"", "'\\my documents' is a folder on the device"},
        {"file put in.jpg \\Notes.txt\\x.jpg",
         "'\\Notes.txt\\x.jpg' goes through 'notes.txt', which is a file, not a folder"},
        {"file put missing.jpg \\x.jpg", "no host file 'missing.jpg'"},
        {"file put in.jpg/x \\x.jpg", "no host file 'in.jpg/x'"},
        {"file put sub \\x.jpg", "the host file 'sub' is a folder"},
        {"file put pipe \\x.jpg", "the host file 'pipe' is not a regular file"},
    };
    if (geteuid() != 0) {
        // Whoever runs as root reads everything.
        folder.write("secret.jpg", "secret");
        fs::permissions(folder / "secret.jpg", fs::perms::none);
        cases.push_back({"file put secret.jpg \\x.jpg",
                         "cannot read the host file 'secret.jpg': Permission denied"});
    }
    // Taken after the setup, so the planted links and files count as part of the expected state.
    const auto stateBefore = treeOf(state());
    const auto outsideBefore = treeOf(outside.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(errorOf(c.script), "script:1: " + c.error);
        // Compared after each case rather than once at the end, so that a stray file or folder is
        // reported with the script line that made it.
        EXPECT_EQ(treeOf(state()), stateBefore);
        EXPECT_EQ(treeOf(outside.path()), outsideBefore);
    }
}

} // namespace
