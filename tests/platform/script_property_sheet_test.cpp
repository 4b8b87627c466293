// Scripts on a real property sheet: `tab NAME` changes the page as a tap on the tab strip
// does, `@#ID` finds the control of the page showing though every page has one with that
// id, and the dump shows the sheet's tabs and the pages' check boxes.
#include "commctrl.h"
#include "controls_test_device.h"
#include "property_sheet_support.h"
#include "script_test_support.h"
#include "state_dump.h"
#include "support/modal_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kBox = 1029;

BOOL CALLBACK scriptedPageProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

class ScriptPropertySheetTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        sheettest::makePagesFrom(template_, scriptedPageProc, pages_);
        header_ = sheettest::maximisedSheet(pages_);
    }

    // Opens the sheet and runs one script line each time its loop waits (the loop takes the
    // stylus input of a line before the next), then cancels it.
    void runOnSheet(const std::vector<std::string>& lines, std::function<void()> check)
    {
        tandemo::test::Steps steps;
        for (const std::string& line : lines)
            steps.push_back([this, line] { scripttest::run(device.device(), line); });
        bool checked = false;
        steps.push_back([&] {
            checked = true;
            check();
            SendMessageW(GetForegroundWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        tandemo::test::withSteps(std::move(steps), [&] { return PropertySheetW(&header_); });
        EXPECT_TRUE(checked) << "the sheet closed before the checks";
    }

    controlstest::ControlsDevice device;

  private:
    // A page with one automatic check box of id kBox.
    std::vector<uint8_t> template_ =
        sheettest::pageWithCheckBox({160, 140}, {6, 10, 126, 22}, kBox, u"Show");
    HPROPSHEETPAGE pages_[3] = {};
    PROPSHEETHEADERW header_{};
};

TEST_F(ScriptPropertySheetTest, TabsAndControlIdsWorkThePageShowing)
{
    runOnSheet({"tab splitter", "tap @#1029", "tab ABOUT"}, [&] {
        // The sheet in front: its tab strip and its pages in order, each with its box.
        nlohmann::json sheet = ce::emu::dumpState(device.device())["windows"][0];
        std::vector<bool> shown;
        std::vector<int> checked;
        for (const nlohmann::json& child : sheet["children"]) {
            if (child["class"] == "SysTabControl32") {
                EXPECT_EQ(child["tabs"], (nlohmann::json{"General", "Splitter", "About"}));
                EXPECT_EQ(child["selected"], 2);
                continue;
            }
            ASSERT_EQ(child["children"].size(), 1u) << child.dump();
            const nlohmann::json& box = child["children"][0];
            EXPECT_EQ(box["id"], kBox);
            shown.push_back(child["visible"]);
            checked.push_back(box["checked"]);
        }
        EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
        EXPECT_EQ(checked, (std::vector<int>{0, 1, 0})) << "only the second page's was ticked";
    });
}

} // namespace
