// CreateThread: a new thread of the calling process runs on a fiber of its own until it first
// waits, retrieves its own messages afterwards and ends when its function returns.
#include "device/device.h"
#include "kernel/kernel.h"
#include "support/temp_dir.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

// Shared between a test and the thread it starts. It lives on the test's stack, so the thread must
// have finished with it before the test returns.
struct ThreadRecord {
    DWORD ranAs = 0;
    bool waited = false;
    UINT received = 0;
    bool returned = false;
};

DWORD WINAPI recordingThread(LPVOID parameter)
{
    auto* record = static_cast<ThreadRecord*>(parameter);
    record->ranAs = GetCurrentThreadId();
    // Set just before the wait, so it tells that the thread got this far, not that the wait is
    // over.
    record->waited = true;
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so only an ordinary message is
    // recorded.
    if (GetMessageW(&message, nullptr, 0, 0) > 0)
        record->received = message.message;
    record->returned = true;
    return 0;
}

class ThreadTest : public ::testing::Test {
  protected:
    ThreadTest() : device(*ce::DeviceProfile::find("qvga"), state.path())
    {
        // The entry function does nothing and returns at once, yet the process stays running and
        // can own further threads.
        device.kernel().registerBuiltin(u"host.exe", [](ce::Process&) {});
        host = device.kernel().launch(u"host.exe", u"");
    }

    tandemo::test::TempDir state;
    ce::Device device;
    ce::Process* host = nullptr;
};

TEST_F(ThreadTest, TheNewThreadRunsUntilItWaitsThenTakesItsOwnMessages)
{
    ASSERT_NE(host, nullptr);
    ThreadRecord record;
    DWORD id = 0;
    HANDLE thread = nullptr;
    {
        // Makes the host's main thread the calling one, so the new thread becomes part of the host
        // process.
        ce::Kernel::ThreadScope scope(host->mainThread());
        thread = CreateThread(nullptr, 0, recordingThread, &record, 0, &id);
        EXPECT_EQ(GetCurrentThreadId(), host->mainThread().id()) << "the caller's thread again";
    }
    ASSERT_NE(thread, nullptr);
    // No loop has been run yet, so these values show that the thread ran inside CreateThread up to
    // its first wait.
    EXPECT_EQ(record.ranAs, id);
    EXPECT_TRUE(record.waited);
    EXPECT_FALSE(record.returned) << "waiting in GetMessageW";
    ASSERT_NE(device.kernel().findThread(id), nullptr);
    EXPECT_EQ(&device.kernel().findThread(id)->process(), host);

    EXPECT_TRUE(PostThreadMessageW(id, WM_USER + 3, 0, 0));
    // Posting only queues the message; the waiting thread resumes here, takes it and returns.
    device.runUntilIdle();
    EXPECT_EQ(record.received, static_cast<UINT>(WM_USER + 3));
    EXPECT_TRUE(record.returned);
    EXPECT_TRUE(host->running()) << "the process outlives the thread";
    EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(ThreadTest, NoFunctionOrACreationFlagIsRefused)
{
    ASSERT_NE(host, nullptr);
    ThreadRecord record;
    ce::Kernel::ThreadScope scope(host->mainThread());
    const DWORD kCreateSuspended = 0x4;
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &record, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The function is valid this time, so the flag alone causes the refusal.
    EXPECT_EQ(CreateThread(nullptr, 0, recordingThread, &record, kCreateSuspended, nullptr),
              nullptr);
    // The record would show it if the function had been entered before the refusal.
    EXPECT_FALSE(record.waited) << "nothing ran";
}

} // namespace
