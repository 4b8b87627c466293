// Scripts on a real property sheet: `tab NAME` changes the page as a tap on the tab strip
// does, `@#ID` finds the control of the page showing though every page has one with that
// id, and the dump shows the sheet's tabs and the pages' check boxes.
#include "commctrl.h"
#include "controls_test_device.h"
#include "script_parser.h"
#include "script_runner.h"
#include "state_dump.h"
#include "support/resource_bytes.h"
#include "user/controls/modal_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kBox = 1029;

BOOL CALLBACK pageProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A page: a child dialog with one automatic check box of id kBox.
std::vector<uint8_t> pageWithCheckBox()
{
    tandemo::test::ResourceBytes page;
    page.dword(WS_CHILD | WS_VISIBLE).dword(0).word(1);
    page.word(0).word(0).word(160).word(140); // x, y, cx, cy
    page.word(0).word(0).text(u"");           // no menu, default class, no title
    page.align();
    page.dword(WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX).dword(0);
    page.word(6).word(10).word(120).word(12).word(kBox);
    page.word(0xFFFF).word(0x0080).text(u"Show"); // the button class by atom
    page.word(0);                                 // no creation data
    return page.data;
}

class ScriptPropertySheetTest : public ::testing::Test {
  protected:
    ScriptPropertySheetTest()
    {
        const char16_t* titles[] = {u"General", u"Splitter", u"About"};
        for (int i = 0; i < 3; ++i) {
            PROPSHEETPAGEW page{};
            page.dwSize = 40; // the device's record size
            page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_PREMATURE;
            page.pResource = reinterpret_cast<const DLGTEMPLATE*>(template_.data());
            page.pszTitle = reinterpret_cast<LPCWSTR>(titles[i]);
            page.pfnDlgProc = pageProc;
            pages_[i] = CreatePropertySheetPageW(&page);
        }
        header_.dwSize = 40;
        header_.dwFlags = PSH_MAXIMIZE;
        header_.nPages = 3;
        header_.phpage = pages_;
    }
    ~ScriptPropertySheetTest() override { ce::setModalIdleHook(nullptr); }

    // Opens the sheet and runs one script line each time its loop waits (the loop takes the
    // stylus input of a line before the next), then cancels it.
    void runOnSheet(std::vector<std::string> lines, std::function<void()> check)
    {
        size_t next = 0;
        bool checked = false;
        ce::setModalIdleHook([&] {
            if (next < lines.size()) {
                ce::emu::ScriptRunner(device.device())
                    .run(ce::emu::ScriptParser::parse(lines[next++]));
                return true;
            }
            if (next++ == lines.size()) {
                checked = true;
                check();
                SendMessageW(GetForegroundWindow(), WM_COMMAND, IDCANCEL, 0);
                return true;
            }
            return false;
        });
        PropertySheetW(&header_);
        EXPECT_TRUE(checked) << "the sheet closed before the checks";
    }

    controlstest::ControlsDevice device;

  private:
    std::vector<uint8_t> template_ = pageWithCheckBox();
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
