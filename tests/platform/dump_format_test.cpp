// The state dump: exactly the documented members, windows front to back with their children,
// processes, the SIP, beeps, and registry values in their documented forms.
#include "shell_test_device.h"
#include "state_dump.h"

#include "registry/registry.h"
#include "winreg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace shelltest;
using nlohmann::json;

namespace {

std::set<std::string> keysOf(const json& object)
{
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

uint64_t number(HWND hwnd)
{
    return reinterpret_cast<uintptr_t>(hwnd);
}

void checkWindow(const json& window, HWND hwnd)
{
    static const std::set<std::string> members = {
        "hwnd", "class",   "title",   "pid",     "tid",   "parent",  "owner",
        "rect", "visible", "enabled", "topmost", "style", "exStyle", "children"};
    EXPECT_EQ(keysOf(window), members);
    EXPECT_EQ(window["hwnd"], number(hwnd));
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(hwnd, &pid);
    EXPECT_EQ(window["pid"], pid);
    EXPECT_EQ(window["tid"], tid);
    RECT r = windowRect(hwnd);
    EXPECT_EQ(window["rect"], json::array({r.left, r.top, r.right, r.bottom}));
    EXPECT_EQ(window["visible"], IsWindowVisible(hwnd) != FALSE);
    EXPECT_EQ(window["enabled"], IsWindowEnabled(hwnd) != FALSE);
    EXPECT_EQ(window["style"], static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)));
    EXPECT_EQ(window["exStyle"], static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    EXPECT_EQ(window["owner"], number(GetWindow(hwnd, GW_OWNER)));
    // Children front first, each in the same form.
    HWND child = GetWindow(hwnd, GW_CHILD);
    for (const json& dumped : window["children"]) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(dumped["parent"], number(hwnd));
        checkWindow(dumped, child);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
}

TEST(DumpFormat, TopLevelMembersAndWindowsFrontToBack)
{
    ShellDevice device;
    device.launch(u"notes.exe");
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONHAND);
    json dump = ce::emu::dumpState(device.device());

    EXPECT_EQ(keysOf(dump),
              (std::set<std::string>{"time", "profile", "screen", "workArea", "foreground", "focus",
                                     "capture", "windows", "processes", "menus", "sip", "beeps",
                                     "registry"}));
    EXPECT_EQ(dump["time"], device.device().clock().now());
    EXPECT_EQ(dump["profile"], "qvga");
    EXPECT_EQ(dump["screen"], (json{{"width", 240}, {"height", 320}}));
    EXPECT_EQ(dump["workArea"], json::array({0, 26, 240, 320}));
    HWND notes = findWindow(u"Notes.MainWnd", u"Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(dump["foreground"], number(notes));
    EXPECT_EQ(dump["focus"], number(GetWindow(notes, GW_CHILD)));
    EXPECT_EQ(dump["capture"], 0);
    EXPECT_EQ(dump["beeps"], 2);
    EXPECT_EQ(dump["menus"], json::array());
    EXPECT_EQ(dump["sip"], (json{{"visible", false}, {"rect", json::array({0, 214, 240, 294})}}));

    HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD);
    for (const json& window : dump["windows"]) {
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(window["parent"], 0);
        checkWindow(window, hwnd);
        hwnd = GetWindow(hwnd, GW_HWNDNEXT);
    }
    EXPECT_EQ(hwnd, nullptr);
}

TEST(DumpFormat, TitlesIncludeEditText)
{
    ShellDevice device;
    device.launch(u"notes.exe");
    HWND edit = GetWindow(findWindow(u"Notes.MainWnd", u"Notes"), GW_CHILD);
    {
        ce::Kernel::ThreadScope scope(
            *device.device().kernel().findThread(GetWindowThreadProcessId(edit, nullptr)));
        SendMessageW(edit, WM_CHAR, u'x', 1);
        SendMessageW(edit, WM_CHAR, u'y', 1);
    }
    json dump = ce::emu::dumpState(device.device());
    bool found = false;
    std::function<void(const json&)> visit = [&](const json& windows) {
        for (const json& window : windows) {
            if (window["hwnd"] == number(edit)) {
                EXPECT_EQ(window["title"], "xy");
                found = true;
            }
            visit(window["children"]);
        }
    };
    visit(dump["windows"]);
    EXPECT_TRUE(found);
}

