// Parsing of the binary menu resource: the standard and the extended form, and damaged
// resources that must give a readable error instead of a menu.
#include "user/menu_template.h"

#include "support/resource_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using tandemo::test::ResourceBytes;

// POPUP "App" { POPUP "Switch To" { "<none>" 50000 } "Show &Applications" 40008,
// SEPARATOR, "Capture Top" 40004 GRAYED, "Exit" 40007 CHECKED }
std::vector<uint8_t> standardMenu()
{
    ResourceBytes b;
    // The header of the standard form: version 0 and no extra header bytes.
    b.word(0).word(0);
    // A popup has no id word, so its text follows the flags directly and its children come next.
    // MF_END marks the last item of a level: App is the only one at the top.
    b.word(MF_POPUP | MF_END).text(u"App");
    b.word(MF_POPUP).text(u"Switch To");
    // MF_END closes the list of Switch To, so the next item belongs to App again.
    b.word(MF_END).word(50000).text(u"<none>");
    b.word(0).word(40008).text(u"Show &Applications");
    // In the standard form a separator is an item with no flags, id 0 and an empty text.
    b.word(0).word(0).text(u"");
    b.word(MF_GRAYED).word(40004).text(u"Capture Top");
    b.word(MF_END | MF_CHECKED).word(40007).text(u"Exit");
    return b.data;
}

TEST(MenuTemplateTest, StandardMenuGivesItemsWithFlagsIdsTextsAndSubmenus)
{
    auto bytes = standardMenu();
    std::string error;
    auto parsed = ce::MenuTemplate::parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->items().size(), 1u);
    const auto& app = parsed->items()[0];
    EXPECT_TRUE(app.popup);
    EXPECT_EQ(app.text, u"App");
    struct Expected {
        std::u16string text;
        UINT id;
        bool popup;
        bool separator;
        UINT state;
    };
    // The parser keeps the '&' in a text, and a popup gets id 0 because the resource holds none
    // for it.
    const Expected expected[] = {
        {u"Switch To", 0, true, false, 0},
        {u"Show &Applications", 40008, false, false, 0},
        {u"", 0, false, true, 0},
        {u"Capture Top", 40004, false, false, MF_GRAYED},
        {u"Exit", 40007, false, false, MF_CHECKED},
    };
    ASSERT_EQ(app.children.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& item = app.children[i];
        EXPECT_EQ(item.text, expected[i].text) << i;
        EXPECT_EQ(item.id, expected[i].id) << i;
        EXPECT_EQ(item.popup, expected[i].popup) << i;
        EXPECT_EQ((item.type & MFT_SEPARATOR) != 0, expected[i].separator) << i;
        EXPECT_EQ(item.state, expected[i].state) << i;
    }
    ASSERT_EQ(app.children[0].children.size(), 1u);
    EXPECT_EQ(app.children[0].children[0].id, 50000u);
    EXPECT_EQ(app.children[0].children[0].text, u"<none>");
}

TEST(MenuTemplateTest, ExtendedMenuIsReadWithItsAlignment)
{
    ResourceBytes b;
    // The extended header: version 1, an offset of 4 to the first item, and a help id that fills
    // those 4 bytes.
    b.word(1).word(4).dword(0);
    // Each item is type, state, id, a flag word and the text. Here 0x01 marks a popup and 0x80 the
    // last item of its level. Items start on a 4-byte boundary, and a popup has a help id after
    // the padding, before its children.
    b.dword(MFT_STRING).dword(0).dword(0).word(0x01 | 0x80).text(u"Pop").align().dword(0);
    b.dword(MFT_STRING).dword(MFS_CHECKED).dword(7).word(0).text(u"Seven").align();
    b.dword(MFT_SEPARATOR).dword(0).dword(0).word(0).text(u"").align();
    b.dword(MFT_STRING).dword(MFS_GRAYED).dword(9).word(0x80).text(u"Nine").align();
    std::string error;
    auto parsed = ce::MenuTemplate::parse(b.data.data(), b.data.size(), error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->items().size(), 1u);
    const auto& children = parsed->items()[0].children;
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].text, u"Seven");
    EXPECT_EQ(children[0].id, 7u);
    EXPECT_EQ(children[0].state, static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(children[1].type & MFT_SEPARATOR);
    EXPECT_EQ(children[2].id, 9u);
    // MFS_GRAYED has more bits than MF_GRAYED (3 against 1), and the state is expected just as the
    // resource gives it.
    EXPECT_EQ(children[2].state, static_cast<UINT>(MFS_GRAYED));
}

TEST(MenuTemplateTest, DamagedResourcesAreRefusedWithAReason)
{
    auto whole = standardMenu();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The cuts start from a valid menu, so the missing bytes are the only damage. Eleven bytes are
    // 4 of header, 2 of flags and 5 of "App", which ends in the middle of its last letter.
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", {0, 0, 0, 0}},
        {"cut inside a text", std::vector<uint8_t>(whole.begin(), whole.begin() + 11)},
        {"last item missing", std::vector<uint8_t>(whole.begin(), whole.end() - 12)},
        {"unknown version", ResourceBytes().word(7).word(0).word(MF_END).word(1).text(u"x").data},
        {"unknown flags",
         ResourceBytes().word(0).word(0).word(MF_END | 0x2000).word(1).text(u"x").data},
    };
    // A menu that nests itself deeper than any real one.
    ResourceBytes deep;
    // Each popup is the last item of its level and the next one is its child, so the levels go
    // straight down, 40 deep.
    deep.word(0).word(0);
    for (int i = 0; i < 40; ++i)
        deep.word(MF_POPUP | MF_END).text(u"p");
    cases.push_back({"nesting", deep.data});
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ce::MenuTemplate::parse(c.bytes.data(), c.bytes.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
