// The program's compiled resources (tandemo.res beside the test binary): every bitmap pixel
// by pixel against the tables it was drawn from, the application menu, the dialog templates
// field by field, and the icon.
#include "base/text.h"
#include "resources/resource_file.h"
#include "windows.h"

#include "support/picture_tables.h"
#include "program_resource_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

using ce::ResourceName;

using tandemo::test::programResourcePath;

// The tests share one parsed file, loaded before the first of them and released after the last.
// They only read it, so their order does not matter. resource() relies on file_ being set, that
// is, on a successful load.
class ProgramResources : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        std::string error;
        file_ = ce::ResourceFile::load(programResourcePath(), error);
        ASSERT_NE(file_, nullptr) << error;
    }
    static void TearDownTestSuite() { file_.reset(); }

    // Returns a view that does not own its bytes, so it must not be used after file_ is reset. A
    // missing resource gives an empty span.
    static std::span<const uint8_t> resource(uint16_t type, uint16_t id)
    {
        return file_->lookup(ResourceName::ordinal(type), ResourceName::ordinal(id));
    }

    static std::shared_ptr<ce::ResourceFile> file_;
};

std::shared_ptr<ce::ResourceFile> ProgramResources::file_;

// Little-endian reading with bounds checks; a read past the end fails the test.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
    uint16_t word()
    {
        // EXPECT_LE records the failure but does not leave the method, so the condition below is
        // what prevents the read. The caller then gets 0 and the position stays put, which makes
        // string() stop.
        EXPECT_LE(at_ + 2, data_.size()) << "read past the end";
        if (at_ + 2 > data_.size())
            return 0;
        uint16_t value = uint16_t(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }
    uint32_t dword()
    {
        // The low half is read in a statement of its own, because the order of two word() calls
        // within one expression is not fixed.
        uint32_t low = word();
        return low | (uint32_t(word()) << 16);
    }
    // Takes UTF-16 units up to a zero, which is consumed but not returned. The end of the data
    // also stops it; with a single odd byte left, word() fails the test and its 0 ends the loop.
    std::u16string string()
    {
        std::u16string text;
        while (at_ < data_.size()) {
            char16_t c = char16_t(word());
            if (c == 0)
                break;
            text.push_back(c);
        }
        return text;
    }
    // Rounds up relative to the start of the data: 18 becomes 20 and 24 stays 24. The result may
    // lie past the end, which the next word() reports.
    void align4() { at_ = (at_ + 3) & ~size_t(3); }
    size_t offset() const { return at_; }

  private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

// The glyph and eye tables, one character per pixel, row 0 at the top.
const std::map<char, COLORREF> glyphColours = {{'.', RGB(255, 251, 240)},
                                               {'X', RGB(4, 4, 4)},
                                               {'o', RGB(192, 192, 192)},
                                               {'+', RGB(134, 134, 134)}};
// Keys are case-sensitive and belong to one palette: the grey of 192 is 'G' here but 'o' for the
// glyphs.
const std::map<char, COLORREF> eyeColours = {{'N', RGB(0, 0, 128)},     {'X', RGB(4, 4, 4)},
                                             {'W', RGB(255, 255, 255)}, {'O', RGB(204, 204, 102)},
                                             {'L', RGB(221, 221, 221)}, {'G', RGB(192, 192, 192)},
                                             {'M', RGB(134, 134, 134)}, {'B', RGB(0, 0, 255)},
                                             {'P', RGB(153, 255, 153)}, {'D', RGB(51, 153, 102)}};

// colours points at one of the two maps above, and rows holds pointers to the table text, not
// copies of it.
struct PictureTable {
    uint16_t id;
    const std::map<char, COLORREF>* colours;
    std::vector<const char*> rows;
};

// The tables of tests/support/picture_tables.h, by bitmap.
std::vector<PictureTable> pictureTables()
{
    using namespace tandemo::test;
    std::vector<PictureTable> tables;
    // Ids and rows are taken at the same index, so the two arrays must list the glyph bitmaps in
    // the same order.
    for (int zone = 0; zone < 5; ++zone) {
        tables.push_back({uint16_t(kGlyphBitmapIds[zone]),
                          &glyphColours,
                          {std::begin(kGlyphRows[zone]), std::end(kGlyphRows[zone])}});
    }
    tables.push_back({112, &eyeColours, {std::begin(kOpenEyeRows), std::end(kOpenEyeRows)}});
    tables.push_back({111, &eyeColours, {std::begin(kClosedEyeRows), std::end(kClosedEyeRows)}});
    return tables;
}

struct Dib {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    std::vector<COLORREF> pixels; // top row first
};

// A packed 24-bit DIB, read here independently of the platform's decoder.
Dib readDib(std::span<const uint8_t> data)
{
    Dib dib;
    Cursor cursor(data);
    uint32_t headerSize = cursor.dword();
    EXPECT_EQ(headerSize, 40u);
    // Read as signed, so a top-down DIB shows its negative height and is turned away below instead
    // of passing for a huge one.
    dib.width = int32_t(cursor.dword());
    dib.height = int32_t(cursor.dword());
    cursor.word(); // planes
    dib.bitCount = cursor.word();
    dib.compression = cursor.dword();
    // The rest holds for 24-bit, bottom-up images. For others the fields read so far are returned
    // without pixels, and the caller's comparisons report them.
    if (dib.bitCount != 24 || dib.width <= 0 || dib.height <= 0)
        return dib;
    // Rows are padded to a multiple of 4 bytes: 220 pixels take 660 bytes and need no padding, 3
    // pixels take 9 and are stored as 12.
    size_t stride = (size_t(dib.width) * 3 + 3) / 4 * 4;
    EXPECT_GE(data.size(), headerSize + stride * dib.height);
    if (data.size() < headerSize + stride * dib.height)
        return dib;
    for (int y = 0; y < dib.height; ++y) {
        // Rows are stored bottom up, so y = 0 of a 36-row image comes from stored row 35. At 24
        // bits the pixels start right behind the header, with no colour table between.
        const uint8_t* row = data.data() + headerSize + stride * (dib.height - 1 - y);
        for (int x = 0; x < dib.width; ++x)
            dib.pixels.push_back(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    return dib;
}

TEST_F(ProgramResources, GlyphAndEyeBitmapsAreExactlyTheirTables)
{
    for (const PictureTable& table : pictureTables()) {
        SCOPED_TRACE("bitmap " + std::to_string(table.id));
        Dib dib = readDib(resource(2, table.id));
        // Depth and size end the test on a mismatch, because the loops below index by them. The
        // width comes from row 0, so the rows of one table have to be equally long.
        ASSERT_EQ(dib.bitCount, 24);
        EXPECT_EQ(dib.compression, 0u);
        ASSERT_EQ(dib.width, int(std::strlen(table.rows[0])));
        ASSERT_EQ(dib.height, int(table.rows.size()));
        for (int y = 0; y < dib.height; ++y) {
            for (int x = 0; x < dib.width; ++x) {
                // at() throws for a character that has no colour in the palette, so a slip in a
                // table fails the test instead of passing for some default colour.
                COLORREF expected = table.colours->at(table.rows[y][x]);
                EXPECT_EQ(dib.pixels[size_t(y) * dib.width + x], expected)
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// Size and depth are compared here, not the pixels. A missing bitmap fails too, as the reader then
// reads past the end of an empty span.
TEST_F(ProgramResources, BannerIs220By36At24Bits)
{
    Dib banner = readDib(resource(2, 124));
    EXPECT_EQ(banner.width, 220);
    EXPECT_EQ(banner.height, 36);
    EXPECT_EQ(banner.bitCount, 24);
}

// The template stores no id for a popup, so id is 0 there. A separator also has id 0, with an
// empty text, and popup tells the two apart.
struct MenuEntry {
    std::u16string text;
    WORD id;
    bool grayed;
    std::vector<MenuEntry> submenu;
    bool popup = false;
};

// Reads the items of one level of a standard MENU template.
std::vector<MenuEntry> readMenuLevel(Cursor& cursor)
{
    std::vector<MenuEntry> items;
    for (;;) {
        WORD flags = cursor.word();
        MenuEntry item;
        item.popup = (flags & MF_POPUP) != 0;
        item.grayed = (flags & MF_GRAYED) != 0;
        // A popup has no id word. Reading one would take the first letter of its text as the id
        // and shift what follows.
        item.id = item.popup ? 0 : cursor.word();
        item.text = cursor.string();
        // The children follow the popup's text directly. The cursor is shared by reference, so
        // after the recursive call it stands at the popup's next sibling.
        if (item.popup)
            item.submenu = readMenuLevel(cursor);
        items.push_back(std::move(item));
        // MF_END marks the last item of this level, and for a popup it is acted on after the
        // children, which come first in the data. The limit ends the loop on damaged data: past
        // the end word() returns 0, which does not contain MF_END.
        if ((flags & MF_END) != 0 || items.size() > 64)
            return items;
    }
}

TEST_F(ProgramResources, ApplicationMenuHoldsTheItemsInOrder)
{
    auto data = resource(4, 119);
    ASSERT_FALSE(data.empty());
    Cursor cursor(data);
    EXPECT_EQ(cursor.word(), 0); // version
    EXPECT_EQ(cursor.word(), 0); // header size
    // With a header size of 0 the first item follows at once, which is where readMenuLevel()
    // expects the cursor.
    auto bar = readMenuLevel(cursor);
    ASSERT_GE(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, u"App");
    ASSERT_TRUE(bar[0].popup);

    struct Expected {
        const char16_t* text;
        WORD id;
        bool grayed;
        std::vector<std::tuple<const char16_t*, WORD, bool>> submenu;
    };
    // Rows with an empty text and no submenu are separators; the popups have id 0 because the
    // reader sets it. The two Capture items must be stored as grayed, the two Release items must
    // not.
    const Expected expected[] = {
        {u"Switch To", 0, false, {{u"<none>", 50000, false}}},
        {u"Show Applications", 40008, false, {}},
        {u"", 0, false, {}},
        {u"Capture", 0, false, {{u"Capture Top", 40004, true}, {u"Capture Bottom", 40005, true}}},
        {u"Release", 0, false, {{u"Release Top", 40019, false}, {u"Release Bottom", 40018, false}}},
        {u"", 0, false, {}},
        {u"Undo", 40013, false, {}},
        {u"", 0, false, {}},
        {u"Copy", 40016, false, {}},
        {u"Cut", 40015, false, {}},
        {u"Paste", 40017, false, {}},
        {u"Delete", 40012, false, {}},
        {u"", 0, false, {}},
        {u"Select All", 40011, false, {}},
        {u"", 0, false, {}},
        {u"Preferences...", 40010, false, {}},
        {u"Exit", 40007, false, {}},
    };
    const auto& app = bar[0].submenu;
    ASSERT_EQ(app.size(), std::size(expected));
    for (size_t i = 0; i < app.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(app[i].text, expected[i].text);
        EXPECT_EQ(app[i].id, expected[i].id);
        EXPECT_EQ(app[i].grayed, expected[i].grayed);
        EXPECT_EQ(app[i].popup, !expected[i].submenu.empty());
        // A differing count has to end the test here, since the inner loop indexes the expected
        // list by the actual size.
        ASSERT_EQ(app[i].submenu.size(), expected[i].submenu.size());
        for (size_t j = 0; j < app[i].submenu.size(); ++j) {
            const auto& [text, id, grayed] = expected[i].submenu[j];
            EXPECT_EQ(app[i].submenu[j].text, text);
            EXPECT_EQ(app[i].submenu[j].id, id);
            EXPECT_EQ(app[i].submenu[j].grayed, grayed);
            EXPECT_FALSE(app[i].submenu[j].popup);
        }
    }
}

struct DialogControl {
    DWORD style;
    int x, y, cx, cy;
    int id;
    std::u16string className; // standard classes by name, whether stored as ordinal or text
    std::u16string text;      // an ordinal as "#N"
};

// The result of this test's own reader, separate from ce::DialogTemplate, so the platform's parser
// is not used to check the resources.
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string menu, className, title, face;
    int pointSize = 0;
    std::vector<DialogControl> controls;
    bool consumedExactly = false;
};

// The first word decides: 0 is an empty field, 0xFFFF announces an ordinal in the next word, and
// another value is already the first character. "Edit" is read as 'E' plus the string "dit"; FFFF
// 007C gives "#124".
std::u16string readNameOrOrdinal(Cursor& cursor)
{
    WORD first = cursor.word();
    if (first == 0)
        return u"";
    if (first == 0xFFFF)
        return ce::utf8ToUtf16("#" + std::to_string(cursor.word()));
    return std::u16string(1, char16_t(first)) + cursor.string();
}

// Turns a predefined class ordinal into its name, so "#130" becomes Static. A name that is not
// listed comes back unchanged, which lets the expected tables use names for both ways of storing a
// class.
std::u16string standardClass(std::u16string name)
{
    const std::pair<const char16_t*, const char16_t*> ordinals[] = {
        {u"#128", u"Button"}, {u"#129", u"Edit"}, {u"#130", u"Static"}};
    for (const auto& [ordinal, className] : ordinals) {
        if (name == ordinal)
            return className;
    }
    return name;
}

// A standard DLGTEMPLATE with its DLGITEMTEMPLATE records.
DialogTemplate readDialog(std::span<const uint8_t> data)
{
    DialogTemplate dialog;
    Cursor cursor(data);
    dialog.style = cursor.dword();
    dialog.exStyle = cursor.dword();
    int count = cursor.word();
    // Coordinates are signed 16-bit values, so a stored 0xFFFF is -1 and not 65535.
    dialog.x = int16_t(cursor.word());
    dialog.y = int16_t(cursor.word());
    dialog.cx = int16_t(cursor.word());
    dialog.cy = int16_t(cursor.word());
    dialog.menu = readNameOrOrdinal(cursor);
    dialog.className = readNameOrOrdinal(cursor);
    dialog.title = cursor.string();
    // Point size and face are present only with DS_SETFONT. Reading them without it would swallow
    // the start of the first control.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = cursor.word();
        dialog.face = cursor.string();
    }
    // The count is a 16-bit value from the data, so the limit of 64 keeps a damaged one from
    // causing thousands of failing reads.
    for (int i = 0; i < count && i < 64; ++i) {
        // Control records start on a 4-byte boundary. Aligning before a control, and not after the
        // last, lets consumedExactly hold for a template that ends without padding.
        cursor.align4();
        DialogControl control;
        control.style = cursor.dword();
        EXPECT_EQ(cursor.dword(), 0u) << "extended style of control " << i;
        control.x = int16_t(cursor.word());
        control.y = int16_t(cursor.word());
        control.cx = int16_t(cursor.word());
        control.cy = int16_t(cursor.word());
        // Signed, so a stored 0xFFFF reads as -1, the id that the picture of dialog 123 has in its
        // table.
        control.id = int16_t(cursor.word());
        control.className = standardClass(readNameOrOrdinal(cursor));
        control.text = readNameOrOrdinal(cursor);
        // Zero means that no creation data follows, so the next control or the end of the template
        // comes directly after this word.
        EXPECT_EQ(cursor.word(), 0) << "creation data of control " << i;
        dialog.controls.push_back(std::move(control));
    }
    dialog.consumedExactly = cursor.offset() == data.size();
    return dialog;
}

// Compares controls by position, so their order in the template is part of the expectation.
// ASSERT_EQ leaves this helper but not the calling test, which goes on with its remaining checks.
void expectControls(const DialogTemplate& dialog, const std::vector<DialogControl>& expected)
{
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& got = dialog.controls[i];
        const DialogControl& want = expected[i];
        SCOPED_TRACE("control " + std::to_string(want.id));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " " << want.style;
        EXPECT_EQ(std::make_tuple(got.x, got.y, got.cx, got.cy),
                  std::make_tuple(want.x, want.y, want.cx, want.cy));
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
    }
}

constexpr DWORD child = WS_CHILD | WS_VISIBLE;

TEST_F(ProgramResources, SplashDialogTemplate)
{
    DialogTemplate dialog = readDialog(resource(5, 162));
    EXPECT_EQ(dialog.style, DWORD(WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPSIBLINGS |
                                  WS_CLIPCHILDREN | DS_SETFONT));
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(std::make_tuple(dialog.x, dialog.y, dialog.cx, dialog.cy),
              std::make_tuple(0, 0, 153, 26));
    EXPECT_EQ(dialog.menu, u"");
    EXPECT_EQ(dialog.className, u"");
    EXPECT_EQ(dialog.title, u"");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.face, u"MS Sans Serif");
    // The picture's text is the ordinal of bitmap 124, not a name.
    expectControls(dialog, {{child | SS_BITMAP, 2, 2, 147, 22, 1026, u"Static", u"#124"}});
    // Catches what the field checks cannot: bytes left over behind the last control that was
    // counted.
    EXPECT_TRUE(dialog.consumedExactly);
}

TEST_F(ProgramResources, PreferencePageTemplates)
{
    constexpr DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr DWORD radio = child | BS_AUTORADIOBUTTON;
    constexpr DWORD swatch = child | BS_OWNERDRAW;
    struct Page {
        uint16_t id;
        DWORD style;
        int cx, cy;
        std::vector<DialogControl> controls;
    };
    // Controls stand in template order, not in order of id or position, because expectControls()
    // matches them by index.
    const Page pages[] = {
        {164,
         0x50000040,
         162,
         150,
         {{child | SS_LEFT, 4, 4, 131, 10, 1015, u"Static", u"Preferences"},
          {check, 4, 20, 145, 10, 1027, u"Button", u"Use \"Eye\"con Animation"},
          {check, 4, 33, 145, 10, 1028, u"Button", u"Auto-Size On SIP Actions"},
          {check, 4, 46, 145, 10, 1029, u"Button", u"Auto-Capture Related Windows"},
          {check, 4, 59, 145, 10, 1030, u"Button", u"Auto-Correct Window Sizes"}}},
        {143,
         0x50000040,
         162,
         150,
         {{child | SS_LEFT, 4, 4, 131, 10, 1015, u"Static", u"Preferences"},
          {check, 4, 20, 61, 10, 1018, u"Button", u"Use Caption"},
          {child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 31, 153, 12, 1001, u"Edit", u""},
          // BS_LEFTTEXT (0x20) and BS_RIGHT (0x200): the text on the left, right-aligned.
          {check | WS_GROUP | 0x20 | 0x200, 74, 44, 83, 11, 1017, u"Button", u"Use Text Shadow"},
          {radio, 4, 90, 107, 10, 1020, u"Button", u"Background Bitmap"},
          {radio, 4, 113, 77, 10, 1019, u"Button", u"Color Gradient"},
          {child | WS_GROUP | SS_RIGHT | SS_NOPREFIX, 4, 102, 132, 10, 1022, u"Static",
           u"<No File Selected>"},
          {child | WS_TABSTOP | BS_PUSHBUTTON, 140, 101, 15, 10, 1021, u"Button", u"..."},
          {child | SS_CENTER, 16, 124, 24, 10, 1007, u"Static", u"Start"},
          {child | WS_GROUP | SS_CENTER, 45, 124, 26, 10, 1008, u"Static", u"Stop"},
          {swatch, 17, 134, 23, 10, 1005, u"Button", u""},
          {swatch, 46, 134, 23, 10, 1006, u"Button", u""},
          {child | WS_GROUP | SS_RIGHT, 75, 124, 33, 10, 1010, u"Static", u"Direction:"},
          {radio, 110, 124, 38, 10, 1003, u"Button", u"Vertical"},
          {radio, 110, 136, 45, 10, 1004, u"Button", u"Horizontal"},
          {child | WS_GROUP | SS_CENTER, 48, 66, 25, 10, 1013, u"Static", u"Text"},
          {child | WS_GROUP | SS_CENTER, 82, 66, 30, 10, 1014, u"Static", u"Controls"},
          {swatch, 49, 76, 23, 10, 1011, u"Button", u""},
          {swatch, 85, 76, 23, 10, 1012, u"Button", u""},
          {child | WS_GROUP | SS_LEFT, 3, 56, 110, 10, 1025, u"Static", u"Background and Colors"}}},
        {123,
         0x56000040,
         162,
         109,
         {{child | SS_BITMAP | SS_NOTIFY, 7, 1, 147, 22, -1, u"Static", u"#124"},
          {child | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 59, 149, 15, 1000, u"Button", u"Help"}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE("dialog " + std::to_string(page.id));
        DialogTemplate dialog = readDialog(resource(5, page.id));
        EXPECT_EQ(dialog.style, page.style);
        // Position is expected at 0, 0 for the three pages, so the table lists just the size.
        EXPECT_EQ(std::make_tuple(dialog.x, dialog.y, dialog.cx, dialog.cy),
                  std::make_tuple(0, 0, page.cx, page.cy));
        EXPECT_EQ(dialog.title, u"");
        expectControls(dialog, page.controls);
        EXPECT_TRUE(dialog.consumedExactly);
    }
}

TEST_F(ProgramResources, IconHasA16And32PixelImage)
{
    auto group = resource(14, 10000);
    ASSERT_FALSE(group.empty());
    Cursor cursor(group);
    EXPECT_EQ(cursor.word(), 0);
    EXPECT_EQ(cursor.word(), 1); // icons
    WORD count = cursor.word();
    ASSERT_EQ(count, 2);
    std::vector<int> sizes;
    // A directory entry is 14 bytes long, so the words that are not checked still have to be read
    // to reach the length and the id, and then the next entry.
    for (WORD i = 0; i < count; ++i) {
        // Width and height are one byte each, read together as one word: 32 x 32 gives 0x2020,
        // with the width in the low byte.
        uint16_t widthAndHeight = cursor.word();
        cursor.word(); // colours, reserved
        cursor.word(); // planes
        cursor.word(); // bit count
        DWORD bytes = cursor.dword();
        WORD id = cursor.word();
        int width = widthAndHeight & 0xFF;
        EXPECT_EQ(width, widthAndHeight >> 8) << "square";
        sizes.push_back(width);
        auto image = resource(3, id);
        // The directory repeats the length of the image it names. A mismatch, such as an id that
        // leads to no image, ends the test before the header is read.
        ASSERT_EQ(image.size(), bytes);
        Cursor header(image);
        EXPECT_EQ(header.dword(), 40u);
        EXPECT_EQ(int(header.dword()), width);
        EXPECT_EQ(int(header.dword()), 2 * width); // colours and mask
    }
    // Sorted so that the directory may list the two images in either order.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32}));
}

} // namespace
