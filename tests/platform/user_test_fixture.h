// A device without the shell, two processes of a do-nothing image, and a window class whose
// procedure records every message: the ground for the window manager's message tests.
#pragma once

#include "device/device.h"
#include "kernel/kernel.h"
#include "support/message_recorder.h"
#include "user/window_manager.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace tandemo::test {

inline const WCHAR kRecordingClass[] = u"Recording";

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("tandemo-user-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        device_ = std::make_unique<ce::Device>(*ce::DeviceProfile::find("qvga"), dir_);
        device_->kernel().registerBuiltin(u"test.exe", [](ce::Process&) {});
        app_ = device_->kernel().launch(u"test.exe", u"");
        other_ = device_->kernel().launch(u"test.exe", u"");
        ASSERT_NE(app_, nullptr);
        ASSERT_NE(other_, nullptr);
        ASSERT_TRUE(registerClass(kRecordingClass, MessageRecorder::recordingProc));
    }

    // Registers a class of that name whose windows run `procedure`. Registered without an
    // instance, it is a system class both processes see.
    static ::testing::AssertionResult registerClass(const WCHAR* name, WNDPROC procedure)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = procedure;
        wc.lpszClassName = name;
        if (RegisterClassW(&wc) == 0)
            return ::testing::AssertionFailure() << "RegisterClassW refused the class";
        return ::testing::AssertionSuccess();
    }

    void TearDown() override
    {
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    ce::Device& device() { return *device_; }
    ce::WindowManager& windows() { return device_->windows(); }
    ce::Thread& appThread() { return app_->mainThread(); }
    ce::Thread& otherThread() { return other_->mainThread(); }

    // A window of the recording class created by `thread`, named for the sequences.
    HWND create(ce::Thread& thread, const std::string& label, DWORD style, RECT r,
                HWND parent = nullptr, DWORD exStyle = 0, const WCHAR* className = kRecordingClass)
    {
        ce::Kernel::ThreadScope scope(thread);
        HWND hwnd = CreateWindowExW(exStyle, className, u"", style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        if (hwnd != nullptr)
            recorder.name(hwnd, label);
        return hwnd;
    }
    HWND createApp(const std::string& label, DWORD style = WS_VISIBLE, RECT r = {0, 26, 240, 294},
                   DWORD exStyle = 0)
    {
        return create(appThread(), label, style, r, nullptr, exStyle);
    }

    // Runs the device until every event-driven thread has handled its messages.
    void pump() { device_->runUntilIdle(); }

    // Top-level windows from the front, as handles.
    std::vector<HWND> zOrder() const
    {
        std::vector<HWND> order;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
             h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(h);
        return order;
    }

    MessageRecorder recorder;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<ce::Device> device_;
    ce::Process* app_ = nullptr;
    ce::Process* other_ = nullptr;
};

inline RECT rectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

} // namespace tandemo::test

// RECT comparison and printing for the expectations.
inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
