// The device's file system: device paths stay inside the state folder.
#include "kernel/device_files.h"
#include "support/temp_dir.h"
#include "winbase.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Checks how ce::DeviceFiles maps a device path to a host path below its root folder, and how a
// file found that way is opened, read and closed through a handle. A refused path gives an empty
// optional, a failed open gives handle 0 with the reason in error.
TEST(DeviceFiles, RefusesPathsThatLeaveTheDevice)
{
    tandemo::test::TempDir root;
    ce::DeviceFiles files(root.path());
    const char16_t* refused[] = {u"", u"relative\\file.jpg", u"\\My Documents\\..\\..\\etc\\passwd",
                                 u"\\.\\x", u"C:\\Windows\\x", u"\\My Documents\\\\x",
                                 u"\\My Documents\\",
                                 // Not UTF-16: it would name the same host file as U+FFFD.
                                 u"\\My Documents\\a\xD800.txt", u"\\\xDC00"};
    for (const char16_t* path : refused)
        EXPECT_FALSE(files.hostPath(path).has_value()) << std::u16string(path).size();
}

TEST(DeviceFiles, MatchesExistingNamesIgnoringCaseAndReadsThem)
{
    tandemo::test::TempDir root;
    std::filesystem::create_directories(root.path() / "My Documents");
    std::ofstream(root.path() / "My Documents" / "Bar.bmp") << "BMdata";
    ce::DeviceFiles files(root.path());
    // The result carries the spelling stored on disk, not the one asked for.
    auto host = files.hostPath(u"\\my documents\\BAR.BMP");
    ASSERT_TRUE(host.has_value());
    EXPECT_EQ(*host, root.path() / "My Documents" / "Bar.bmp");

    uint32_t error = 0;
    uintptr_t handle = files.open(u"\\My Documents\\bar.bmp", false, OPEN_EXISTING, &error);
    ASSERT_NE(handle, 0u);
    char buffer[16] = {};
    // The buffer has room for 16 bytes but the file holds 6, so the count returned is 6. The
    // fallback 99 keeps a failed read from passing.
    EXPECT_EQ(files.read(handle, buffer, sizeof(buffer)).value_or(99), 6u);
    EXPECT_EQ(std::string(buffer, 6), "BMdata");
    EXPECT_EQ(files.size(handle).value_or(0), 6u);
    EXPECT_TRUE(files.close(handle));
    // A closed handle is no longer known, so closing it twice reports failure.
    EXPECT_FALSE(files.close(handle));

    EXPECT_EQ(files.open(u"\\My Documents\\missing.gif", false, OPEN_EXISTING, &error), 0u);
    EXPECT_EQ(error, static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
}

} // namespace
