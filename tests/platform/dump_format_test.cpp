// The state dump: exactly the documented members, windows front to back with their children,
// control ids and the state of buttons, tabs, combo and list boxes, processes, the SIP, beeps,
// and registry values in their documented forms.
#include "control_dialog.h"
#include "shell_test_device.h"
#include "control_reader.h"
#include "state_dump.h"

#include "commctrl.h"
#include "user/message_router.h"
#include "windowsx.h"
#include "support/message_recorder.h"
#include "user/window.h"

#include "registry/registry.h"
#include "winreg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace shelltest;
using nlohmann::json;

namespace {

// Comparing whole sets of names makes the check exact: an extra member fails it just as a missing
// one does.
std::set<std::string> keysOf(const json& object)
{
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

// The form in which handles stand in the dump. A null handle gives 0, so "no owner" needs no
// special case in the comparisons.
uint64_t number(HWND hwnd)
{
    return reinterpret_cast<uintptr_t>(hwnd);
}

// The members a window of that class has beyond those of every window.
std::set<std::string> controlMembers(const std::u16string& className)
{
    // Folds only A to Z, as in 'B' (66) + 32 = 'b' (98); window class names are matched without
    // regard to case.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    auto is = [&](std::u16string_view name) {
        // With both ends given, std::equal also compares the lengths, so a class name that merely
        // starts with "Button" does not match.
        return std::equal(className.begin(), className.end(), name.begin(), name.end(),
                          [&](char16_t a, char16_t b) { return lower(a) == lower(b); });
    };
    if (is(u"Button"))
        return {"checked"};
    if (is(u"SysTabControl32"))
        return {"tabs", "selected"};
    if (is(u"ComboBox") || is(u"ListBox"))
        return {"items", "selection"};
    return {};
}

// Checks one dumped window against the live one through the window API, then does the same for its
// children. The windows must not change between taking the dump and this call, as the expected
// values are read now.
void checkWindow(const json& window, HWND hwnd)
{
    std::set<std::string> members = {"hwnd",    "class",   "title", "id",      "pid",
                                     "tid",     "parent",  "owner", "rect",    "visible",
                                     "enabled", "topmost", "style", "exStyle", "children"};
    members.merge(controlMembers(classOf(hwnd)));
    EXPECT_EQ(keysOf(window), members);
    EXPECT_EQ(window["hwnd"], number(hwnd));
    // Children have their control id; a top-level window's id field is its menu.
    EXPECT_EQ(window["id"], window["parent"] == 0 ? 0 : GetDlgCtrlID(hwnd));
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(hwnd, &pid);
    EXPECT_EQ(window["pid"], pid);
    EXPECT_EQ(window["tid"], tid);
    // The rectangle is dumped as its four edges, not as a position and a size.
    RECT r = windowRect(hwnd);
    EXPECT_EQ(window["rect"], json::array({r.left, r.top, r.right, r.bottom}));
    EXPECT_EQ(window["visible"], IsWindowVisible(hwnd) != FALSE);
    EXPECT_EQ(window["enabled"], IsWindowEnabled(hwnd) != FALSE);
    // GetWindowLongW returns a signed LONG. A style with WS_POPUP has the top bit set and would
    // come out negative, so it is cast to match the unsigned number in the dump.
    EXPECT_EQ(window["style"], static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)));
    EXPECT_EQ(window["exStyle"], static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    EXPECT_EQ(window["owner"], number(GetWindow(hwnd, GW_OWNER)));
    // Children front first, each in the same form.
    HWND child = GetWindow(hwnd, GW_CHILD);
    // The dumped array and the live sibling chain are walked in step. The ASSERT catches a dump
    // with too many children, and the null check after the loop one with too few.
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
    // Two beeps of different kinds, which the dump counts together as 2.
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONHAND);
    json dump = ce::emu::dumpState(device.device());

    EXPECT_EQ(keysOf(dump),
              (std::set<std::string>{"time", "profile", "screen", "workArea", "foreground", "focus",
                                     "capture", "windows", "processes", "menus", "sip", "beeps",
                                     "registry"}));
    // The clock is read after the dump was taken, so this holds only while device time stands
    // still in between.
    EXPECT_EQ(dump["time"], device.device().clock().now());
    EXPECT_EQ(dump["profile"], "qvga");
    EXPECT_EQ(dump["screen"], (json{{"width", 240}, {"height", 320}}));
    // Edges again: the area starts 26 pixels down and is therefore 240 by 294.
    EXPECT_EQ(dump["workArea"], json::array({0, 26, 240, 320}));
    HWND notes = findWindow(u"Notes.MainWnd", u"Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(dump["foreground"], number(notes));
    // The launched program has given the focus to its first child, so the focus and foreground
    // members differ.
    EXPECT_EQ(dump["focus"], number(GetWindow(notes, GW_CHILD)));
    EXPECT_EQ(dump["capture"], 0);
    EXPECT_EQ(dump["beeps"], 2);
    EXPECT_EQ(dump["menus"], json::array());
    // A hidden panel still reports its rectangle, here 80 pixels high from 214 to 294.
    EXPECT_EQ(dump["sip"], (json{{"visible", false}, {"rect", json::array({0, 214, 240, 294})}}));

    // The desktop's first child is the frontmost top-level window, so following GW_HWNDNEXT gives
    // the order in which the dump must list them.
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
        // The characters are sent as the thread that owns the edit. The scope closes before the
        // dump, which is then taken from outside that thread.
        ce::Kernel::ThreadScope scope(
            *device.device().kernel().findThread(GetWindowThreadProcessId(edit, nullptr)));
        SendMessageW(edit, WM_CHAR, u'x', 1);
        SendMessageW(edit, WM_CHAR, u'y', 1);
    }
    json dump = ce::emu::dumpState(device.device());
    bool found = false;
    // A std::function, because the lambda has to call itself by name to go down through the
    // children.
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
    // The title is compared only where the handle matches; without this check, a dump that lacked
    // the edit would pass.
    EXPECT_TRUE(found);
}

