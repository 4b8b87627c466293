// Program instances: every launch gets its own process-wide objects, built before the entry
// point and destroyed after it; a killed instance runs no exit actions; a stack left waiting
// is unwound at shutdown.
#include "device/device.h"
#include "kernel/kernel.h"
#include "support/temp_dir.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

class InstanceTest : public ::testing::Test {
  protected:
    InstanceTest() : device(*ce::DeviceProfile::find("qvga"), state.path())
    {
        device.kernel().registerModule(u"instance.exe", TANDEMO_TEST_MODULE, "");
    }

    // The pid recorded by the last instance's exit action, 0 when none ran.
    DWORD lastExit() { return registryNumber(TEXT("Software\\InstanceTest"), TEXT("LastExit")); }

    // A number under HKEY_LOCAL_MACHINE, 0 when there is none.
    static DWORD registryNumber(LPCWSTR subKey, LPCWSTR name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, 0, &key) != ERROR_SUCCESS)
            return 0;
        DWORD number = 0;
        DWORD size = sizeof(number);
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
        RegCloseKey(key);
        return number;
    }

    tandemo::test::TempDir state;
    ce::Device device;
};

TEST_F(InstanceTest, EachLaunchStartsWithFreshProcessWideObjects)
{
    for (int launch = 0; launch < 3; ++launch) {
        ce::Process* process = device.kernel().launch(u"instance.exe", u"");
        ASSERT_NE(process, nullptr);
        EXPECT_FALSE(process->running());
        EXPECT_EQ(process->exitCode(), 11) << "launch " << launch;
        EXPECT_EQ(lastExit(), process->id()) << "exit action runs as the ending process";
    }
}

TEST_F(InstanceTest, AWaitingInstanceRunsBesideANewOneAndEndsWithItsQuitCode)
{
    ce::Process* waiting = device.kernel().launch(u"instance.exe", u"wait");
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->running());

    ce::Process* second = device.kernel().launch(u"instance.exe", u"");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->exitCode(), 11);
    EXPECT_TRUE(waiting->running());

    EXPECT_TRUE(PostThreadMessageW(waiting->mainThread().id(), WM_QUIT, 7, 0));
    device.runUntilIdle();
    EXPECT_FALSE(waiting->running());
    EXPECT_EQ(waiting->exitCode(), 7);
    EXPECT_EQ(lastExit(), waiting->id());
}

TEST_F(InstanceTest, AKilledInstanceRunsNoExitAction)
{
    ce::Process* first = device.kernel().launch(u"instance.exe", u"");
    ASSERT_NE(first, nullptr);
    ce::Process* waiting = device.kernel().launch(u"instance.exe", u"wait");
    ASSERT_NE(waiting, nullptr);
    device.kernel().kill(*waiting);
    device.runUntilIdle();
    EXPECT_FALSE(waiting->running());
    EXPECT_FALSE(waiting->exitCode().has_value());
    EXPECT_EQ(lastExit(), first->id());
}

TEST_F(InstanceTest, AnInstanceCanStartAnotherFromInsideItsOwnCode)
{
    ce::Process* parent = device.kernel().launch(u"instance.exe", u"spawn");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->exitCode(), 5);
    const auto& processes = device.kernel().processes();
    ASSERT_EQ(processes.back()->image(), u"instance.exe");
    ce::Process* child = processes.back().get();
    ASSERT_NE(child, parent);
    EXPECT_FALSE(child->running());
    EXPECT_EQ(child->exitCode(), 11);
    EXPECT_EQ(lastExit(), parent->id()) << "the parent ends after its child";
}

TEST_F(InstanceTest, UnknownImagesAndBrokenModulesDoNotStart)
{
    EXPECT_EQ(device.kernel().launch(u"nothing.exe", u""), nullptr);
    device.kernel().registerModule(u"broken.exe", state.path() / "missing.so", "");
    EXPECT_EQ(device.kernel().launch(u"broken.exe", u""), nullptr);
}

// Whether killed before or still running when the device shuts down, a process waiting in
// its message loop has its stack unwound: the destructors of what lives on it run.
TEST_F(InstanceTest, StacksLeftWaitingAreUnwoundAtShutdown)
{
    device.kernel().registerModule(u"unwind.exe", TANDEMO_TEST_UNWIND_MODULE, "");
    ce::Process* killed = device.kernel().launch(u"unwind.exe", u"");
    ce::Process* running = device.kernel().launch(u"unwind.exe", u"");
    ASSERT_NE(killed, nullptr);
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(killed->running() && running->running());
    device.kernel().kill(*killed);
    device.runUntilIdle();
    EXPECT_EQ(registryNumber(TEXT("Software\\UnwindTest"), TEXT("Unwound")), 0u);

    device.shutdown();
    EXPECT_EQ(registryNumber(TEXT("Software\\UnwindTest"), TEXT("Unwound")), 2u);
    EXPECT_FALSE(running->running());
    EXPECT_FALSE(running->exitCode().has_value()) << "ended as killed, not by its own return";
}

} // namespace
