// The device the entry points act on: each subsystem's current() follows the current device,
// a second device takes over while it lives and gives the first one back when it goes.
#include "support/temp_dir.h"

#include "commctrl/common_controls.h"
#include "commdlg/common_dialogs.h"
#include "device/device.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/window_manager.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tandemo::test::TempDir;

// Each subsystem's current() is the part of `device`, or null everywhere without one.
void expectCurrent(ce::Device* device)
{
    EXPECT_EQ(ce::Device::current(), device);
    EXPECT_EQ(ce::Registry::current(), device ? &device->registry() : nullptr);
    EXPECT_EQ(ce::Kernel::current(), device ? &device->kernel() : nullptr);
    EXPECT_EQ(ce::Gdi::current(), device ? &device->gdi() : nullptr);
    EXPECT_EQ(ce::WindowManager::current(), device ? &device->windows() : nullptr);
    EXPECT_EQ(ce::Shell::current(), device ? &device->shell() : nullptr);
    EXPECT_EQ(ce::CommonControls::current(), device ? &device->commonControls() : nullptr);
    EXPECT_EQ(ce::CommonDialogs::current(), device ? &device->commonDialogs() : nullptr);
}

TEST(DeviceCurrent, ANewerDeviceTakesOverAndGivesTheOlderOneBack)
{
    // The final checks expect null again, so the test must begin with no current device left over
    // from elsewhere in the process.
    ASSERT_EQ(ce::Device::current(), nullptr);
    TempDir outerDir, innerDir;
    auto outer = std::make_unique<ce::Device>(*ce::DeviceProfile::find("qvga"), outerDir.path());
    {
        SCOPED_TRACE("one device");
        expectCurrent(outer.get());
    }
    // Gives the outer device a clock reading of 500. A newly made device reads 0, so the tick
    // counts below show which of the two is answering.
    outer->advance(500);
    {
        // The enclosing block is this device's lifetime: its destructor runs at the closing brace,
        // and the next block then checks that the outer device is back.
        ce::Device inner(*ce::DeviceProfile::find("vga"), innerDir.path());
        SCOPED_TRACE("a second device");
        expectCurrent(&inner);
        EXPECT_EQ(GetTickCount(), 0u);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
    }
    {
        SCOPED_TRACE("the second device gone");
        expectCurrent(outer.get());
        EXPECT_EQ(GetTickCount(), 500u);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    }
    // Destroyed by hand rather than at the end of the test, so the checks below can run with no
    // device alive.
    outer.reset();
    SCOPED_TRACE("no device");
    expectCurrent(nullptr);
    // Without a device the call still answers, with 0.
    EXPECT_EQ(GetTickCount(), 0u);
}

TEST(DeviceCurrent, FaultsAreTheCurrentDevicesOwn)
{
    TempDir outerDir, innerDir;
    ce::Faults failing;
    // Two failures are armed because two are needed: the first is used up once the inner device
    // has gone, and the second must disappear together with the outer device.
    failing.failNext("GetDC", 2);
    auto outer =
        std::make_unique<ce::Device>(*ce::DeviceProfile::find("qvga"), outerDir.path(), failing);
    {
        ce::Device inner(*ce::DeviceProfile::find("qvga"), innerDir.path());
        EXPECT_FALSE(ce::failInjected("GetDC")) << "the second device has no faults";
    }
    EXPECT_TRUE(ce::failInjected("GetDC")) << "the first device's faults are back";
    outer.reset();
    EXPECT_FALSE(ce::failInjected("GetDC")) << "its second failure went with it";
}

} // namespace
