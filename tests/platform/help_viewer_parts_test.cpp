// The help viewer's parts that need no window: reading its command line and its links,
// decoding help files, the first look at their HTML, fonts, and telling a tap from a drag.
#include "apps/help/help_fonts.h"
#include "apps/help/help_location.h"
#include "apps/help/help_text_encoding.h"
#include "apps/help/html_outline.h"
#include "apps/help/layout_scale.h"
#include "apps/help/stylus_gesture.h"

#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace ce::apps::help;

namespace {

// Checks the help viewer's helpers on plain values, with no window or device, mostly as tables of
// input and expected answer. Command lines and links become a path and an anchor, file bytes
// become UTF-8, and a scan of the HTML reports either a problem or where anchors and the body are.
// The remaining tests cover the choice of font face, the conversion between layout and screen
// pixels, and the stylus gesture, where the order of the calls matters. narrow turns UTF-16
// results into UTF-8 so that they compare with ordinary literals and read well in failure
// messages.
std::string narrow(const std::u16string& text)
{
    return ce::utf16ToUtf8(text);
}

// An empty path means that the command line names no file; an anchor can still be present, as in
// "file:#Main".
struct CommandLineCase {
    const char16_t* commandLine;
    const char* path;
    const char* anchor;
};

TEST(HelpLocation, CommandLinesNameAFileInTheWindowsFolderOrAnAbsolutePath)
{
    const CommandLineCase cases[] = {
        {u"file:Tandemo.htm#Main_Contents", "\\Windows\\Tandemo.htm", "Main_Contents"},
        {u"Tandemo.htm", "\\Windows\\Tandemo.htm", ""},
        {u"FILE:tandemo.htm#", "\\Windows\\tandemo.htm", ""},
        {u"  \"file:Tandemo.htm#Keys\"  ", "\\Windows\\Tandemo.htm", "Keys"},
        {u"file:\\My Documents\\notes.htm#Top", "\\My Documents\\notes.htm", "Top"},
        {u"file:/Program Files/a.htm", "\\Program Files\\a.htm", ""},
        {u"file:sub/a.htm", "\\Windows\\sub\\a.htm", ""},
        {u"file:..\\..\\a.htm", "\\a.htm", ""},
        {u"file:.\\x\\..\\a.htm", "\\Windows\\a.htm", ""},
        {u"", "", ""},
        {u"file:#Main", "", "Main"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(narrow(c.commandLine));
        HelpLocation location = parseCommandLine(c.commandLine);
        EXPECT_EQ(narrow(location.path), c.path);
        EXPECT_EQ(location.anchor, c.anchor);
    }
}

// When followed is false, path and anchor are not compared, because there is no location to take
// them from.
struct LinkCase {
    const char* href;
    bool followed;
    const char* path;
    const char* anchor;
};

TEST(HelpLocation, LinksResolveAgainstTheDocumentsFolder)
{
    const std::u16string document = u"\\Windows\\Help\\guide.htm";
    const LinkCase cases[] = {
        {"#Details", true, "\\Windows\\Help\\guide.htm", "Details"},
        {"", true, "\\Windows\\Help\\guide.htm", ""},
        {"second.htm#Part_Two", true, "\\Windows\\Help\\second.htm", "Part_Two"},
        {"pics/a.htm", true, "\\Windows\\Help\\pics\\a.htm", ""},
        {"../Tandemo.htm#Main", true, "\\Windows\\Tandemo.htm", "Main"},
        {"\\My Documents\\b.htm", true, "\\My Documents\\b.htm", ""},
        {"file:c.htm#x", true, "\\Windows\\Help\\c.htm", "x"},
        {"file:///Windows/d.htm", true, "\\Windows\\d.htm", ""},
        {"My%20File.htm#Part%202", true, "\\Windows\\Help\\My File.htm", "Part 2"},
        {"bad%zzescape.htm", true, "\\Windows\\Help\\bad%zzescape.htm", ""},
        {" e.htm?page=2#top ", true, "\\Windows\\Help\\e.htm", "top"},
        {"http://example.invalid/", false, "", ""},
        {"MAILTO:someone", false, "", ""},
        {"javascript:void(0)", false, "", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.href);
        std::optional<HelpLocation> location = resolveLink(c.href, document);
        // Has to stop the test on a mismatch, since the lines below read the location.
        ASSERT_EQ(location.has_value(), c.followed);
        if (!location)
            continue;
        EXPECT_EQ(narrow(location->path), c.path);
        EXPECT_EQ(location->anchor, c.anchor);
    }
    // A source of nothing but blanks gives no location, unlike an empty link, which gives the
    // document.
    EXPECT_FALSE(resolveSource("  ", document));
    EXPECT_EQ(narrow(*resolveSource("pics/a.gif", document)), "\\Windows\\Help\\pics\\a.gif");
    EXPECT_TRUE(samePath(u"\\WINDOWS\\Guide.HTM", u"\\Windows\\guide.htm"));
    // The folder keeps its closing backslash, so a file name can be appended directly.
    EXPECT_EQ(narrow(folderOf(u"\\Windows\\guide.htm")), "\\Windows\\");
}

TEST(HelpTextEncoding, HelpFilesBecomeUtf8WhateverTheirEncoding)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The rows with zero bytes pass their length explicitly, because a string built from the bare
    // literal would end at the first zero. The two UTF-16 rows differ only in byte order, and
    // their mark is left out of the result. A lone zero byte in other text becomes a space.
    const Case cases[] = {
        {"plain <b>ASCII</b>", "plain <b>ASCII</b>"},
        {"\xEF\xBB\xBFwith a mark", "with a mark"},
        {"caf\xC3\xA9 \xE2\x80\x94 UTF-8", "caf\xC3\xA9 \xE2\x80\x94 UTF-8"},
        // Windows-1252: curly quotes, e acute, the euro sign.
        {"\x93quoted\x94 caf\xE9 \x80", "\xE2\x80\x9Cquoted\xE2\x80\x9D caf\xC3\xA9 \xE2\x82\xAC"},
        // An overlong form is not UTF-8, so the file is read as Windows-1252.
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {std::string("\xFF\xFEH\0i\0", 6), "Hi"},
        {std::string("\xFE\xFF\0H\0i", 6), "Hi"},
        {std::string("a\0b", 3), "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(helpTextAsUtf8(c.bytes), c.text);
    }
    EXPECT_EQ(escapedHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

// Builds the oversized inputs below. As the pieces only open things, repeated("<div>", 200) is 200
// elements deep and not 200 in a row.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(HtmlOutline, DocumentsBeyondTheLayoutsLimitsAreRefused)
{
    struct Case {
        const char* what;
        std::string html;
        HtmlProblem problem;
    };
    // Most refused shapes have an accepted neighbour, which keeps the limits from becoming too
    // strict: 96 open divisions pass and 200 do not. Length alone is no problem for a style sheet,
    // as 3000 simple rules, 54000 characters, are accepted. The twenty-digit row span does not fit
    // in 64 bits and must still count as too large, not wrap round to a small number.
    const Case cases[] = {
        {"an ordinary page", "<h1>Title</h1><ul><li>one<li>two</ul><table><tr><td>x</table>",
         HtmlProblem::None},
        {"99 nested divisions", repeated("<div>", 96), HtmlProblem::None},
        {"200 nested divisions", repeated("<div>", 200), HtmlProblem::TooDeep},
        {"30000 paragraphs", repeated("<p>x", 30000), HtmlProblem::TooManyElements},
        {"braces inside each other", "<style>" + repeated("@media screen {", 40) + "</style>",
         HtmlProblem::StyleTooComplex},
        {"a selector without end", "<style>p" + repeated(" > p", 2000) + "{}</style>",
         HtmlProblem::StyleTooComplex},
        {"nested brackets in an inline style", "<p style=\"" + repeated(":not(", 40) + "\">x",
         HtmlProblem::StyleTooComplex},
        {"a long but plain style sheet",
         "<style>" + repeated("p { color: red; }\n", 3000) + "</style>", HtmlProblem::None},
        {"a huge column span", "<table><tr><td colspan=100000>x</table>",
         HtmlProblem::SpanTooLarge},
        {"a row span past a long", "<table><tr><td rowspan=99999999999999999999>x</table>",
         HtmlProblem::SpanTooLarge},
        {"an ordinary span", "<table><tr><td colspan=3 rowspan=2>x</table>", HtmlProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HtmlOutline::scan(c.html).problem(), c.problem);
    }
}

TEST(HtmlOutline, FindsAnchorsAndWhereTheBodyBegins)
{
    // An id counts on any kind of element, here an h2, but a name only on an a element. The
    // upper-case BODY tag with an attribute must be recognised too.
    std::string html = "<html><head><title>t</title></head>\n<BODY bgcolor=white>"
                       "<h2 id=\"Keys\">Keys</h2><a name=Main_Contents></a><span name=Nope>"
                       "</span></body></html>";
    HtmlOutline outline = HtmlOutline::scan(html);
    EXPECT_TRUE(outline.hasAnchor("Keys"));
    EXPECT_TRUE(outline.hasAnchor("Main_Contents"));
    EXPECT_TRUE(outline.hasAnchor("main_contents")); // older files do not keep one spelling
    EXPECT_FALSE(outline.hasAnchor("Nope"));         // only <a> elements have names
    EXPECT_FALSE(outline.hasAnchor(""));
    // The offset counts bytes in the text that was scanned, so it can cut that same string; it
    // points just past the body tag.
    EXPECT_EQ(html.substr(outline.bodyContentOffset(), 4), "<h2 ");

    // Without a <body> tag the body starts with its first content.
    std::string implied = "<title>t</title>Hello <b>there</b>";
    // The title belongs to the head even without tags that say so. "<title>t</title>" is 16
    // characters long, so the body begins at offset 16.
    EXPECT_EQ(implied.substr(HtmlOutline::scan(implied).bodyContentOffset()), "Hello <b>there</b>");
    EXPECT_EQ(HtmlOutline::scan("").bodyContentOffset(), 0u);
}

TEST(HelpFonts, CssFamiliesMapOntoTheDevicesFamilies)
{
    struct Case {
        const char* families;
        bool hasTahoma;
        const char* face;
    };
    // Families are tried in the order given, without regard to case or quotes: Verdana is passed
    // over, "dejavu sans" matches, and the answer has the device's own spelling. When nothing in
    // the list matches, generic names included, the face is Tahoma if the device has it and DejaVu
    // Sans if not.
    const Case cases[] = {
        {"Tahoma", true, "Tahoma"},
        {"'DejaVu Sans', sans-serif", true, "DejaVu Sans"},
        {"Verdana, \"dejavu sans\"", true, "DejaVu Sans"},
        {"serif", true, "Tahoma"},
        {"sans-serif", true, "Tahoma"},
        {"monospace", true, "Tahoma"},
        {"Courier New, Arial", true, "Tahoma"},
        {"", true, "Tahoma"},
        {"Tahoma, sans-serif", false, "DejaVu Sans"},
        {"serif", false, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.families);
        EXPECT_EQ(narrow(deviceFaceFor(c.families, c.hasTahoma, true)), c.face);
    }
}

TEST(LayoutScale, LayoutPixelsAreNinetySixthsOfAnInch)
{
    // The number is the screen's dots per inch, so the factors are 1, 2 and 1.5.
    const LayoutScale qvga(96), vga(192), odd(144);
    EXPECT_EQ(qvga.toScreen(11), 11);
    EXPECT_EQ(vga.toScreen(11), 22);
    EXPECT_EQ(vga.toScreen(-3), -6);
    // Halves round down, not towards zero: 3 * 1.5 = 4.5 gives 4, and -4.5 gives -5. toLayout does
    // the same, with -23 / 2 = -11.5 giving -12, and only toLayoutCeil rounds up.
    EXPECT_EQ(odd.toScreen(3), 4);
    EXPECT_EQ(odd.toScreen(-3), -5);
    EXPECT_EQ(vga.toLayout(23), 11);
    EXPECT_EQ(vga.toLayoutCeil(23), 12);
    EXPECT_EQ(vga.toLayout(-23), -12);
    EXPECT_TRUE(qvga.whole());
    EXPECT_TRUE(vga.whole());
    // A factor of 1.5 is not whole, so layout pixels do not all cover the same number of screen
    // pixels.
    EXPECT_FALSE(odd.whole());
}

TEST(StylusGesture, APressIsATapUntilTheStylusWandersBeyondTheSlop)
{
    // The slop is 5 pixels, and a distance of exactly 5 is still within it.
    StylusGesture gesture(5);
    EXPECT_FALSE(gesture.release(POINT{1, 1})); // no press

    gesture.press(POINT{100, 100});
    // Each axis is judged by itself: 5 across and 5 up is about 7 pixels in a straight line, yet
    // it remains a tap.
    EXPECT_FALSE(gesture.move(POINT{105, 95}));
    EXPECT_TRUE(gesture.release(POINT{104, 104}));
    EXPECT_FALSE(gesture.pressed());

    gesture.press(POINT{100, 100});
    // Six pixels is past the slop, and from here on the press stays a drag until the next press()
    // starts afresh.
    EXPECT_TRUE(gesture.move(POINT{100, 106}));
    EXPECT_TRUE(gesture.move(POINT{100, 100})); // back where it started: still a drag
    EXPECT_FALSE(gesture.release(POINT{100, 100}));

    // A release far away is a drag even without moves in between.
    gesture.press(POINT{10, 10});
    EXPECT_FALSE(gesture.release(POINT{40, 10}));
}

} // namespace
