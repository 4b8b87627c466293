// The sample applications: their windows as Pocket PC programs make them, and their answer to
// a work-area change (main window = work area less the 26-pixel menu bar).
#include "shell_test_device.h"

#include <functional>

using namespace shelltest;

namespace {

// Names a sample program and how to find its main window again: the image is launched, and the
// class and title go to findWindow. Three tests loop over the table for the rules these programs
// share, and the others launch one program for behaviour of its own. Posted messages and timers
// take effect once a test calls pump() or advance(), so results are read after that.
struct AppCase {
    const char16_t* image;
    const char16_t* className; // the main window: the one that follows the work area
    // Empty for the calendar, whose view has no text, and null for the help viewer, whose title
    // has a test of its own.
    const char16_t* title;
};

const AppCase kSampleApps[] = {
    {u"notes.exe", u"Notes.MainWnd", u"Notes"}, {u"inbox.exe", u"Inbox.MainWnd", u"Inbox"},
    {u"calendar.exe", u"Calendar.View", u""},   {u"stubborn.exe", u"Stubborn.MainWnd", u"Stubborn"},
    {u"peghelp.exe", u"Help.MainWnd", nullptr},
};

// Narrows unit by unit, which is right only for ASCII text such as the image names here.
std::string nameOf(const char16_t* text)
{
    return std::string(text, text + std::char_traits<char16_t>::length(text));
}

TEST(EmulatorApps, MainWindowsFollowTheWorkAreaLessTheirMenuBar)
{
    for (const AppCase& app : kSampleApps) {
        SCOPED_TRACE(nameOf(app.image));
        // A new device for each program, so no earlier one can hold the foreground or a changed
        // work area.
        ShellDevice device;
        ce::Process* process = device.launch(app.image);
        ASSERT_NE(process, nullptr);
        HWND main = findWindow(app.className, app.title);
        ASSERT_NE(main, nullptr);
        // The work area starts at 26 and ends at the screen's bottom, 320; less the 26-pixel menu
        // bar that leaves 294.
        EXPECT_TRUE(sameRect(windowRect(main), RECT{0, 26, 240, 294}))
            << rectText(windowRect(main));
        EXPECT_EQ(GetForegroundWindow(), main);
        // Not dialog-like: the program may capture it.
        EXPECT_EQ(GetWindowLongW(main, GWL_STYLE) & WS_CAPTION, 0);

        // What the program does to fit a window into a pane.
        RECT pane = {0, 26, 240, 160};
        RECT whole{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &whole, 0);
        // The pane has to be in place before the message, because the program reads the work area
        // while handling it. SendMessageW returns only after that, so the whole area can be put
        // back at once.
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &pane, 0);
        SendMessageW(main, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &whole, 0);
        // The pane's bottom less the menu bar: 160 - 26 = 134. Putting the whole area back without
        // a message has not moved the window.
        EXPECT_TRUE(sameRect(windowRect(main), RECT{0, 26, 240, 134}))
            << rectText(windowRect(main));

        // Other setting changes leave it alone.
        SendMessageW(main, WM_SETTINGCHANGE, SPI_SETCURRENTIM, 0);
        // The work area is whole again here, so a program that refitted on this message would be
        // back at 294.
        EXPECT_TRUE(sameRect(windowRect(main), RECT{0, 26, 240, 134}));
    }
}

TEST(EmulatorApps, EachApplicationHasItsOwnMenuBarAndProcess)
{
    // All the programs share one device, so a bar owned by another program's window would show up
    // in the count.
    ShellDevice device;
    for (const AppCase& app : kSampleApps)
        device.launch(app.image);
    for (const AppCase& app : kSampleApps) {
        SCOPED_TRACE(nameOf(app.image));
        HWND main = findWindow(app.className, app.title);
        ASSERT_NE(main, nullptr);
        DWORD pid = 0;
        DWORD tid = GetWindowThreadProcessId(main, &pid);
        int bars = 0;
        // Menu bars are top-level windows tied to their program by ownership, so the walk goes
        // over the desktop's children and compares owners.
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
             h = GetWindow(h, GW_HWNDNEXT)) {
            if (classOf(h) == u"menu_worker" && GetWindow(h, GW_OWNER) == main) {
                ++bars;
                EXPECT_EQ(GetWindowThreadProcessId(h, nullptr), tid);
            }
        }
        EXPECT_EQ(bars, 1);
        ce::Process* process = device.device().kernel().findProcess(pid);
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(process->image(), app.image);
    }
}

