// The registry's files lie in the state folder, at the top of the device's file system, yet
// a Windows CE device's registry is no file: programs can neither open, list nor see them.
#include "file_bytes.h"
#include "found_files.h"
#include "support/temp_dir.h"

#include "base/device_profile.h"
#include "device/device.h"
#include "registry/registry.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rest of the suite compares against this text byte for byte. It ends right after the Caption
// value and a blank line, so a value added to the same key shows up directly below Caption in the
// saved file.
const std::string kRegistryText = "Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\n"
                                  "\"Caption\"=\"Split\"\n\n";

// A state folder that already holds registry files, one file of the program's own and two links,
// with a device started on top of it.
class ReservedFilesTest : public ::testing::Test {
  protected:
    // The folder is filled before the device is built, so the device starts with the registry text
    // already in place.
    void SetUp() override
    {
        // These go through the host's file system, not CreateFileW, which would refuse two of the
        // three names.
        tandemo::test::writeFile(dir_.path() / "registry.reg", kRegistryText);
        tandemo::test::writeFile(dir_.path() / "registry.reg.damaged", "as found");
        tandemo::test::writeFile(dir_.path() / "notes.txt", "mine");
        fs::create_directories(dir_.path() / "My Documents");
        // Links made by hand in the state folder that lead to the registry.
        fs::create_symlink("../registry.reg", dir_.path() / "My Documents" / "registry link");
        fs::create_directory_symlink("..", dir_.path() / "My Documents" / "up");
        device_ = std::make_unique<ce::Device>(*ce::DeviceProfile::find("qvga"), dir_.path());
    }

    // Declared before the device so that the folder is destroyed after it, since members go in
    // reverse order.
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
};

using Names = std::vector<std::u16string>;
using Found = std::pair<Names, DWORD>;
using tandemo::test::foundFiles;

// The spellings vary letter case, slash direction and the route through links, because a check on
// the plain name alone would let some of them through.
const char16_t* const kReservedPaths[] = {
    u"\\registry.reg",
    u"\\REGISTRY.REG",
    u"/Registry.Reg",
    u"\\registry.reg.new", // missing, so opening it would create it
    u"\\Registry.reg.NEW",
    u"\\registry.reg.damaged",
    u"\\My Documents\\registry link",
    u"\\My Documents\\up\\registry.reg",
    u"\\My Documents\\up\\REGISTRY.REG.new",
};

// Narrows each UTF-16 unit to one char, which is enough for the ASCII paths above and for trace
// output only.
std::string shown(std::u16string_view path)
{
    return std::string(path.begin(), path.end());
}

TEST_F(ReservedFilesTest, ProgramsCannotOpenTheRegistrysFiles)
{
    struct Opening {
        DWORD access;
        DWORD disposition;
    };
    // Nine paths with six openings each make 54 attempts, covering plain reading, creating,
    // replacing and truncating.
    const Opening openings[] = {
        {GENERIC_READ, OPEN_EXISTING},  {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING},
        {GENERIC_WRITE, CREATE_ALWAYS}, {GENERIC_WRITE, CREATE_NEW},
        {GENERIC_WRITE, OPEN_ALWAYS},   {GENERIC_WRITE, TRUNCATE_EXISTING},
    };
    for (const char16_t* path : kReservedPaths) {
        for (const Opening& o : openings) {
            SCOPED_TRACE(shown(path) + " disposition " + std::to_string(o.disposition));
            // Cleared each time, or the error left by the previous attempt could pass for this
            // one's.
            SetLastError(0);
            EXPECT_EQ(CreateFileW(path, o.access, 0, nullptr, o.disposition, 0, nullptr),
                      INVALID_HANDLE_VALUE);
            // The missing .new files are refused with the same error, even for OPEN_EXISTING,
            // where an ordinary missing file would not be found.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        }
    }
    // A refused handle is not enough: CREATE_ALWAYS or TRUNCATE_EXISTING could have emptied the
    // file before failing, so the bytes are compared on the host.
    EXPECT_EQ(tandemo::test::readFile(dir_.path() / "registry.reg"), kRegistryText);
    EXPECT_EQ(tandemo::test::readFile(dir_.path() / "registry.reg.damaged"), "as found");
    // symlink_status does not follow links, so even a dangling link of that name would count as
    // created. Both spellings are checked because a host file system may tell them apart.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path() / "registry.reg.new")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path() / "Registry.reg.NEW")));

    // The program's own file beside them opens as before.
    HANDLE mine = CreateFileW(u"\\notes.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(mine, INVALID_HANDLE_VALUE);
    CloseHandle(mine);
}

TEST_F(ReservedFilesTest, TheRegistrysFilesAreNeitherListedNorSeen)
{
    // A search that found something ends with ERROR_NO_MORE_FILES, while one that matches nothing
    // fails at once with ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(foundFiles(u"\\*"), (Found{{u"My Documents", u"notes.txt"}, ERROR_NO_MORE_FILES}));
    EXPECT_EQ(foundFiles(u"\\registry*"), (Found{{}, ERROR_FILE_NOT_FOUND}));
    EXPECT_EQ(foundFiles(u"\\REGISTRY.REG"), (Found{{}, ERROR_FILE_NOT_FOUND}));
    EXPECT_EQ(foundFiles(u"\\My Documents\\*"), (Found{{u"up"}, ERROR_NO_MORE_FILES}))
        << "the link to the registry is left out";
    EXPECT_EQ(foundFiles(u"\\My Documents\\up\\*.reg*"), (Found{{}, ERROR_FILE_NOT_FOUND}));
    for (const char16_t* path : kReservedPaths) {
        SCOPED_TRACE(shown(path));
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        // Asking for attributes reports the file as absent, unlike opening it, which is denied.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_EQ(GetFileAttributesW(u"\\notes.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
}

TEST_F(ReservedFilesTest, TheDeviceStillKeepsItsRegistryThere)
{
    // The four bytes are the number 7 with its lowest byte first, which the file shows as
    // dword:00000007.
    ASSERT_TRUE(device_->registry().setValue(u"HKLM\\SOFTWARE\\Norvaldt\\Tandemo", u"x", REG_DWORD,
                                             {7, 0, 0, 0}));
    ASSERT_TRUE(device_->shutdown());
    // Read only after shutdown has reported success. Finding Caption just above x shows that the
    // old contents were loaded and kept, not replaced.
    std::string saved = tandemo::test::readFile(dir_.path() / "registry.reg");
    EXPECT_NE(saved.find("\"Caption\"=\"Split\"\n\"x\"=dword:00000007\n"), std::string::npos)
        << saved;
}

} // namespace
