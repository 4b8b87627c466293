// The splash: centred on the screen, in front for three seconds, then the FloatButton
// appears and the window that was in front before gets the foreground back.
#include "app/environment.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "program/program_host.h"
#include "resources/resource.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using tandemo::test::createRecordingWindow;
using tandemo::test::MessageRecorder;
using tandemo::test::ProgramHost;
using tandemo::test::WindowMessage;

// Opens the splash as the start does, with stand-ins for the MainWindow and the FloatButton.
HWND OpenSplash(ProgramHost& host, HWND* application)
{
    HWND dialog = NULL;
    host.run([&] {
        environment.MainWindow =
            createRecordingWindow(host.instance(), L"MainStandIn", 0, {0, 0, 1, 1});
        ASSERT_TRUE(DiscoverEnvironment());
        environment.FloatButton =
            createRecordingWindow(host.instance(), L"FloatStandIn", WS_POPUP, {0, 0, 16, 16}, NULL,
                                  WS_EX_NOACTIVATE | WS_EX_TOPMOST);
        *application = createRecordingWindow(host.instance(), L"Application", WS_POPUP | WS_VISIBLE,
                                             {0, 26, 240, 294});
        SetForegroundWindow(*application);
        HRSRC resource =
            FindResourceW(environment.appInstance, MAKEINTRESOURCEW(IDD_SPLASH), RT_DIALOG);
        ASSERT_NE(resource, nullptr);
        auto dialogTemplate =
            (LPCDLGTEMPLATE)LockResource(LoadResource(environment.appInstance, resource));
        dialog = CreateDialogIndirectParamW(environment.appInstance, dialogTemplate,
                                            environment.MainWindow, SplashProc, 0);
    });
    return dialog;
}

TEST(Splash, IsCentredInFrontForThreeSecondsThenShowsTheFloatButton)
{
    for (const char* profile : {"qvga", "vga"}) {
        SCOPED_TRACE(profile);
        ProgramHost host(profile);
        HWND application = NULL;
        HWND dialog = OpenSplash(host, &application);
        ASSERT_NE(dialog, nullptr);
        host.device().runUntilIdle();
        host.run([&] {
            RECT rect;
            ASSERT_TRUE(GetWindowRect(dialog, &rect));
            int width = rect.right - rect.left;
            int height = rect.bottom - rect.top;
            EXPECT_GT(width, 0);
            EXPECT_EQ(rect.left, (environment.screenWidth - width) / 2);
            EXPECT_EQ(rect.top, (environment.screenHeight - height) / 2);
            EXPECT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(GetForegroundWindow(), dialog);
            EXPECT_EQ(splash.foregroundBeforeSplash, application);
            EXPECT_FALSE(IsWindowVisible(environment.FloatButton));
        });

        host.device().advance(2999);
        host.run([&] {
            EXPECT_TRUE(IsWindow(dialog)) << "not before three seconds";
            EXPECT_FALSE(IsWindowVisible(environment.FloatButton));
        });

        host.device().advance(1);
        host.run([&] {
            EXPECT_FALSE(IsWindow(dialog));
            EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
            EXPECT_EQ(GetForegroundWindow(), application);
        });
    }
}

// The FloatButton is painted at once when it is shown, before the earlier foreground window
// is activated again.
TEST(Splash, PaintsTheFloatButtonBeforeGivingTheForegroundBack)
{
    MessageRecorder recorder;
    ProgramHost host("qvga");
    HWND application = NULL;
    HWND dialog = OpenSplash(host, &application);
    ASSERT_NE(dialog, nullptr);
    host.device().advance(2999);
    host.run([&] { recorder.watch({WM_PAINT, WM_ACTIVATE}); });
    host.device().advance(1);
    host.run([&] {
        std::vector<std::pair<HWND, UINT>> seen;
        for (const WindowMessage& message : recorder.take())
            seen.push_back({message.hwnd, message.message});
        const std::vector<std::pair<HWND, UINT>> expected = {{environment.FloatButton, WM_PAINT},
                                                             {application, WM_ACTIVATE}};
        EXPECT_EQ(seen, expected);
    });
}

// A splash whose timer cannot be set ends as soon as the messages are delivered, without any
// time passing; one that cannot be destroyed when its time is up is hidden. Either way it is
// never left in front, and the FloatButton shows.
TEST(Splash, ThroughAFailedCallEndsInTimeAndShowsTheFloatButton)
{
    struct Case {
        const char* failing;
        uint32_t endsAfterMs;
    };
    for (const Case& test : {Case{"SetTimer", 0}, Case{"DestroyWindow", SPLASH_PERIOD}}) {
        SCOPED_TRACE(test.failing);
        ProgramHost host("qvga");
        host.device().faults().failNext(test.failing);
        HWND application = NULL;
        HWND dialog = OpenSplash(host, &application);
        ASSERT_NE(dialog, nullptr);
        auto start = host.device().clock().now();
        if (test.endsAfterMs == 0)
            host.device().runUntilIdle();
        else
            host.device().advance(test.endsAfterMs);
        EXPECT_EQ(host.device().clock().now() - start, test.endsAfterMs);
        host.run([&] {
            EXPECT_FALSE(IsWindowVisible(dialog));
            EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
            EXPECT_EQ(GetForegroundWindow(), application);
        });
    }
}

TEST(Splash, EndsQuietlyWhenTheEarlierForegroundWindowIsGone)
{
    ProgramHost host("qvga");
    HWND application = NULL;
    HWND dialog = OpenSplash(host, &application);
    ASSERT_NE(dialog, nullptr);
    host.run([&] { DestroyWindow(application); });
    host.device().advance(3000);
    host.run([&] {
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
    });
}

} // namespace