TEST(EmulatorApps, InboxHasItsStatusBarAndListAndComposesOnItsThread)
{
    ShellDevice device;
    device.launch(u"inbox.exe");
    HWND inbox = findWindow(u"Inbox.MainWnd", u"Inbox");
    ASSERT_NE(inbox, nullptr);
    std::vector<std::u16string> children;
    for (HWND child = GetWindow(inbox, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(classOf(child));
    EXPECT_NE(std::find(children.begin(), children.end(), u"msctls_statusbar32"), children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), u"SysListView32"), children.end());

    // "New" on the menu bar, as the bar posts it.
    PostMessageW(inbox, WM_COMMAND, MAKEWPARAM(1001, 0), 0);
    // The command only waits in the queue until the program's message loop runs.
    device.pump();
    HWND compose = findWindow(nullptr, u"New Message");
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(GetWindowThreadProcessId(compose, nullptr), GetWindowThreadProcessId(inbox, nullptr));
    EXPECT_NE(GetWindowLongW(compose, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN, 0);
}

TEST(EmulatorApps, CalendarViewIsOwnedByAHiddenCalendarWindow)
{
    ShellDevice device;
    device.launch(u"calendar.exe");
    HWND view = findWindow(u"Calendar.View");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_EQ(GetWindowTextLengthW(view), 0);
    HWND owner = GetWindow(view, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    // Looked up by title alone: the view's own text is empty, so the title belongs to the hidden
    // owner.
    EXPECT_EQ(owner, findWindow(nullptr, u"Calendar"));
    EXPECT_EQ(GetParent(view), owner);
}

TEST(EmulatorApps, FindIsDialogLike)
{
    ShellDevice device;
    device.launch(u"tool.exe");
    HWND find = findWindow(nullptr, u"Find");
    ASSERT_NE(find, nullptr);
    EXPECT_NE(GetWindowLongW(find, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_EQ(GetForegroundWindow(), find);
    // The task bar offers ok for it, which closes it.
    EXPECT_TRUE(ce::Shell::wantsOkButton(find));
    // Acts on the foreground window, which is why the test first makes sure that this is Find.
    ASSERT_TRUE(device.shell().okForeground());
    device.pump();
    EXPECT_FALSE(IsWindow(find));
}

TEST(EmulatorApps, StubbornGrowsToTheWholeScreenEverySecond)
{
    ShellDevice device;
    device.launch(u"stubborn.exe");
    HWND stubborn = findWindow(nullptr, u"Stubborn");
    ASSERT_NE(stubborn, nullptr);
    EXPECT_TRUE(sameRect(windowRect(stubborn), RECT{0, 26, 240, 294}));
    device.device().advance(1000);
    EXPECT_TRUE(sameRect(windowRect(stubborn), RECT{0, 0, 240, 320}));
    MoveWindow(stubborn, 0, 26, 240, 100, TRUE);
    // The timer fired at 1000, so it is next due at 2000: at 1999 the moved window still stands at
    // 26 to 126, and one millisecond later it fills the screen.
    device.device().advance(999);
    EXPECT_TRUE(sameRect(windowRect(stubborn), RECT{0, 26, 240, 126}));
    device.device().advance(1);
    EXPECT_TRUE(sameRect(windowRect(stubborn), RECT{0, 0, 240, 320}));
}

TEST(EmulatorApps, HelpViewerIsTitledHelpWhateverItShows)
{
    ShellDevice device;
    device.launch(u"peghelp.exe", u"file:Tandemo.htm#Main_Contents");
    EXPECT_NE(findWindow(u"Help.MainWnd", u"Help"), nullptr);
}

TEST(EmulatorApps, ClosingTheMainWindowEndsTheProcessWithExitCodeZero)
{
    for (const AppCase& app : kSampleApps) {
        SCOPED_TRACE(nameOf(app.image));
        ShellDevice device;
        ce::Process* process = device.launch(app.image);
        HWND main = findWindow(app.className, app.title);
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_CLOSE, 0, 0);
        device.pump();
        // The process object is read after its program has ended, so it must outlive the run.
        EXPECT_FALSE(process->running());
        EXPECT_EQ(process->exitCode(), 0);
        EXPECT_FALSE(IsWindow(main));
    }
}

} // namespace