TEST(DumpFormat, ProcessesWithRunningStateAndExitCodes)
{
    ShellDevice device;
    ce::Process* notes = device.launch(u"notes.exe", u"-new");
    ce::Process* inbox = device.launch(u"inbox.exe");
    ASSERT_TRUE(notes && inbox);
    // The two programs end in different ways: notes is killed from outside, while inbox gets
    // WM_CLOSE and ends by itself. Only the second leaves an exit code.
    device.device().kernel().kill(*notes);
    PostMessageW(findWindow(u"Inbox.MainWnd"), WM_CLOSE, 0, 0);
    // WM_CLOSE was only posted; inbox acts on it when the device is pumped.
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
    // Null keeps "ended without an exit code" apart from the 0 of a normal end, which inbox shows
    // below.
    EXPECT_TRUE(byImage["notes.exe"]["exitCode"].is_null());
    EXPECT_EQ(byImage["inbox.exe"]["running"], false);
    EXPECT_EQ(byImage["inbox.exe"]["exitCode"], 0);
    // The test never launches the shell; it comes with the ShellDevice.
    EXPECT_EQ(byImage["shell32.exe"]["running"], true);
}

TEST(DumpFormat, RegistryValuesInTheirDocumentedForms)
{
    ShellDevice device;
    ce::Registry& registry = device.device().registry();
    const std::u16string key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo";
    ASSERT_TRUE(
        registry.setValue(key, u"Caption", REG_SZ, {'S', 0, 'p', 0, 'l', 0, 'i', 0, 't', 0, 0, 0}));
    // Little-endian bytes: 02 01 00 80 read as 0x80000102. The top bit is set on purpose, as a
    // signed reading would give a negative number in the dump.
    ASSERT_TRUE(registry.setValue(key, u"Upgrade", REG_DWORD, {0x02, 0x01, 0x00, 0x80}));
    ASSERT_TRUE(registry.setValue(key, u"Eye Position", REG_BINARY, {0x00, 0xAB, 0x10}));
    // Six bytes: the letter, its terminator and the one that closes the list. The dump gives this
    // type as raw hex, with both terminators included.
    ASSERT_TRUE(registry.setValue(key, u"Paths", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}));
    // The short root name must show up as HKEY_LOCAL_MACHINE, and an empty value name is the key's
    // default value.
    ASSERT_TRUE(registry.setValue(u"HKLM\\Mixed\\CaseKey", u"", REG_DWORD, {1, 0, 0, 0}));
    // The path is in lower case, but the SOFTWARE key already exists through the values above, so
    // the dump shows it in upper case.
    ASSERT_TRUE(registry.setValue(u"hklm\\software\\Other", u"N", REG_DWORD, {2, 0, 0, 0}));

    json values = ce::emu::dumpState(device.device())["registry"];
    const json& tandemo = values["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
    // A string value is dumped as text without its stored terminator.
    EXPECT_EQ(tandemo["Caption"], (json{{"type", "REG_SZ"}, {"data", "Split"}}));
    EXPECT_EQ(tandemo["Upgrade"], (json{{"type", "REG_DWORD"}, {"data", 0x80000102u}}));
    EXPECT_EQ(tandemo["Eye Position"], (json{{"type", "REG_BINARY"}, {"data", "00ab10"}}));
    EXPECT_EQ(tandemo["Paths"], (json{{"type", "REG_MULTI_SZ"}, {"data", "610000000000"}}));
    // Paths keep the case each key was created with.
    ASSERT_TRUE(values.contains("HKEY_LOCAL_MACHINE\\Mixed\\CaseKey"));
    // Indexing a non-const json object with an absent key inserts a null, so contains() has to be
    // asked before the path is used.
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
    // Nothing runs on the device between the write and this second dump, so even the time must
    // agree.
    EXPECT_EQ(json::parse(in), ce::emu::dumpState(device.device()));
    // The folder "no" does not exist. The writer must report that by throwing and must not return
    // as if the file were there.
    EXPECT_THROW(ce::emu::writeStateDump(device.device(), device.stateDir() / "no" / "x.json"),
                 std::runtime_error);
}

