// The program's own menu (resource 119 of tandemo.res) read and built as LoadMenuW does:
// the application menu with its submenus, ids and initial states.
#include "controls_test_device.h"
#include "resources/resource_file.h"
#include "user/menu_template.h"
#include "user/window_manager.h"
#include "program_resource_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using tandemo::test::programResourcePath;

TEST(ProgramMenuTest, ApplicationMenuHasItsItemsInOrder)
{
    std::string error;
    auto file = ce::ResourceFile::load(programResourcePath(), error);
    ASSERT_NE(file, nullptr) << error;
    // Type 4 is the standard resource type for menus, RT_MENU.
    auto bytes = file->lookup(ce::ResourceName::ordinal(4), ce::ResourceName::ordinal(119));
    ASSERT_FALSE(bytes.empty());
    auto parsed = ce::MenuTemplate::parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(parsed) << error;

    // Reading and parsing need no device, but build does: it takes the menu table of the current
    // device, so this must be constructed first.
    controlstest::ControlsDevice device;
    HMENU bar = parsed->build(ce::Device::current()->windows().menus());
    HMENU app = GetSubMenu(bar, 0);
    ASSERT_NE(app, nullptr);
    struct Expected {
        std::u16string text; // "-" for a separator
        UINT id;             // 0 for a submenu
        UINT state;
    };
    const Expected expected[] = {
        {u"Switch To", 0, 0}, {u"Show Applications", 40008, 0},
        {u"-", 0, 0},         {u"Capture", 0, 0},
        {u"Release", 0, 0},   {u"-", 0, 0},
        {u"Undo", 40013, 0},  {u"-", 0, 0},
        {u"Copy", 40016, 0},  {u"Cut", 40015, 0},
        {u"Paste", 40017, 0}, {u"Delete", 40012, 0},
        {u"-", 0, 0},         {u"Select All", 40011, 0},
        {u"-", 0, 0},         {u"Preferences...", 40010, 0},
        {u"Exit", 40007, 0},
    };
    // An ASSERT, because the loop below indexes `expected` by menu position.
    ASSERT_EQ(GetMenuItemCount(app), static_cast<int>(std::size(expected)));
    for (int i = 0; i < GetMenuItemCount(app); ++i) {
        WCHAR text[64] = {};
        // Made anew for each item because GetMenuItemInfoW writes its results back into the
        // structure, cch included.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(app, i, TRUE, &info));
        const Expected& e = expected[i];
        std::u16string shown =
            (info.fType & MFT_SEPARATOR) ? u"-" : std::u16string(reinterpret_cast<char16_t*>(text));
        // The table holds the texts as the user sees them, without the '&' mnemonic marks.
        std::erase(shown, u'&');
        EXPECT_EQ(shown, e.text) << i;
        // Submenus and separators have 0 in the table, and their ids are not compared.
        if (e.id) {
            EXPECT_EQ(info.wID, e.id) << i;
        }
        EXPECT_EQ(info.hSubMenu != nullptr,
                  e.text == u"Switch To" || e.text == u"Capture" || e.text == u"Release")
            << i;
        EXPECT_EQ(info.fState & (MF_GRAYED | MF_CHECKED), e.state) << i;
    }
    HMENU switchTo = GetSubMenu(app, 0);
    ASSERT_EQ(GetMenuItemCount(switchTo), 1);
    // CheckMenuItem returns the previous state, or 0xFFFFFFFF if there is no such item, so this
    // proves both that 50000 exists and that it was unchecked.
    EXPECT_EQ(CheckMenuItem(switchTo, 50000, MF_BYCOMMAND | MF_UNCHECKED),
              static_cast<DWORD>(MF_UNCHECKED));
    HMENU capture = GetSubMenu(app, 3);
    // 40004 is not among the application menu's own items above; a search by command also looks
    // into submenus. EnableMenuItem returns the previous state, so MF_GRAYED means the item
    // started out grayed.
    EXPECT_EQ(EnableMenuItem(app, 40004, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(capture, 1, MF_BYPOSITION | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    HMENU release = GetSubMenu(app, 4);
    EXPECT_EQ(GetMenuItemCount(release), 2);
    // Anything but 0xFFFFFFFF means the item was found.
    EXPECT_NE(CheckMenuItem(release, 40019, MF_BYCOMMAND), 0xFFFFFFFF);
    EXPECT_NE(CheckMenuItem(release, 40018, MF_BYCOMMAND), 0xFFFFFFFF);
}

} // namespace
