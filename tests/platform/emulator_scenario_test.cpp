// The scenario scripts of tests/scenarios run through the emulator library: their dumps and
// screenshots show what the user would see.
#include "emulator_test_support.h"

#include <gtest/gtest.h>

using namespace emutest;
using nlohmann::json;

namespace {

std::filesystem::path scenario(const std::string& name)
{
    return std::filesystem::path(TANDEMO_TEST_SCENARIOS) / name;
}

// Every instance of Tandemo has ended, each with exit code 0.
void expectTandemoEndedWithZero(const json& dump)
{
    for (const auto& process : dump["processes"]) {
        if (process["image"] == "tandemo.exe") {
            EXPECT_EQ(process["running"], false);
            EXPECT_EQ(process["exitCode"], 0);
        }
    }
}

// The visible top-level windows of one image.
std::vector<json> visibleWindowsOf(const json& dump, const std::string& image)
{
    std::vector<json> found;
    for (const auto& process : dump["processes"]) {
        if (process["image"] != image)
            continue;
        for (const auto& window : dump["windows"]) {
            if (window["pid"] == process["pid"] && window["visible"] == true)
                found.push_back(window);
        }
    }
    return found;
}

// How many pixels of a rectangle differ between two pictures.
int differingPixels(const Picture& a, const Picture& b, const json& rect)
{
    int count = 0;
    for (int y = rect[1].get<int>(); y < rect[3].get<int>(); ++y) {
        for (int x = rect[0].get<int>(); x < rect[2].get<int>(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

int area(const json& rect)
{
    return (rect[2].get<int>() - rect[0].get<int>()) * (rect[3].get<int>() - rect[1].get<int>());
}

TEST(EmulatorScenario, BootShowsTheSplashThenTheEye)
{
    WorkingFolder folder;
    RunResult result = run(scriptOptions(scenario("boot_splash_eye.script")));
    ASSERT_EQ(result.status, 0) << result.errors;

    json atSplash = readJson(folder / "splash.json");
    json atEye = readJson(folder / "eye.json");
    EXPECT_EQ(atSplash["time"], 1000);
    EXPECT_EQ(atEye["time"], 3000);

    // During the splash only the splash is visible; afterwards only the eye.
    std::vector<json> splashWindows = visibleWindowsOf(atSplash, "tandemo.exe");
    ASSERT_EQ(splashWindows.size(), 1u);
    EXPECT_NE(splashWindows[0]["class"], "TDFloat");
    std::vector<json> eyeWindows = visibleWindowsOf(atEye, "tandemo.exe");
    ASSERT_EQ(eyeWindows.size(), 1u);
    EXPECT_EQ(eyeWindows[0]["class"], "TDFloat");
    EXPECT_EQ(eyeWindows[0]["rect"], json::array({0, 0, 16, 16}));

    std::optional<Picture> splash = readPng(folder / "splash.png");
    std::optional<Picture> eye = readPng(folder / "eye.png");
    ASSERT_TRUE(splash && eye);
    ASSERT_EQ(splash->width, 240);
    ASSERT_EQ(splash->height, 320);
    // Where the splash was, the Today screen shows again; where the eye is, it is drawn.
    const json& splashRect = splashWindows[0]["rect"];
    EXPECT_GT(differingPixels(*splash, *eye, splashRect), area(splashRect) / 2);
    const json& eyeRect = eyeWindows[0]["rect"];
    EXPECT_GT(differingPixels(*splash, *eye, eyeRect), area(eyeRect) / 4);
    // The rest of the screen (the task bar's clock and button aside) is unchanged.
    EXPECT_EQ(differingPixels(*splash, *eye, json::array({0, 294, 240, 320})), 0);
}

TEST(EmulatorScenario, AppMenuOpensOnTheEyeAndExitEndsTandemo)
{
    WorkingFolder folder;
    RunResult result = run(scriptOptions(scenario("app_menu_exit.script")));
    ASSERT_EQ(result.status, 0) << result.errors;

    json open = readJson(folder / "menu.json");
    ASSERT_EQ(open["menus"].size(), 1u);
    bool hasExit = false;
    for (const auto& item : open["menus"][0]) {
        for (const char* key : {"text", "id", "grayed", "checked", "separator", "submenu"})
            EXPECT_TRUE(item.contains(key)) << key;
        hasExit |= item["text"] == "Exit";
    }
    EXPECT_TRUE(hasExit);

    json closed = readJson(folder / "closed.json");
    EXPECT_TRUE(closed["menus"].empty());
    expectTandemoEndedWithZero(closed);
}

TEST(EmulatorScenario, TheDirectionPadWorksTheAppMenu)
{
    WorkingFolder folder;
    RunResult result = run(scriptOptions(scenario("app_menu_keys.script")));
    ASSERT_EQ(result.status, 0) << result.errors;

    json submenu = readJson(folder / "keys_submenu.json");
    ASSERT_EQ(submenu["menus"].size(), 2u) << "Right opened the submenu of the third item";
    EXPECT_EQ(submenu["menus"][1][0]["text"], "Capture Top");
    json closed = readJson(folder / "keys_closed.json");
    EXPECT_TRUE(closed["menus"].empty()) << "Left closed the submenu, Escape the menu";
    for (const auto& process : closed["processes"]) {
        if (process["image"] == "tandemo.exe") {
            EXPECT_EQ(process["running"], true);
        }
    }
    expectTandemoEndedWithZero(readJson(folder / "keys_exit.json"));
}

TEST(EmulatorScenario, NotesTakesTextAndKeys)
{
    WorkingFolder folder;
    RunResult result = run(scriptOptions(scenario("notes_typing.script")));
    ASSERT_EQ(result.status, 0) << result.errors;
    json dump = readJson(folder / "notes.json");
    const json* edit = findWindow(dump["windows"], "EDIT");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ((*edit)["title"], "Hello, World!");
    EXPECT_EQ(dump["focus"], (*edit)["hwnd"]);
}

} // namespace

namespace {

// A failing call is one of the program's: the shell's start-up and its repaints use none up.
TEST(EmulatorScenario, CallFaultsReachTandemoAndLeaveTheShellWhole)
{
    const char* faults[] = {"fail:RegisterClassW", "fail:CreateWindowExW", "fail:CreateWindowExW@2",
                            "fail:CreateWindowExW@3", "fail:GetSubMenu", "fail:GetSubMenu@2",
                            // The bar's screen context is Tandemo's second GetDC (after the
                            // fonts'); the splash's font and controls make none of their own.
                            "fail:GetDC@2", "fail:CreateCompatibleDC"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        WorkingFolder folder;
        folder.write("run.script", "launch tandemo.exe\nwait 3500\ndump end.json\n");
        ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
        options.faults = {fault};
        RunResult result = run(options);
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        json dump = readJson(folder / "end.json");
        for (const char* shellClass :
             {"HHTaskBar", "DesktopExplorerWindow", "SipWndClass", "MS_SIPBUTTON", "menu_worker"})
            EXPECT_NE(findWindow(dump["windows"], shellClass), nullptr) << shellClass;
        EXPECT_EQ(findWindow(dump["windows"], "TDFloat"), nullptr);
        expectTandemoEndedWithZero(dump);
    }
}

// A fault that makes nothing fail is said at the end: a call that never came so often. The run
// itself goes on.
TEST(EmulatorScenario, ACallFaultThatFailsNothingIsReported)
{
    WorkingFolder folder;
    folder.write("run.script", "launch tandemo.exe\nwait 3500\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
    options.faults = {"fail:GetSubMenu@99", "fail:RegisterClassW@2", "fail:TrackPopupMenuEx"};
    RunResult result = run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors,
              "tandemo-emu: --fault fail:GetSubMenu made no call fail (not called so often)\n"
              "tandemo-emu: --fault fail:TrackPopupMenuEx made no call fail (not called so "
              "often)\n");
}

TEST(EmulatorScenario, WithoutTheTaskBarTandemoEndsSilently)
{
    WorkingFolder folder;
    folder.write("run.script",
                 "launch tandemo.exe\nwait 3500\ndump end.json\nscreenshot end.png\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
    options.faults = {"no-window:HHTaskBar"};
    RunResult result = run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    json dump = readJson(folder / "end.json");
    EXPECT_EQ(findWindow(dump["windows"], "HHTaskBar"), nullptr);
    EXPECT_EQ(findWindow(dump["windows"], "TDFloat"), nullptr);
    expectTandemoEndedWithZero(dump);
}

} // namespace