// Where a window is in a dump, at any depth.
const json* dumpedWindow(const json& windows, HWND hwnd)
{
    // Looks at a window before its children. The pointer leads into the json that was passed in,
    // so it is good only while that dump lives unchanged; a handle found nowhere gives null.
    for (const json& window : windows) {
        if (window["hwnd"] == number(hwnd))
            return &window;
        if (const json* child = dumpedWindow(window["children"], hwnd))
            return child;
    }
    return nullptr;
}

class DumpControlsTest : public ::testing::Test {
  protected:
    // The dumped members of the control with that id in the dialog, or of `hwnd`.
    json dumpedControl(const json& dump, HWND hwnd)
    {
        const json* window = dumpedWindow(dump["windows"], hwnd);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. A
        // missing window thus records a failure, and the caller goes on with a null json.
        EXPECT_NE(window, nullptr);
        return window ? *window : json();
    }

    // The dialog is built on the device, so the device must be declared first; members are
    // destroyed in reverse order, which takes the dialog down before it.
    ShellDevice device;
    controldialog::ControlDialog dialog{device};
};

TEST_F(DumpControlsTest, EachKindOfControlShowsItsState)
{
    using namespace controldialog;
    dialog.send(dialog.item(kCheckBox), BM_SETCHECK, BST_CHECKED);
    dialog.send(dialog.item(kThreeState), BM_SETCHECK, 2);
    // Clicking the second radio button is expected to leave the first at 0, so both are listed in
    // the cases below.
    dialog.send(dialog.item(kRadioSecond), BM_CLICK);
    dialog.send(dialog.item(kTabs), TCM_SETCURSEL, 1);
    json dump = ce::emu::dumpState(device.device());

    struct Case {
        HWND window;
        json members; // those beyond the members every window has
    };
    // Push buttons also have a "checked" member, since the member follows from the window class
    // and not from the button style. With nothing selected, a list reports -1.
    const Case cases[] = {
        {dialog.item(kCheckBox), {{"id", kCheckBox}, {"checked", 1}}},
        {dialog.item(kThreeState), {{"id", kThreeState}, {"checked", 2}}},
        {dialog.item(kRadioFirst), {{"id", kRadioFirst}, {"checked", 0}}},
        {dialog.item(kRadioSecond), {{"id", kRadioSecond}, {"checked", 1}}},
        {dialog.item(IDOK), {{"id", IDOK}, {"checked", 0}}},
        {dialog.pageBox(false), {{"id", kPageBox}, {"checked", 0}}},
        {dialog.item(kStatic), {{"id", kStatic}}},
        {dialog.item(kMinusOne), {{"id", -1}}},
        {dialog.item(kEdit), {{"id", kEdit}, {"title", "typed"}}},
        {dialog.item(kTabs),
         {{"id", kTabs}, {"tabs", {"General", "Splitter", "About"}}, {"selected", 1}}},
        {dialog.item(kSmallTabs), {{"id", kSmallTabs}, {"tabs", {"One", "Two"}}, {"selected", 0}}},
        {dialog.item(kCombo),
         {{"id", kCombo}, {"items", {"Red", "Green", "Blue"}}, {"selection", 2}}},
        {dialog.item(kEmptyCombo),
         {{"id", kEmptyCombo}, {"items", json::array()}, {"selection", -1}}},
        {dialog.item(kList),
         {{"id", kList}, {"items", {"Inbox", "Notes", "Pictures"}}, {"selection", 1}}},
        {dialog.dialog(), {{"id", 0}}},
    };
    for (const Case& c : cases) {
        json window = dumpedControl(dump, c.window);
        SCOPED_TRACE(window.dump());
        // Only the members named in the case are compared here; checkWindow then covers the common
        // ones and rejects any member beyond those of the class.
        for (auto it = c.members.begin(); it != c.members.end(); ++it)
            EXPECT_EQ(window[it.key()], it.value()) << it.key();
        checkWindow(window, c.window);
    }
}

