// The emulator's message trace: what --trace takes, the names it prints, and the lines of a
// run, one per message delivered, in the order the windows got them.
#include "emulator_test_support.h"

#include "message_names.h"
#include "message_trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using emutest::WorkingFolder;

// The argument is either the bare word, which gives an empty class name, or the word, a colon and
// a class name, which gives that name. The match is exact and case-sensitive, and a colon with
// nothing after it is refused like the other bad spellings.
TEST(MessageTrace, TakesMessagesOrOneClass)
{
    EXPECT_EQ(ce::emu::traceClassOf("messages"), "");
    EXPECT_EQ(ce::emu::traceClassOf("messages:Notes.MainWnd"), "Notes.MainWnd");
    for (const char* bad : {"", "message", "Messages", "messages:", "messages;Notes", "keys"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ce::emu::traceClassOf(bad), std::invalid_argument);
    }
}

// Private messages are counted in decimal from 0x0400, so 0x0598 is 0x198 above it and prints as
// WM_USER+408. Numbers with no name on either side of that range, here 0x0099 and 0xC123, fall
// back to four hex digits.
TEST(MessageTrace, NamesSystemMessagesAndCountsPrivateOnesFromWmUser)
{
    struct {
        unsigned message;
        const char* name;
    } const cases[] = {
        {0x000F, "WM_PAINT"},    {0x001A, "WM_SETTINGCHANGE"}, {0x0047, "WM_WINDOWPOSCHANGED"},
        {0x00F0, "BM_GETCHECK"}, {0x0401, "WM_USER+1"},        {0x0598, "WM_USER+408"},
        {0x0700, "WM_USER+768"}, {0x0099, "0x0099"},           {0xC123, "0xC123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ce::emu::messageName(c.message), c.name) << std::hex << c.message;
}

struct TraceLine {
    unsigned long time = 0;
    std::string window, windowClass, message, wParam, lParam, kind;
};

// Runs the script in a folder of its own and splits the captured trace into fields. An empty
// windowClass traces every window. A failed run or a malformed line is reported without stopping,
// so callers still get whatever lines were read.
std::vector<TraceLine> traceOf(const std::string& script, const std::string& windowClass)
{
    WorkingFolder folder;
    folder.write("run.script", script);
    std::ostringstream trace;
    ce::emu::SessionOptions options = emutest::scriptOptions(folder / "run.script");
    options.traceClass = windowClass;
    options.traceOutput = &trace;
    emutest::RunResult result = emutest::run(options);
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<TraceLine> lines;
    std::istringstream in(trace.str());
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        TraceLine line;
        fields >> line.time >> line.window >> line.windowClass >> line.message >> line.wParam >>
            line.lParam >> line.kind;
        // The stream is tested first because peek at the end of the text sets its fail bit. A
        // missing field fails the first half; an extra field or a trailing space fails the second.
        EXPECT_TRUE(fields && fields.peek() == EOF) << "seven fields: " << text;
        lines.push_back(line);
    }
    return lines;
}

TEST(MessageTrace, ARunPrintsEachMessageTheWindowsOfAClassGetInOrder)
{
    // Notes' text box fills its client area, below the 26-pixel task bar.
    std::vector<TraceLine> lines = traceOf("launch notes.exe\ntap 120 100\n", "edit");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().message, "WM_CREATE");
    EXPECT_EQ(lines.front().kind, "sent");
    bool pressPosted = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].windowClass, "EDIT");
        EXPECT_EQ(lines[i].window, lines.front().window) << "one window of that class";
        // Messages may share a time, so the order asked for is only that time never goes back.
        if (i > 0) {
            EXPECT_GE(lines[i].time, lines[i - 1].time);
        }
        EXPECT_EQ(lines[i].wParam.rfind("0x", 0), 0u);
        // The position is packed with y in the high word and x in the low one: 0x4a is 74, which
        // is 100 less the 26 pixels of the bar, and 0x78 is 120.
        pressPosted = pressPosted || (lines[i].message == "WM_LBUTTONDOWN" &&
                                      lines[i].kind == "posted" && lines[i].lParam == "0x004a0078");
    }
    // The tap at (120, 100) reaches the box at (120, 74) of its client area, as input.
    EXPECT_TRUE(pressPosted);
}

TEST(MessageTrace, WithoutAClassEveryWindowIsTraced)
{
    std::vector<TraceLine> lines = traceOf("launch notes.exe\n", "");
    std::set<std::string> classes;
    for (const TraceLine& line : lines)
        classes.insert(line.windowClass);
    for (const char* expected : {"HHTaskBar", "DesktopExplorerWindow", "Notes.MainWnd"})
        EXPECT_EQ(classes.count(expected), 1u) << expected;
}

} // namespace
