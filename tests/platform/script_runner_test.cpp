// Carrying out script commands on a device: the stylus commands as message sequences with
// their device times, @NAME and @#ID targets, tabs, keys and text, the shell commands, close
// and kill.
#include "control_dialog.h"
#include "script_test_support.h"
#include "shell_test_device.h"

#include "commctrl.h"

#include <gtest/gtest.h>

using namespace shelltest;
using namespace controldialog;

namespace {

// Runs script text on an emulated device and checks what it leaves behind: recorded messages,
// control states, window order, the clock and error texts. A typical stylus test clears the
// recorder, notes the tick count, runs the script, then turns one window's recorded messages into
// StylusEvent values and makes their times relative to the start. The recorder and the clock run
// on through a test, so the clearing and the start time have to come before the run. The control
// tests use the same device with a dialog added, and tests that need a fault from the start build
// their own device.
struct StylusEvent {
    UINT message;
    int x;
    int y;
    DWORD time;
    bool operator==(const StylusEvent&) const = default;
};

// GoogleTest prints the values of a failed comparison through this operator. It is found by
// argument-dependent lookup, so it has to stay in the namespace of StylusEvent. An event reads as
// its message name followed by, for example, (10,10)@100.
std::ostream& operator<<(std::ostream& out, const StylusEvent& e)
{
    return out << tandemo::test::MessageRecorder::messageName(e.message) << "(" << e.x << "," << e.y
               << ")@" << e.time;
}

class ScriptRunnerTest : public ::testing::Test {
  protected:
    void run(const std::string& source) { scripttest::run(device.device(), source); }
    std::string errorOf(const std::string& source)
    {
        return scripttest::errorOf(device.device(), source);
    }
    // Keeps the order of the recorder and drops every message but down, move and up. The position
    // is two 16-bit halves of lParam, and the cast to short keeps the sign: 0xFFFF becomes -1, not
    // 65535. The times are still device ticks, so callers subtract their own start.
    std::vector<StylusEvent> stylusEventsOf(HWND hwnd)
    {
        std::vector<StylusEvent> events;
        for (const auto& m : device.recorder.messagesOf(hwnd)) {
            if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE ||
                m.message == WM_LBUTTONUP)
                events.push_back({m.message, static_cast<short>(LOWORD(m.lParam)),
                                  static_cast<short>(HIWORD(m.lParam)), m.time});
        }
        return events;
    }
    // The text of Notes' edit control, read as its thread.
    std::u16string notesText()
    {
        HWND edit = GetWindow(findWindow(u"Notes.MainWnd"), GW_CHILD);
        ce::Kernel::ThreadScope scope(
            *device.device().kernel().findThread(GetWindowThreadProcessId(edit, nullptr)));
        // Room for 31 characters and the terminator; GetWindowTextW cuts longer text, so tests
        // that compare it have to type less than that.
        WCHAR buffer[32] = {};
        GetWindowTextW(edit, buffer, 32);
        return std::u16string(reinterpret_cast<const char16_t*>(buffer));
    }

    // GoogleTest builds a new fixture for each test, so the clock, the windows and the recorded
    // messages start afresh every time.
    ShellDevice device;
};