// A subclass that records what reaches it and answers for the control where it can.
std::map<HWND, LONG> originals;
LRESULT CALLBACK lyingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    tandemo::test::MessageRecorder::current()->record(window, message, wParam, lParam);
    // Each false answer differs from the control's true state. Had the dump asked through the
    // subclass, it would show a ticked box, no tabs, no combo items and an empty title.
    switch (message) {
    case BM_GETCHECK: return BST_CHECKED;
    case TCM_GETITEMCOUNT:
    case CB_GETCOUNT: return 0;
    case WM_GETTEXTLENGTH: return 0;
    }
    // The stored LONG goes through DWORD before it is widened to a pointer. Otherwise an address
    // with the top bit set would be sign-extended on a 64-bit build.
    return CallWindowProcW(
        reinterpret_cast<WNDPROC>(static_cast<ULONG_PTR>(static_cast<DWORD>(originals[window]))),
        window, message, wParam, lParam);
}

TEST_F(DumpControlsTest, ReadingControlsReachesNoSubclassAndChangesNothing)
{
    using namespace controldialog;
    std::vector<HWND> subclassed = {dialog.item(kCheckBox), dialog.item(kTabs), dialog.item(kCombo),
                                    dialog.item(kEdit), dialog.item(kList)};
    originals.clear();
    for (HWND window : subclassed) {
        ce::Kernel::ThreadScope scope(dialog.thread());
        // SetWindowLongW returns the procedure it replaces, which the subclass needs for passing
        // messages on.
        originals[window] = SetWindowLongW(window, GWL_WNDPROC, WndProcToLong(lyingSubclass));
    }
    // Messages still pending are delivered first. The recorder and the fake list are then emptied,
    // so whatever they hold after the dump was caused by the dump.
    device.pump();
    device.recorder.recordAll();
    device.recorder.clear();
    controldialog::fakeList().received.clear();
    controldialog::fakeList().threads.clear();
    DWORD probeThread = dialog.thread().id();
    // Asks the window objects directly, so that looking sends no message. The list is taken before
    // and after the dump, because some windows wait for paint all the time.
    auto waitingForPaint = [&] {
        std::vector<HWND> waiting; // the hidden page's windows, which are never painted
        for (HWND window : dialog.allControls()) {
            if (device.windows().find(window)->hasUpdate())
                waiting.push_back(window);
        }
        return waiting;
    };
    std::vector<HWND> waitingBefore = waitingForPaint();

    json dump = ce::emu::dumpState(device.device());

    EXPECT_TRUE(device.recorder.messages().empty())
        << device.recorder.describe(device.recorder.messages());
    EXPECT_EQ(dumpedControl(dump, dialog.item(kCheckBox))["checked"], 0);
    EXPECT_EQ(dumpedControl(dump, dialog.item(kTabs))["tabs"].size(), 3u);
    EXPECT_EQ(dumpedControl(dump, dialog.item(kCombo))["items"].size(), 3u);
    EXPECT_EQ(dumpedControl(dump, dialog.item(kEdit))["title"], "typed");
    // The list box's own procedure hears only the reading messages, as its own thread.
    const auto& list = controldialog::fakeList();
    // One count, a length and a text for each of the three items, then a count and the current
    // selection. The order is part of the check, so a change in how the reader asks shows up here.
    EXPECT_EQ(list.received,
              (std::vector<UINT>{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETTEXTLEN, LB_GETTEXT,
                                 LB_GETTEXTLEN, LB_GETTEXT, LB_GETCOUNT, LB_GETCURSEL}));
    // There is one thread entry for each message, and all must name the dialog's thread.
    EXPECT_EQ(list.threads, std::vector<DWORD>(list.received.size(), probeThread));
    // Nothing more to repaint, nothing queued.
    EXPECT_EQ(waitingForPaint(), waitingBefore);
    EXPECT_FALSE(device.windows().router().hasMessage(dialog.thread()));
}