TEST(DumpFormat, ProcessesWithRunningStateAndExitCodes)
{
    ShellDevice device;
    ce::Process* notes = device.launch(u"notes.exe", u"-new");
    ce::Process* inbox = device.launch(u"inbox.exe");
    ASSERT_TRUE(notes && inbox);
    device.device().kernel().kill(*notes);
    PostMessageW(findWindow(u"Inbox.MainWnd"), WM_CLOSE, 0, 0);
    device.pump();

    json dump = ce::emu::dumpState(device.device());
    std::map<std::string, json> byImage;
    for (const json& process : dump["processes"]) {
        EXPECT_EQ(keysOf(process),
                  (std::set<std::string>{"pid", "image", "commandLine", "running", "exitCode"}));
        byImage[process["image"]] = process;
    }
    EXPECT_EQ(byImage["notes.exe"]["pid"], notes->id());
    EXPECT_EQ(byImage["notes.exe"]["commandLine"], "-new");
    EXPECT_EQ(byImage["notes.exe"]["running"], false);
    EXPECT_TRUE(byImage["notes.exe"]["exitCode"].is_null());
    EXPECT_EQ(byImage["inbox.exe"]["running"], false);
    EXPECT_EQ(byImage["inbox.exe"]["exitCode"], 0);
    EXPECT_EQ(byImage["shell32.exe"]["running"], true);
}

TEST(DumpFormat, RegistryValuesInTheirDocumentedForms)
{
    ShellDevice device;
    ce::Registry& registry = device.device().registry();
    const std::u16string key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo";
    ASSERT_TRUE(
        registry.setValue(key, u"Caption", REG_SZ, {'S', 0, 'p', 0, 'l', 0, 'i', 0, 't', 0, 0, 0}));
    ASSERT_TRUE(registry.setValue(key, u"Upgrade", REG_DWORD, {0x02, 0x01, 0x00, 0x80}));
    ASSERT_TRUE(registry.setValue(key, u"Eye Position", REG_BINARY, {0x00, 0xAB, 0x10}));
    ASSERT_TRUE(registry.setValue(key, u"Paths", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}));
    ASSERT_TRUE(registry.setValue(u"HKLM\\Mixed\\CaseKey", u"", REG_DWORD, {1, 0, 0, 0}));
    ASSERT_TRUE(registry.setValue(u"hklm\\software\\Other", u"N", REG_DWORD, {2, 0, 0, 0}));

    json values = ce::emu::dumpState(device.device())["registry"];
    const json& tandemo = values["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
    EXPECT_EQ(tandemo["Caption"], (json{{"type", "REG_SZ"}, {"data", "Split"}}));
    EXPECT_EQ(tandemo["Upgrade"], (json{{"type", "REG_DWORD"}, {"data", 0x80000102u}}));
    EXPECT_EQ(tandemo["Eye Position"], (json{{"type", "REG_BINARY"}, {"data", "00ab10"}}));
    EXPECT_EQ(tandemo["Paths"], (json{{"type", "REG_MULTI_SZ"}, {"data", "610000000000"}}));
    // Paths keep the case each key was created with.
    ASSERT_TRUE(values.contains("HKEY_LOCAL_MACHINE\\Mixed\\CaseKey"));
    EXPECT_EQ(values["HKEY_LOCAL_MACHINE\\Mixed\\CaseKey"][""]["data"], 1);
    ASSERT_TRUE(values.contains("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"));
    // Empty roots are left out.
    EXPECT_FALSE(values.contains("HKEY_CURRENT_USER"));
}

TEST(DumpFormat, WrittenFileIsTheSameJson)
{
    ShellDevice device;
    std::filesystem::path file = device.stateDir() / "state.json";
    ce::emu::writeStateDump(device.device(), file);
    std::ifstream in(file);
    EXPECT_EQ(json::parse(in), ce::emu::dumpState(device.device()));
    EXPECT_THROW(ce::emu::writeStateDump(device.device(), device.stateDir() / "no" / "x.json"),
                 std::runtime_error);
}

} // namespace