TEST_F(ScriptRunnerTest, StylusCommandsMakeTheirSequences)
{
    HWND target = device.createProbeWindow("target");
    ASSERT_TRUE(SetForegroundWindow(target));
    struct Case {
        const char* script;
        std::vector<StylusEvent> expected; // client coordinates (the window is at y 26)
    };
    // Scripts speak in screen coordinates, so 26 comes off each y: "tap 10 36" arrives at (10,10).
    // A tap lasts 100 ms. Only the wait passes time in the third case, so its move and up share
    // time 50. The drag covers 40 pixels in 4 steps of 10 pixels and 20 ms, and lifts at the time
    // of its last move.
    const Case cases[] = {
        {"tap 10 36", {{WM_LBUTTONDOWN, 10, 10, 0}, {WM_LBUTTONUP, 10, 10, 100}}},
        {"hold 20 46 700", {{WM_LBUTTONDOWN, 20, 20, 0}, {WM_LBUTTONUP, 20, 20, 700}}},
        {"down 5 31\nwait 50\nmove 6 32\nup",
         {{WM_LBUTTONDOWN, 5, 5, 0}, {WM_MOUSEMOVE, 6, 6, 50}, {WM_LBUTTONUP, 6, 6, 50}}},
        {"drag 0 26 40 66 4",
         {{WM_LBUTTONDOWN, 0, 0, 0},
          {WM_MOUSEMOVE, 10, 10, 20},
          {WM_MOUSEMOVE, 20, 20, 40},
          {WM_MOUSEMOVE, 30, 30, 60},
          {WM_MOUSEMOVE, 40, 40, 80},
          {WM_LBUTTONUP, 40, 40, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one window, so events of the case before would otherwise be counted
        // again.
        device.recorder.clear();
        DWORD start = GetTickCount();
        run(c.script);
        std::vector<StylusEvent> events = stylusEventsOf(target);
        // The subtraction is unsigned and stays right if the tick count wraps between the start
        // and the event.
        for (StylusEvent& e : events)
            e.time -= start;
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(ScriptRunnerTest, NamedTargetIsTheCentreOfTheFrontMostVisibleWindow)
{
    HWND back = device.createProbeWindow("back", WS_VISIBLE, {0, 26, 100, 126});
    HWND front = device.createProbeWindow("front", WS_VISIBLE, {100, 100, 200, 200});
    // Fits the name as well but is not visible, so the search has to pass it over.
    HWND hidden = device.createProbeWindow("hidden", 0, {0, 200, 40, 240});
    device.recorder.clear();
    run("tap @ShellProbe");
    std::vector<StylusEvent> events = stylusEventsOf(front);
    ASSERT_EQ(events.size(), 2u);
    // The front window spans 100 to 200 both ways; its centre (150,150) on the screen is (50,50)
    // in its client area.
    EXPECT_EQ(events[0].x, 50);
    EXPECT_EQ(events[0].y, 50);
    EXPECT_TRUE(stylusEventsOf(back).empty());
    EXPECT_TRUE(stylusEventsOf(hidden).empty());

    // No window has the class "Probe": the title is used.
    device.recorder.clear();
    // Raises the back window without moving or sizing it, so the next tap has to go to the other
    // window than the first did.
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    run("tap @Probe");
    EXPECT_EQ(stylusEventsOf(back).size(), 2u);

    // A name that fits no window stops the script with an error.
    EXPECT_THROW(run("tap @Nothing"), ce::emu::ScriptError);
}

TEST_F(ScriptRunnerTest, CloseAndKillEndApplicationsDifferently)
{
    device.launch(u"notes.exe");
    device.launch(u"inbox.exe");
    // close lets the program end by itself, which gives exit code 0. kill ends it from outside, so
    // no exit code is ever set.
    run("close Inbox\nkill notes.exe");
    for (const auto& process : device.device().kernel().processes()) {
        if (process->image() == u"inbox.exe") {
            EXPECT_FALSE(process->running());
            EXPECT_EQ(process->exitCode(), 0);
        }
        if (process->image() == u"notes.exe") {
            EXPECT_FALSE(process->running());
            // The missing value is what tells a killed process from one that returned 0.
            EXPECT_FALSE(process->exitCode().has_value());
        }
    }
    EXPECT_EQ(findWindow(u"Notes.MainWnd"), nullptr);
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
}

TEST_F(ScriptRunnerTest, WaitsPassCheckpointsEverySecondWithTheTimersOnTime)
{
    HWND target = device.createProbeWindow("target");
    {
        // A window's timer has to be set by the thread that owns the window, so the call is made
        // as the probe's main thread.
        ce::Kernel::ThreadScope scope(device.probe().mainThread());
        SetTimer(target, 1, 700, nullptr);
    }
    DWORD start = device.device().clock().now();
    ce::emu::ScriptRunner runner(device.device());
    int checkpoints = 0;
    runner.setCheckpoint([&] { ++checkpoints; });
    // Two waits in a row show that a timer keeps its rhythm across commands: the tick at 2800
    // comes 300 ms into the second wait.
    runner.run(ce::emu::ScriptParser::parse("wait 2500\nwait 2500"));
    std::vector<DWORD> times;
    for (const auto& m : device.recorder.messagesOf(target)) {
        if (m.message == WM_TIMER)
            times.push_back(m.time - start);
    }
    // Multiples of 700 up to the 5000 ms waited; the next would be 5600.
    EXPECT_EQ(times, (std::vector<DWORD>{700, 1400, 2100, 2800, 3500, 4200, 4900}));
    // Before each command, and after each second of a wait but its last part.
    EXPECT_EQ(checkpoints, 6);

    // A checkpoint that throws stops a long wait where it is.
    struct Stop {};
    checkpoints = 0;
    runner.setCheckpoint([&] {
        // The first call comes before the command and the next three after 1000, 2000 and 3000 ms,
        // so the fourth call throws with 3000 ms passed.
        if (++checkpoints == 4)
            throw Stop{};
    });
    start = device.device().clock().now();
    // The wait is a whole day of device time, so the test would run far longer if the exception
    // did not get out of the runner.
    EXPECT_THROW(runner.run(ce::emu::ScriptParser::parse("wait 86400000")), Stop);
    EXPECT_EQ(device.device().clock().now() - start, 3000u);
}

TEST_F(ScriptRunnerTest, ErrorsNameTheScriptFileAndAnExplainedImage)
{
    ce::emu::ScriptRunner runner(device.device());
    // The explanation is found whatever the case of the letters: it is given for "Other.exe" and
    // used for "OTHER.EXE", while the error keeps the spelling of the script.
    runner.explainUnknownImage("Other.exe", "its module is missing");
    struct Case {
        const char* source;
        const char* file;
        const char* error;
    };
    // Line numbers count from 1, and "script" stands in when the parser is given no file name.
    const Case cases[] = {
        {"wait 1\nclose Nobody", "dir/run.script", "dir/run.script:2: no window 'Nobody'"},
        {"close Nobody", "", "script:1: no window 'Nobody'"},
        {"launch OTHER.EXE", "", "script:1: cannot start OTHER.EXE: its module is missing"},
        {"launch another.exe", "", "script:1: unknown image 'another.exe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The text of the error matters here, so it is caught and compared; a script that runs to
        // its end is reported as a failure.
        try {
            runner.run(ce::emu::ScriptParser::parse(c.source, c.file));
            ADD_FAILURE() << "no error";
        } catch (const ce::emu::ScriptError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(ScriptRunnerFaults, CloseIsTheDevicesOwnPostAndTakesNoProgramFault)
{
    // The fault would make a program's PostMessageW call fail, and it is in place before Notes
    // starts.
    ShellDevice device("qvga", {"fail:PostMessageW"});
    device.launch(u"notes.exe");
    scripttest::run(device.device(), "close Notes");
    EXPECT_EQ(findWindow(u"Notes.MainWnd"), nullptr);
    // The fault is still waiting after the window has closed, so the close command did not go
    // through the call that programs make.
    EXPECT_EQ(device.device().faults().unusedCallFaults(),
              std::vector<std::string>{"PostMessageW"});
}

TEST_F(ScriptRunnerTest, ShellCommandsActLikeTheShell)
{
    device.launch(u"notes.exe");
    HWND notes = findWindow(u"Notes.MainWnd");
    run("sip show");
    EXPECT_TRUE(device.shell().sipVisible());
    // The input method's name is the rest of the line, spaces included. The larger keyboard is 110
    // high and keeps its bottom at 294, which puts its top at 184; the rectangle can be read while
    // the SIP is hidden.
    run("sip im Large Keyboard\nsip hide");
    EXPECT_FALSE(device.shell().sipVisible());
    EXPECT_TRUE(sameRect(device.shell().sipRect(), RECT{0, 184, 240, 294}));
    run("today");
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
    // Brings back the same window that "today" covered, so neither command ends or restarts the
    // program.
    run("switch Notes");
    EXPECT_EQ(GetForegroundWindow(), notes);
    run("minimize");
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
}

TEST(ScriptRunnerShell, ShellCommandsNeedTheWindowsWithTheirButtons)
{
    struct Case {
        const char* fault;
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"no-window:HHTaskBar", "minimize", "script:1: the device has no task bar"},
        {"no-window:HHTaskBar", "ok", "script:1: the device has no task bar"},
        {"no-window:MS_SIPBUTTON", "sip show", "script:1: the device has no SIP button"},
        {"no-window:MS_SIPBUTTON", "sip hide", "script:1: the device has no SIP button"},
        {"no-window:MS_SIPBUTTON", "sip im Keyboard", "script:1: the device has no SIP button"},
        {"no-window:DesktopExplorerWindow", "today", "script:1: the device has no Today screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The missing window is chosen when the device is built, so each case needs a device of
        // its own.
        ShellDevice device("qvga", {c.fault});
        device.launch(u"notes.exe");
        EXPECT_EQ(scripttest::errorOf(device.device(), c.command), c.error);
        // A refused command must not have shown the SIP on its way to the error.
        EXPECT_FALSE(device.shell().sipVisible());
    }
}

TEST_F(ScriptRunnerTest, KeysAndTextReachTheFocusWindow)
{
    device.launch(u"notes.exe");
    // One key command can press several keys, in the order written. The quotes are not typed; they
    // keep the space in front of X-1.
    run("type ab\nkey shift+c left backspace\ntype \" X-1\"");
    // "abC", caret before C, backspace removes b, then " X-1" is typed there.
    EXPECT_EQ(notesText(), u"a X-1C");
}

TEST_F(ScriptRunnerTest, TypeRefusesTextThatIsNotUtf8AndTypesNoneOfIt)
{
    device.launch(u"notes.exe");
    run("type ab");
    const std::string saveAs = "; save it as UTF-8, or as UTF-16 with a byte order mark";
    EXPECT_EQ(errorOf("type cd\ntype hello w\xf6rld"),
              "script:2: the script is not UTF-8 text (byte 0xF6 at column 13)" + saveAs);
    // These three bytes would encode U+D800, which UTF-8 does not allow. "type " takes 5 columns,
    // so the first byte is at 6.
    EXPECT_EQ(errorOf("type \xed\xa0\x80"),
              "script:1: the script is not UTF-8 text (byte 0xED at column 6)" + saveAs)
        << "a surrogate";
    EXPECT_EQ(notesText(), u"ab") << "no line of a script that is not UTF-8 is typed";
}

} // namespace

namespace {

TEST_F(ScriptRunnerTest, EditKeysCutAndPasteThroughTheDeviceClipboard)
{
    device.launch(u"notes.exe");
    run("type abc\nkey ctrl+a ctrl+x");
    EXPECT_EQ(notesText(), u"");
    // The cut text is still there in a later script, because the clipboard belongs to the device
    // and not to one run. Each paste goes in at the caret, behind the one before.
    run("key ctrl+v ctrl+v");
    EXPECT_EQ(notesText(), u"abcabc");
    // Home puts the caret before the first letter and delete removes the one after it, so "abcabc"
    // loses its first a.
    run("key home delete");
    EXPECT_EQ(notesText(), u"bcabc");
}

} // namespace

namespace {

// Adds a dialog with controls to the device of the base class. Base members are built first and
// destroyed last, so the device is there for the dialog's whole life.
class ScriptControlsTest : public ScriptRunnerTest {
  protected:
    LRESULT checkOf(HWND button) { return dialog.send(button, BM_GETCHECK); }

    ControlDialog dialog{device};
};

TEST_F(ScriptControlsTest, ControlIdsStandForTheCentresOfVisibleChildren)
{
    struct Case {
        const char* script;
        int id;
        std::vector<StylusEvent> expected; // client coordinates, times from the start
    };
    // The middle of a visible area of 40 by 20, in the control's own client coordinates.
    const std::vector<StylusEvent> tapped = {{WM_LBUTTONDOWN, 20, 10, 0},
                                             {WM_LBUTTONUP, 20, 10, 100}};
    // Ids may be decimal, hexadecimal or negative: 0x514 is 1300, and 0xFFFFFFFF is the same
    // 32-bit id as -1. A drag in 2 steps takes 40 ms, and its target sees only the last move and
    // the up.
    const Case cases[] = {
        {"tap @#1300", kTarget, tapped},
        {"tap @#0x514", kTarget, tapped},
        {"tap @#-1", kMinusOne, tapped},
        {"tap @#0xFFFFFFFF", kMinusOne, tapped},
        // Only its part on the screen (x 200 to 240) counts.
        {"tap @#1310", kPartlyOff, tapped},
        {"hold @#1301 300",
         kSecondTarget,
         {{WM_LBUTTONDOWN, 20, 10, 0}, {WM_LBUTTONUP, 20, 10, 300}}},
        {"down @#1300\nwait 5\nmove @#1300\nup",
         kTarget,
         {{WM_LBUTTONDOWN, 20, 10, 0}, {WM_MOUSEMOVE, 20, 10, 5}, {WM_LBUTTONUP, 20, 10, 5}}},
        // From the centre of one to the centre of the other; the first move lands between.
        {"drag @#1300 @#1301 2",
         kSecondTarget,
         {{WM_MOUSEMOVE, 20, 10, 40}, {WM_LBUTTONUP, 20, 10, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        device.recorder.clear();
        DWORD start = GetTickCount();
        run(c.script);
        std::vector<StylusEvent> events = stylusEventsOf(dialog.item(c.id));
        for (StylusEvent& e : events)
            e.time -= start;
        EXPECT_EQ(events, c.expected);
    }
    device.recorder.clear();
    // The same drag seen from its starting control, which gets the down and nothing more. The
    // clock now stands at the end of the drag, so the down was 40 ms ago.
    run("drag @#1300 @#1301 2");
    EXPECT_EQ(stylusEventsOf(dialog.item(kTarget)),
              (std::vector<StylusEvent>{{WM_LBUTTONDOWN, 20, 10, GetTickCount() - 40}}));
}

TEST_F(ScriptControlsTest, ControlIdTapsWorkTheControlsOnTheShownPage)
{
    run("tap @#1029");
    EXPECT_EQ(checkOf(dialog.item(kCheckBox)), BST_CHECKED);
    std::vector<WPARAM> commands;
    for (const auto& m : device.recorder.messagesOf(dialog.dialog())) {
        if (m.message == WM_COMMAND)
            commands.push_back(m.wParam);
    }
    // Exactly one click notice per tap, with the control id in the low half of wParam and the
    // notification code in the high half.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(kCheckBox, BN_CLICKED)}));
    // 0x405 is 1029 again, so the second tap clears the same box.
    run("tap @#0x405");
    EXPECT_EQ(checkOf(dialog.item(kCheckBox)), BST_UNCHECKED);

    // The hidden page is in front with the same id: the shown page's box is ticked.
    run("tap @#1100");
    EXPECT_EQ(checkOf(dialog.pageBox(true)), BST_CHECKED);
    EXPECT_EQ(checkOf(dialog.pageBox(false)), BST_UNCHECKED);

    // Ticking the second radio button has to clear the first, which shows the taps work the group
    // and not just one button.
    run("tap @#1040\ntap @#1041");
    EXPECT_EQ(checkOf(dialog.item(kRadioFirst)), BST_UNCHECKED);
    EXPECT_EQ(checkOf(dialog.item(kRadioSecond)), BST_CHECKED);
}

TEST_F(ScriptControlsTest, ControlIdsOfNoVisibleChildAreErrors)
{
    // A top-level window's id field holds its menu: it is no control id.
    HWND topLevel = nullptr;
    HMENU menu = nullptr;
    {
        ce::Kernel::ThreadScope scope(dialog.thread());
        menu = CreateMenu();
        topLevel = CreateWindowExW(0, kProbeClass, TEXT("Menu"), WS_VISIBLE, 0, 26, 240, 268,
                                   nullptr, menu, device.probe().instance(), nullptr);
        ASSERT_NE(topLevel, nullptr);
    }
    // The menu handle written as a number, to be tried as if it were a control id.
    std::string menuId = std::to_string(reinterpret_cast<uintptr_t>(menu));
    struct Case {
        std::string script;
        std::string error;
    };
    // The last case has a good start and a bad end. Both ends are looked up before the stylus goes
    // down, so the error leaves the first control untouched.
    const Case cases[] = {
        {"tap @#1200", "script:1: no visible window with id 1200"}, // wholly off the screen
        {"tap @#1101", "script:1: no visible window with id 1101"}, // on the hidden page
        {"tap @#-7", "script:1: no visible window with id -7"},
        {"tap @#" + menuId, "script:1: no visible window with id " + menuId},
        {"wait 1\ndrag @#1300 @#4242", "script:2: no visible window with id 4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        device.recorder.clear();
        EXPECT_EQ(errorOf(c.script), c.error);
        EXPECT_TRUE(stylusEventsOf(dialog.item(kTarget)).empty()) << "nothing was pressed";
        EXPECT_TRUE(stylusEventsOf(topLevel).empty());
    }
}

TEST_F(ScriptControlsTest, TabTapsTheNamedTabAsTheStylusWould)
{
    HWND tabs = dialog.item(kTabs);
    HWND small = dialog.item(kSmallTabs);
    DWORD start = GetTickCount();
    // Tab names match whatever the case of their letters, and the command takes the time of one
    // tap.
    run("tab splitter");
    EXPECT_EQ(dialog.send(tabs, TCM_GETCURSEL), 1);
    EXPECT_EQ(GetTickCount() - start, ce::emu::ScriptRunner::kTapMs);
    std::vector<WPARAM> notified;
    for (const auto& m : device.recorder.messagesOf(dialog.dialog())) {
        if (m.message == WM_NOTIFY)
            notified.push_back(m.wParam);
    }
    // TCN_SELCHANGING, then TCN_SELCHANGE.
    EXPECT_EQ(notified, (std::vector<WPARAM>{kTabs, kTabs}));

    // The second name may be quoted and is on the other strip, so the search covers all visible
    // tab controls and the first strip keeps its selection.
    run("tab ABOUT\ntab \"two\"");
    EXPECT_EQ(dialog.send(tabs, TCM_GETCURSEL), 2);
    EXPECT_EQ(dialog.send(small, TCM_GETCURSEL), 1);

    // The error lists the tabs of both strips in order. "Spl" below fails the same way, since the
    // beginning of a name is not enough.
    EXPECT_EQ(errorOf("tab Colours"), "script:1: no tab 'Colours' (the tabs are 'General', "
                                      "'Splitter', 'About', 'One', 'Two')");
    EXPECT_EQ(errorOf("tab Spl"), "script:1: no tab 'Spl' (the tabs are 'General', "
                                  "'Splitter', 'About', 'One', 'Two')");
    // A strip too narrow for its tabs: the second one is not shown.
    SetWindowPos(small, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Part of the first tab still shows in the 20 pixels left, which is enough to tap. The second
    // exists but has no place to tap, so it gets an error of its own.
    EXPECT_EQ(errorOf("tab One"), "(no error)");
    EXPECT_EQ(errorOf("tab Two"), "script:1: the tab 'Two' is not on the screen");
    // With both strips hidden there is nothing to search, and the error says so instead of listing
    // tabs.
    ShowWindow(tabs, SW_HIDE);
    ShowWindow(small, SW_HIDE);
    EXPECT_EQ(errorOf("tab General"), "script:1: no visible tab control");
}

} // namespace