TEST_F(DumpControlsTest, HostileAnswersStayBoundedAndTheDumpValidJson)
{
    using namespace controldialog;
    FakeList& list = fakeList();
    // An ordinary text, a high surrogate with no partner before "x", a lone low surrogate, and a
    // text of 40000 characters. The selection of 7 lies beyond these four items and must therefore
    // be dumped as -1.
    list.items = {u"ok", std::u16string(u"\xD800x"), u"\xDC00", std::u16string(40000, u'w')};
    list.selection = 7;
    json dump = ce::emu::dumpState(device.device());
    json items = dumpedControl(dump, dialog.item(kList))["items"];
    EXPECT_EQ(items, (json{"ok", "\xEF\xBF\xBDx", "\xEF\xBF\xBD", ""}))
        << "unpaired surrogates become U+FFFD, an over-long text is left empty";
    EXPECT_EQ(dumpedControl(dump, dialog.item(kList))["selection"], -1);

    // A count past any list: the items stop at the reader's bound.
    list.reportedCount = 1 << 30;
    // A negative length must not be taken for a buffer size; the reader still has to deliver its
    // full bound of entries.
    list.reportedLength = -5;
    dump = ce::emu::dumpState(device.device());
    EXPECT_EQ(dumpedControl(dump, dialog.item(kList))["items"].size(),
              static_cast<size_t>(ce::emu::ControlReader::kMaxItems));

    // A title with a lone surrogate still writes as JSON.
    {
        ce::Kernel::ThreadScope scope(dialog.thread());
        // The literal is split because "b" is a hexadecimal digit and would otherwise be read as
        // part of the escape. The expected title below is split for the same reason.
        SetWindowTextW(dialog.dialog(), reinterpret_cast<LPCWSTR>(u"a\xDBFF"
                                                                  u"b"));
    }
    dump = ce::emu::dumpState(device.device());
    EXPECT_EQ(dumpedControl(dump, dialog.dialog())["title"], "a\xEF\xBF\xBD"
                                                             "b");
    // Writing the json out throws on text that is not valid UTF-8, so this shows that every string
    // in the dump was converted properly.
    EXPECT_NO_THROW(static_cast<void>(dump.dump()));
}

} // namespace
