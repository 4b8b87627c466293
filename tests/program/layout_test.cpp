// Splitter placement and layout: the geometry of every preset on a 240 x 320 screen, the SIP
// cases, clamping, the swap, the order in which the panes are refitted and the z-order.
#include "program/message_recorder.h"
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "app/messages.h"
#include "app/sip_watcher.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "resources/resource.h"
#include "splitter/splitter_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::WindowRect;

// Notes in the top pane and Inbox in the bottom pane, captured by the program's own code.
class TwoPanes : public ::testing::Test {
  protected:
    TwoPanes()
    {
        notes = program.Launch(u"notes.exe", L"Notes");
        calendar = program.Launch(u"stubborn.exe", L"Stubborn");
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, 0, true);
            CapturePane(true, &topPane, notes);
            CapturePane(false, &bottomPane, calendar);
        });
        program.Settle();
    }

    void Apply(int preset, int extra = 0)
    {
        program.host().run([&] { ApplySplitPreset(preset, extra, true); });
        program.Settle();
    }

    InProcessProgram program;
    HWND notes = NULL;
    HWND calendar = NULL;
};

struct PresetCase {
    const char* name;
    int preset;
    LONG splitterY;
    RECT topWindow;
    RECT bottomWindow;
    RECT bottomPaneRect;
};

const PresetCase kPresetCases[] = {
    {"top", SPLIT_TOP, 26, {0, 26, 240, 26}, {0, 40, 240, 294}, {0, 40, 240, 320}},
    {"middle", SPLIT_MIDDLE, 153, {0, 26, 240, 153}, {0, 167, 240, 294}, {0, 167, 240, 320}},
    {"bottom", SPLIT_BOTTOM, 280, {0, 26, 240, 280}, {0, 294, 240, 294}, {0, 294, 240, 320}},
};

TEST_F(TwoPanes, EveryPresetPlacesTheBarAndBothWindows)
{
    for (const PresetCase& c : kPresetCases) {
        SCOPED_TRACE(c.name);
        Apply(c.preset);
        EXPECT_EQ(splitterPos.x, 0);
        EXPECT_EQ(splitterPos.y, c.splitterY);
        EXPECT_RECT(MakeRect(0, c.splitterY, 240, c.splitterY + 14), WindowRect(SplitterBar));
        EXPECT_RECT(c.topWindow, WindowRect(notes));
        EXPECT_RECT(c.bottomWindow, WindowRect(calendar));
        EXPECT_RECT(c.bottomPaneRect, bottomPane.paneRect);
    }
}

} // namespace
