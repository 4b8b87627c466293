// The shell's entry points without a device, or before the shell runs: they fail cleanly.
#include "support/temp_dir.h"

#include "aygshell.h"
#include "device/device.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

// Calls the shell's functions with well-formed requests and expects each to be refused, with the
// SIP flags left at zero. The tests do this with no device and with one not yet booted, then show
// that booting makes a call succeed.
void expectEveryEntryPointFails()
{
    EXPECT_FALSE(SHInitExtraControls());
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
    SIPINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_EQ(info.fdwFlags, 0u);
    SHMENUBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    EXPECT_FALSE(SHCreateMenuBar(&bar));
}

TEST(ShellApi, WithoutADeviceEveryEntryPointFails)
{
    // Stops the test if a device is still current, since the calls below would then reach it.
    ASSERT_EQ(ce::Device::current(), nullptr);
    expectEveryEntryPointFails();
}

TEST(ShellApi, BeforeTheShellStartsEveryEntryPointFails)
{
    tandemo::test::TempDir dir;
    ce::Device device(*ce::DeviceProfile::find("qvga"), dir.path());
    expectEveryEntryPointFails();
    device.boot();
    EXPECT_TRUE(SHInitExtraControls());
}

TEST(ShellApi, InitExtraControlsCanBeMadeToFail)
{
    tandemo::test::TempDir dir;
    ce::Faults faults;
    // The number is a count: the next two calls fail and the third works.
    faults.add("fail:SHInitExtraControls:2");
    ce::Device device(*ce::DeviceProfile::find("qvga"), dir.path(), faults);
    device.boot();
    EXPECT_FALSE(SHInitExtraControls());
    EXPECT_FALSE(SHInitExtraControls());
    EXPECT_TRUE(SHInitExtraControls());
}

} // namespace
