// The help viewer "peghelp.exe" on the device: its window, the page it starts on, links,
// scrolling with the stylus and the keys, its own pages for missing files and sections,
// hostile files, and the emulator installing the program's help into \Windows.
#include "shell_test_device.h"
#include "support/temp_dir.h"

#include "apps/help/help_document.h"
#include "apps/help/help_viewer_window.h"
#include "apps/help/html_container.h"
#include "apps/help/page_view.h"
#include "base/text.h"
#include "gdi/bitmap.h"
#include "apps/help/page_painter.h"
#include "gdi/gdi.h"
#include "kernel/fiber.h"
#include "user/compositor.h"
#include "user/input.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using namespace shelltest;
namespace help = ce::apps::help;

namespace {

// Colours the fixture's style sheet gives its headings, and those of its pictures.
constexpr COLORREF kTitleColor = RGB(0x00, 0x33, 0x99);   // h2 "Fixture Guide"
constexpr COLORREF kDetailsColor = RGB(0x99, 0x00, 0x00); // h3 "Details"
constexpr COLORREF kPartTwoColor = RGB(0x00, 0x66, 0x00); // second.htm's "Part Two"
constexpr COLORREF kLinkColor = RGB(0, 0, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0); // orange.bmp, 32 x 20
constexpr COLORREF kGreen = RGB(0, 160, 0);    // green.gif, 24 x 16
constexpr COLORREF kNoticeColor = RGB(0xFF, 0xFF, 0xE1);
constexpr COLORREF kTextColor = RGB(0, 0, 0);

// The fixture directory comes in through a macro, so the tests do not depend on the directory they
// are started from.
const std::filesystem::path kFixtures = std::filesystem::path(TANDEMO_TEST_FIXTURES) / "help";

// The screen as composed at one moment.
struct Picture {
    // The three fields belong together: pixels holds width x height colours, row after row from
    // the top, in the order picture() pushes them.
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    // With a width of 240 the pixel (3, 2) is at 2 * 240 + 3 = 483. There is no bounds check, so
    // callers pass points that lie on the screen.
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A device with the fixture help files in \Windows, and the viewer's window.
class HelpViewer {
  public:
    // Copies the fixtures before anything is launched, so a test can open them at once or first
    // add files of its own with writeFile(). Existing files of the same name are overwritten.
    explicit HelpViewer(const std::string& profile = "qvga") : device(profile)
    {
        std::filesystem::path windows = device.stateDir() / "Windows";
        std::filesystem::create_directories(windows);
        for (const auto& entry : std::filesystem::directory_iterator(kFixtures))
            std::filesystem::copy_file(entry.path(), windows / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // Sizes in these tests are given in qvga pixels and multiplied by this factor, because the
        // vga screen shows the same layout with twice the pixels each way.
        scale = profile == "vga" ? 2 : 1;
    }

    // Launches the viewer and keeps its main window in the member that rect(), page() and the
    // helpers built on them read. They need this call first, or a test that sets the member
    // itself. A null result means no such window was found.
    HWND open(const char16_t* commandLine)
    {
        device.launch(u"peghelp.exe", commandLine);
        window = findWindow(u"Help.MainWnd");
        return window;
    }

    // Call it before open(). The temporary stream is closed at the end of the statement, so the
    // bytes are on disk by the time the viewer reads them, and binary mode keeps line ends and
    // zero bytes as given.
    void writeFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(device.stateDir() / "Windows" / name, std::ios::binary) << bytes;
    }

    // In screen coordinates, which is why its edges can be used directly as indexes into a Picture
    // and as stylus positions.
    RECT rect() const { return windowRect(window); }
    // The page, without the position mark along the right edge.
    RECT page() const
    {
        // The mark's width is a layout size and has to be scaled. Without cutting it off,
        // comparisons of scrolled pages would fail on the thumb, which moves differently from the
        // text.
        RECT r = rect();
        r.right -= help::PageView::kMarkWidth * scale;
        return r;
    }

    Picture picture()
    {
        // Pumping comes first so that waiting messages, paints among them, are handled before the
        // windows are composed into the screen bitmap. The pixels are then copied, so an earlier
        // Picture stays as it was while the test goes on.
        device.pump();
        device.windows().compositor().compose();
        const ce::Bitmap& screen = device.device().gdi().screen();
        Picture shot;
        shot.width = screen.width();
        shot.height = screen.height();
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x)
                shot.pixels.push_back(screen.pixel(x, y));
        }
        return shot;
    }

    // The first screen row inside `area` with a pixel of `color`, if any.
    std::optional<int> firstRow(COLORREF color, const RECT& area)
    {
        // Takes a new picture on each call and compares colours exactly, so a blended edge pixel
        // does not match. The right and bottom edges of the area are exclusive, as usual for a
        // RECT.
        Picture shot = picture();
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (shot.at(x, y) == color)
                    return y;
            }
        }
        return std::nullopt;
    }
    // Searches the page without the position mark, so the mark's own colours cannot be taken for
    // something on the page.
    std::optional<int> firstRow(COLORREF color) { return firstRow(color, page()); }

    // Counts exact matches on the visible part of the page. Content scrolled out of view, or cut
    // off by the window, does not add to the number.
    int count(COLORREF color)
    {
        Picture shot = picture();
        RECT area = page();
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                found += shot.at(x, y) == color ? 1 : 0;
        }
        return found;
    }

    // The underlines of the lines of links: the first row of each run of rows that have a
    // long stretch of link pixels, which letters never have.
    std::vector<int> linkLines()
    {
        Picture shot = picture();
        RECT area = page();
        std::vector<int> lines;
        // Far enough below zero that the first matching row starts a new run, even if it were row
        // 0.
        int previous = -100;
        for (int y = area.top; y < area.bottom; ++y) {
            int stretch = 0;
            int longest = 0;
            for (int x = area.left; x < area.right; ++x) {
                // Any other colour ends the stretch, so the longest value is that of unbroken link
                // pixels in this row.
                stretch = shot.at(x, y) == kLinkColor ? stretch + 1 : 0;
                longest = std::max(longest, stretch);
            }
            // An underline has to be at least 16 pixels long on qvga and 32 on vga. Shorter
            // stretches are taken for parts of letters.
            if (longest < 16 * scale)
                continue;
            // Only a row that does not directly follow the last matching one starts a line. If
            // rows 50 and 51 both match, as with an underline two pixels thick, just 50 is
            // recorded.
            if (y > previous + 1)
                lines.push_back(y);
            previous = y;
        }
        return lines;
    }

    // A point on the text of the link above the underline at `row`.
    POINT linkAt(int row)
    {
        // Finds the leftmost link pixel in the underline's row, then goes a little right and up
        // into the letters. From an underline starting at (10, 50) that gives (14, 45) on qvga and
        // (18, 40) on vga. Without a link pixel in the row the result is (-1, -1), a point off the
        // screen.
        Picture shot = picture();
        for (int x = page().left; x < page().right; ++x) {
            if (shot.at(x, row) == kLinkColor)
                return POINT{x + 4 * scale, row - 5 * scale};
        }
        return POINT{-1, -1};
    }

    // True when a heading of that colour starts within the first lines of the window.
    bool headingAtTop(COLORREF color)
    {
        // The first row of the colour has to lie fewer than 12 layout pixels below the window's
        // top. On qvga, with the window at 26, rows 26 to 37 pass. If the colour is nowhere on the
        // page the answer is false, and the empty optional is not read.
        std::optional<int> row = firstRow(color);
        return row && *row - rect().top < 12 * scale;
    }

    // The position mark's colour in that row.
    COLORREF markAt(int row) { return picture().at(rect().right - 2, row); }

    // The pump between press and release lets the viewer handle the press as an event of its own
    // before the stylus goes up.
    void tap(POINT point)
    {
        device.windows().input().stylusDown(point);
        device.pump();
        device.windows().input().stylusUp(point);
        device.pump();
    }

    // Moves in equal steps with a pump after each, so the viewer sees a series of moves and not
    // one jump.
    void drag(POINT from, POINT to, int steps = 10)
    {
        ce::Input& input = device.windows().input();
        input.stylusDown(from);
        device.pump();
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the steps even in whole numbers, and the last step
            // lands exactly on the target. From row 200 to 140 in 10 steps the rows are 194, 188
            // and so on down to 140.
            input.stylusMove(
                POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            device.pump();
        }
        input.stylusUp(to);
        device.pump();
    }

    void key(BYTE key)
    {
        device.windows().input().keyDown(key);
        device.windows().input().keyUp(key);
        device.pump();
    }

    // On qvga the bar begins at row 294 of 320, so 13 pixels up from the bottom is row 307, the
    // middle of the bar.
    void tapBack()
    {
        // The first button of the menu bar at the bottom of the screen.
        tap(POINT{20 * scale, GetSystemMetrics(SM_CYSCREEN) - 13 * scale});
    }

    // The viewer runs on this device, and its state directory holds the \Windows folder that the
    // constructor and writeFile() fill.
    ShellDevice device;
    // Set by open(). A test that launches the viewer through the device has to set it before using
    // the helpers that measure the window.
    HWND window = nullptr;
    int scale = 1;
};

// Whether `after` shows the page of `before` moved up by `rows` (down when negative).
bool movedBy(const Picture& before, const Picture& after, const RECT& page, int rows)
{
    // Row y of the later picture is compared with row y + rows of the earlier one. With a page
    // from 26 to 294 moved up by 60, row 26 is checked against 86 and row 233 against 293. Rows
    // 234 and below have come into view from outside the earlier picture, so there is nothing to
    // compare them with and they are skipped.
    for (int y = page.top; y < page.bottom; ++y) {
        int from = y + rows;
        if (from < page.top || from >= page.bottom)
            continue;
        for (int x = page.left; x < page.right; ++x) {
            if (after.at(x, y) != before.at(x, from))
                return false;
        }
    }
    return true;
}

bool samePage(const Picture& a, const Picture& b, const RECT& page)
{
    // With a shift of zero no row is skipped, so each pixel of the page has to match.
    return movedBy(a, b, page, 0);
}

const char* const kProfiles[] = {"qvga", "vga"};

// Runs a test on the guide fixture as a fresh viewer opens it, once on each profile.
template <typename Test> void OnTheGuideInEachProfile(Test test)
{
    // Each profile gets its own device and viewer, so scrolling and history do not carry over. An
    // ASSERT inside the test function leaves only that function, and the next profile still runs.
    for (const char* profile : kProfiles) {
        SCOPED_TRACE(profile);
        HelpViewer viewer(profile);
        viewer.open(u"file:guide.htm");
        test(viewer);
    }
}

TEST(HelpViewer, TheWindowIsTitledHelpAndFillsTheWorkAreaAboveItsMenuBar)
{
    struct Case {
        const char* profile;
        RECT window;
    };
    // The vga rectangle is the qvga one doubled: 26 becomes 52, 240 becomes 480 and 294 becomes
    // 588.
    const Case cases[] = {{"qvga", {0, 26, 240, 294}}, {"vga", {0, 52, 480, 588}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        HelpViewer viewer(c.profile);
        HWND window = viewer.open(u"file:Tandemo.htm#Main_Contents");
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(sameRect(viewer.rect(), c.window)) << rectText(viewer.rect());
        WCHAR title[32] = {};
        GetWindowTextW(window, title, 32);
        EXPECT_EQ(std::u16string(title), u"Help");
        EXPECT_EQ(GetForegroundWindow(), window);
        // The menu bar is a top-level window of its own, not a child of the help window, so it is
        // looked for among the desktop's children. Checking the owner as well as the class keeps
        // the bar of another window from being picked.
        HWND bar = nullptr;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
             h = GetWindow(h, GW_HWNDNEXT)) {
            if (classOf(h) == u"menu_worker" && GetWindow(h, GW_OWNER) == window)
                bar = h;
        }
        ASSERT_NE(bar, nullptr);
        // The bar begins in the row where the help window ends, with neither a gap nor an overlap.
        EXPECT_EQ(windowRect(bar).top, c.window.bottom);
    }
}

TEST(HelpViewer, ASecondStartReplacesTheHelpWindowThatIsOpen)
{
    HelpViewer viewer;
    // Both starts go through the device and not through open(), because the test needs the two
    // processes to check which one is still running.
    ce::Process* first = viewer.device.launch(u"peghelp.exe", u"file:guide.htm");
    HWND firstWindow = findWindow(u"Help.MainWnd");
    ce::Process* second = viewer.device.launch(u"peghelp.exe", u"file:second.htm#Part_Two");
    // Lets the messages still waiting be handled before the first window and its process are
    // checked.
    viewer.device.pump();
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_FALSE(first->running());
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_TRUE(second->running());
    // The second window has to be stored by hand, since headingAtTop() measures from the member.
    viewer.window = findWindow(u"Help.MainWnd");
    ASSERT_NE(viewer.window, nullptr);
    EXPECT_EQ(GetForegroundWindow(), viewer.window);
    EXPECT_TRUE(viewer.headingAtTop(kPartTwoColor));
}

TEST(HelpViewer, StartsWithTheSectionOfItsCommandLineAtTheTopOfTheWindow)
{
    // Each command line is paired with the colour of the heading that has to be at the top. The
    // headings differ in colour, so the colour alone tells which section is shown.
    struct Case {
        const char16_t* commandLine;
        COLORREF heading;
    };
    const Case cases[] = {
        {u"file:guide.htm", kTitleColor},
        {u"file:guide.htm#Main_Contents", kTitleColor}, // an <a name> inside the heading
        {u"file:guide.htm#Details", kDetailsColor},     // a heading's id, far down the page
        {u"file:GUIDE.HTM#details", kDetailsColor},     // the device ignores case in names
        {u"file:\\Windows\\second.htm#Part_Two", kPartTwoColor}, // an empty <a name>
    };
    for (const char* profile : kProfiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(profile) + " " + ce::utf16ToUtf8(c.commandLine));
            // A new viewer for each case makes the position depend on the command line alone and
            // not on a page opened before.
            HelpViewer viewer(profile);
            ASSERT_NE(viewer.open(c.commandLine), nullptr);
            EXPECT_TRUE(viewer.headingAtTop(c.heading));
        }
    }
}

TEST(HelpViewer, DrawsTextLinksAndPicturesAtTheScreensScale)
{
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        // Twice the scale means four times the pixels, so a count for qvga is multiplied by 1 or
        // by 4.
        int area = viewer.scale * viewer.scale;
        // An exact count: 640 pixels on qvga and 2560 on vga. It holds only when the picture is
        // wholly in view and enlarged without blending its colours.
        EXPECT_EQ(viewer.count(kOrange), 32 * 20 * area);
        EXPECT_EQ(viewer.count(kGreen), 24 * 16 * area);
        // Lower bounds only, because the number of pixels in text depends on the font and how it
        // is drawn.
        EXPECT_GT(viewer.count(kLinkColor), 100 * area);
        EXPECT_GT(viewer.count(kTextColor), 2000 * area);
        // Two lines of links, their underlines included.
        EXPECT_EQ(viewer.linkLines().size(), 2u);
    });
}

TEST(HelpViewer, BackgroundPicturesAreTiledInsideTheirBox)
{
    struct Case {
        const char* repeat;
        int pixels; // of green.gif's green, in layout pixels
    };
    // In a box of 100 x 40 a single tile covers 24 * 16 = 384 pixels, one row of tiles 1600, and
    // tiles both ways the whole 4000. Since 100 is four tiles and 4 pixels, and 40 is two tiles
    // and 8 pixels, a tile drawn past the edge of the box would make the count too high.
    const Case cases[] = {{"no-repeat", 24 * 16}, {"repeat-x", 100 * 16}, {"repeat", 100 * 40}};
    for (const char* profile : kProfiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(profile) + " " + c.repeat);
            HelpViewer viewer(profile);
            // The page names green.gif without a folder; the constructor has copied that picture
            // into the folder this file is written to.
            viewer.writeFile("tiles.htm", std::string("<div style=\"width:100px;height:40px;"
                                                      "background-image:url(green.gif);"
                                                      "background-repeat:") +
                                              c.repeat + "\"></div>");
            viewer.open(u"file:tiles.htm");
            EXPECT_EQ(viewer.count(kGreen), c.pixels * viewer.scale * viewer.scale);
        }
    }
}

TEST(HelpViewer, ATapOnALinkScrollsToItsSectionAndBackReturns)
{
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        // Kept to show later that going back restores the old scroll position to the pixel, not
        // just the right document.
        Picture start = viewer.picture();
        std::vector<int> links = viewer.linkLines();
        ASSERT_EQ(links.size(), 2u);

        viewer.tap(viewer.linkAt(links[0])); // "Details further down"
        EXPECT_TRUE(viewer.headingAtTop(kDetailsColor));
        // The title has to be gone from the top, which shows that the page really moved.
        EXPECT_FALSE(viewer.headingAtTop(kTitleColor));

        viewer.tapBack();
        EXPECT_TRUE(samePage(start, viewer.picture(), viewer.page()));
        // Back with nothing left to go back to changes nothing.
        viewer.tapBack();
        EXPECT_TRUE(samePage(start, viewer.picture(), viewer.page()));
    });
}

TEST(HelpViewer, ATapOnALinkToAnotherFileOpensItAtItsSection)
{
    // The walk goes from the top of the guide to part two of the second file and on to the guide's
    // details. Going back twice has to pass through the same places in reverse.
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        Picture start = viewer.picture();
        std::vector<int> links = viewer.linkLines();
        ASSERT_EQ(links.size(), 2u);

        viewer.tap(viewer.linkAt(links[1])); // "The second file", at its part two
        EXPECT_TRUE(viewer.headingAtTop(kPartTwoColor));
        // Its link back to the guide's details.
        links = viewer.linkLines();
        // Reading the first underline needs at least one, so the test stops here if the second
        // file shows no link.
        ASSERT_FALSE(links.empty());
        viewer.tap(viewer.linkAt(links[0]));
        EXPECT_TRUE(viewer.headingAtTop(kDetailsColor));

        viewer.tapBack();
        EXPECT_TRUE(viewer.headingAtTop(kPartTwoColor));
        viewer.key(VK_BACK); // the backspace key goes back as well
        EXPECT_TRUE(samePage(start, viewer.picture(), viewer.page()));
    });
}

TEST(HelpViewer, ADragMovesThePageWithTheStylusAndNeverFollowsALink)
{
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        Picture start = viewer.picture();
        std::vector<int> links = viewer.linkLines();
        ASSERT_FALSE(links.empty());
        // The point is worked out while the page is at its top. It stays valid further down
        // because each part of the test before the last ends with the page back at its top.
        POINT onLink = viewer.linkAt(links[0]);

        // Up by 60 pixels, starting on a link.
        int distance = 60 * viewer.scale;
        viewer.drag(onLink, POINT{onLink.x, onLink.y - distance});
        // The page follows the stylus one to one: 60 rows on qvga, 120 on vga.
        EXPECT_TRUE(movedBy(start, viewer.picture(), viewer.page(), distance));
        // Following the link would have brought the details heading to the top, so this shows that
        // the release was not taken as a tap.
        EXPECT_FALSE(viewer.headingAtTop(kDetailsColor));

        // Down again past the top: the page stops at its top.
        viewer.drag(POINT{onLink.x, 60}, POINT{onLink.x, 60 + 2 * distance});
        // The page was down by one distance and the stylus pulled it by two, so half of the
        // movement has to be swallowed at the top.
        EXPECT_TRUE(samePage(start, viewer.picture(), viewer.page()));

        // Away and back, to end on the link where it began: still a drag.
        ce::Input& input = viewer.device.windows().input();
        // The stylus is driven by hand because drag() goes in one direction only. Press and
        // release are at the same point, so a viewer that compared just those two would take this
        // for a tap. The page is already at its top, so pulling it down leaves it in place.
        input.stylusDown(onLink);
        input.stylusMove(POINT{onLink.x, onLink.y + distance});
        input.stylusMove(onLink);
        input.stylusUp(onLink);
        EXPECT_TRUE(samePage(start, viewer.picture(), viewer.page()));

        // A small wobble is still a tap, and follows the link.
        viewer.drag(onLink, POINT{onLink.x + 2, onLink.y + 2}, 2);
        // The wobble is 2 pixels each way on both profiles, not scaled.
        EXPECT_TRUE(viewer.headingAtTop(kDetailsColor));
    });
}

TEST(HelpViewer, KeysScrollByALineAPageAndToEitherEnd)
{
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        RECT page = viewer.page();
        int line = help::HelpViewerWindow::kLineStep * viewer.scale;
        // A page step is one line less than the height of the page, so one line of the old view
        // stays visible for the reader.
        int screen = (page.bottom - page.top) - line;
        Picture start = viewer.picture();

        struct Step {
            BYTE key;
            int rows; // how far the page moves up
        };
        // The steps add up to zero. Counted in lines the page is at 1, 2, 1, then a page further,
        // back at 1, and at 0 again, so the last picture can be compared with the first.
        const Step steps[] = {{VK_DOWN, line},   {VK_DOWN, line},     {VK_UP, -line},
                              {VK_NEXT, screen}, {VK_PRIOR, -screen}, {VK_UP, -line}};
        Picture before = start;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            viewer.key(step.key);
            Picture after = viewer.picture();
            EXPECT_TRUE(movedBy(before, after, page, step.rows));
            // Each step is measured from the one before it, not from the start.
            before = after;
        }
        // Small errors in the single steps, such as a stop in the wrong place, would add up and
        // show here.
        EXPECT_TRUE(samePage(start, before, page));
        // A tap on the position mark below its thumb pages down, above it up.
        viewer.tap(POINT{viewer.rect().right - 2, page.bottom - 2});
        // The tap has to move the page exactly as far as the page down key does.
        EXPECT_TRUE(movedBy(start, viewer.picture(), page, screen));
        viewer.tap(POINT{viewer.rect().right - 2, page.top + 1});
        EXPECT_TRUE(samePage(start, viewer.picture(), page));
        // Up at the top stays there.
        viewer.key(VK_UP);
        EXPECT_TRUE(samePage(start, viewer.picture(), page));

        // The position mark's thumb is at the top, and at the end at the bottom.
        EXPECT_EQ(viewer.markAt(page.top), help::PageView::kThumbColor);
        EXPECT_EQ(viewer.markAt(page.bottom - 1), help::PageView::kTrackColor);
        viewer.key(VK_END);
        // No title pixel left on the page means the end lies more than a heading away from the
        // top.
        EXPECT_FALSE(viewer.firstRow(kTitleColor));
        EXPECT_EQ(viewer.markAt(page.top), help::PageView::kTrackColor);
        EXPECT_EQ(viewer.markAt(page.bottom - 1), help::PageView::kThumbColor);
        Picture end = viewer.picture();
        viewer.key(VK_DOWN);
        // Scrolling further than the end changes nothing, just as at the top.
        EXPECT_TRUE(samePage(end, viewer.picture(), page));
        viewer.key(VK_HOME);
        EXPECT_TRUE(samePage(start, viewer.picture(), page));
    });
}

TEST(HelpViewer, ScrollingDrawsTheSamePageAsDrawingItWhole)
{
    OnTheGuideInEachProfile([](HelpViewer& viewer) {
        // Keys and a drag are mixed, up as well as down, so that rows are uncovered at both edges
        // of the page. Content drawn wrongly there would differ from the full drawing made below.
        viewer.key(VK_DOWN);
        viewer.key(VK_NEXT);
        viewer.drag(POINT{100, 200 * viewer.scale}, POINT{100, 150 * viewer.scale});
        viewer.key(VK_UP);
        Picture scrolled = viewer.picture();
        // A size message draws the whole page again where it is.
        RECT client;
        GetClientRect(viewer.window, &client);
        // The size sent is the one the window already has, so the layout keeps its width and the
        // two pictures can be compared pixel by pixel.
        SendMessageW(viewer.window, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
        EXPECT_TRUE(samePage(scrolled, viewer.picture(), viewer.page()));
    });
}

TEST(HelpViewer, AMissingFileShowsAPageSayingSo)
{
    HelpViewer viewer;
    viewer.open(u"file:Nothing.htm#Main_Contents");
    // The page's text is drawn at the top, and nothing of the guide.
    std::optional<int> text = viewer.firstRow(kTextColor);
    ASSERT_TRUE(text);
    // The sentence starts within 20 rows of the window's top; the viewer is on qvga, so no scale
    // is needed.
    EXPECT_LT(*text - viewer.rect().top, 20);
    EXPECT_EQ(viewer.count(kLinkColor), 0);

    // The second half opens the same name without a window, to check which trouble is reported and
    // how it is worded, which pixels cannot tell.
    help::HtmlContainer container;
    auto page = help::HelpDocument::open({u"\\Windows\\Nothing.htm", "Main_Contents"}, container);
    ASSERT_TRUE(page->trouble());
    EXPECT_EQ(*page->trouble(), help::PageTrouble::NotFound);
    EXPECT_EQ(help::troubleSentence(*page->trouble(), page->path()),
              "The help file \\Windows\\Nothing.htm could not be found.");
    // The page that reports a trouble is a real document with content, so laying it out gives a
    // height above zero.
    EXPECT_GT(page->layout(230), 0);
    container.release();
}

TEST(HelpViewer, AMissingSectionShowsTheDocumentFromItsTopUnderANotice)
{
    for (const char* profile : kProfiles) {
        SCOPED_TRACE(profile);
        HelpViewer viewer(profile);
        viewer.open(u"file:guide.htm#No_Such_Section");
        std::optional<int> notice = viewer.firstRow(kNoticeColor);
        std::optional<int> title = viewer.firstRow(kTitleColor);
        ASSERT_TRUE(notice);
        ASSERT_TRUE(title);
        // The notice comes first, almost at the edge of the window. The title follows below it,
        // close enough to show that the document begins at its top.
        EXPECT_LE(*notice - viewer.rect().top, 6 * viewer.scale);
        EXPECT_GT(*title, *notice);
        EXPECT_LT(*title - viewer.rect().top, 60 * viewer.scale);

        help::HtmlContainer container;
        auto page =
            help::HelpDocument::open({u"\\Windows\\guide.htm", "No_Such_Section"}, container);
        // The file itself was opened, so there is no trouble to report. The missing section is
        // kept apart from that, in sectionMissing().
        EXPECT_FALSE(page->trouble());
        EXPECT_TRUE(page->sectionMissing());
        container.release();
    }
}

// Puts an x on each level so that none is empty. Two divisions give <div>x<div>x</div></div>.
std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string html;
    for (int i = 0; i < depth; ++i)
        html += open + "x";
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

// A BMP header claiming a picture far larger than the decoder takes, with no pixels.
std::string hugeBitmapHeader()
{
    std::string bytes = "BM";
    // Appends the lowest byte first, the order in which BMP files store their numbers.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // Signature, file size, reserved field and pixel offset make 14 bytes, and the info header
    // another 40. The offset of 54 is therefore also the end of the data, and 60000 x 60000 pixels
    // are claimed with none behind it.
    put(54, 4), put(0, 4), put(54, 4), put(40, 4), put(60000, 4), put(60000, 4);
    put(1, 2), put(24, 2), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    return bytes;
}

TEST(HelpViewer, HostileFilesNeverBringItDown)
{
    // The bytes come from a formula and not from a random source, so a failure can be repeated.
    // The largest product is about 158 million and fits an int.
    std::string garbage;
    for (int i = 0; i < 20000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
    struct Case {
        const char* what;
        std::string bytes;
        // The trouble that open() has to report, or empty when the file must be shown in spite of
        // its content.
        std::optional<help::PageTrouble> trouble;
    };
    const Case cases[] = {
        {"more than 2 MiB", std::string(help::HelpDocument::kMaxFileBytes + 1, 'a'),
         help::PageTrouble::TooLarge},
        {"5000 nested divisions", nested("<div>", "</div>", 5000), help::PageTrouble::TooComplex},
        {"600 floats",
         nested("<span style=\"float:left\">", "</span>", 1) +
             [] {
                 std::string floats;
                 for (int i = 0; i < 600; ++i)
                     floats += "<div style=\"float:left\">f</div>";
                 return floats;
             }(),
         help::PageTrouble::TooComplex},
        {"tables nested 8 deep", nested("<table><tr><td>", "</td></tr></table>", 8),
         help::PageTrouble::TooComplex},
        {"inline blocks from a style sheet nested 8 deep",
         "<style>.b { display: inline-block }</style>" + nested("<span class=b>", "</span>", 8),
         help::PageTrouble::TooComplex},
        {"tables nested 3 deep", nested("<table><tr><td>", "</td></tr></table>", 3), std::nullopt},
        {"binary garbage", garbage, std::nullopt},
        {"unclosed tags and attributes",
         "<table><tr><td <b <i href=\"<p <ul><li><li" + std::string(300, '<'), std::nullopt},
        {"huge sizes",
         "<p style=\"font-size:100000px;width:900000000px;border:99999px solid\">x"
         "<img src=orange.bmp width=1000000 height=1000000>"
         "<hr style=\"height:2000000000px\"><font size=99999>big</font>",
         std::nullopt},
        {"a picture larger than allowed",
         "<img src=huge.bmp><img src=\"\"><img src=\"\\\\\">"
         "<img src=\"C:\\x.bmp\"><img src=\"../../..\">",
         std::nullopt},
        {"a missing section in a file without a body", "text only", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpViewer viewer;
        // Written for each case although one page alone refers to it; the viewers are new each
        // time, and so are their folders.
        viewer.writeFile("huge.bmp", hugeBitmapHeader());
        viewer.writeFile("hostile.htm", c.bytes);
        HWND window = viewer.open(u"file:hostile.htm#Anchor");
        ASSERT_NE(window, nullptr);
        // Opening is not enough: scrolling to the end, dragging and tapping make the viewer draw
        // and search for links in parts of the page that were not in view at first.
        viewer.key(VK_END);
        viewer.drag(POINT{100, 100}, POINT{100, 250});
        viewer.tap(POINT{60, 60});
        EXPECT_TRUE(IsWindow(window));

        help::HtmlContainer container;
        auto page = help::HelpDocument::open({u"\\Windows\\hostile.htm", "Anchor"}, container);
        // Compares the optionals themselves, so an unexpected trouble fails just as a missing one
        // does.
        EXPECT_EQ(page->trouble(), c.trouble);
        container.release();
    }
}

TEST(HelpViewer, TheDeepestPagesItTakesAreLaidOutAndDrawnOnAProgramsStack)
{
    // The viewer may lay a page out inside a call of the program (a resize when the program
    // fits the window into a pane), on the program's fiber and its stack.
    struct Case {
        const char* what;
        std::string html;
    };
    // As written, the cases nest 95, 2 * 47 = 94, 4 * 23 = 92 and 6 * 14 = 84 elements. They have
    // to be accepted, unlike the 5000 divisions and the 8 tables of the test before.
    const Case cases[] = {
        {"divisions", nested("<div>", "</div>", 95)},
        {"lists", nested("<ul><li>", "</li></ul>", 47)},
        {"inline elements", nested("<b><i><span><a href=\"#x\">", "</a></span></i></b>", 23)},
        {"tables with divisions", nested("<table><tr><td><div><div><div><div><div><div><div>"
                                         "<div><div><div><div>",
                                         "</div></div></div></div></div></div></div></div></div>"
                                         "</div></div></td></tr></table>",
                                         6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpViewer viewer;
        viewer.writeFile("deep.htm", c.html);
        help::HtmlContainer container;
        // Starts out as a trouble, and the height as 0, so that the checks fail if the fiber does
        // not get as far as setting them.
        std::optional<help::PageTrouble> trouble = help::PageTrouble::NotFound;
        int height = 0;
        // Opening, layout and drawing all happen inside the fiber, and so does the destruction of
        // the page. Results leave through the captured variables, which outlive it.
        ce::Fiber fiber([&] {
            auto page = help::HelpDocument::open({u"\\Windows\\deep.htm", ""}, container);
            trouble = page->trouble();
            height = page->layout(230);
            HDC dc = CreateCompatibleDC(nullptr);
            // 268 rows is the height of the help window on qvga, from 26 to 294. The pixels are
            // not looked at; drawing just has to come to its end.
            HBITMAP bitmap = CreateCompatibleBitmap(dc, 230, 268);
            HGDIOBJ previous = SelectObject(dc, bitmap);
            {
                // The painter has a scope of its own so that it is gone before its context is
                // taken apart.
                help::PagePainter painter(dc, SIZE{230, 268}, help::LayoutScale(96), POINT{0, 0});
                page->draw(painter, RECT{0, 0, 230, 268});
            }
            // The old bitmap goes back first, because GDI does not delete a bitmap that is still
            // selected into a context.
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
        });
        fiber.resume();
        // A single resume has to be enough, so nothing in the work may yield and leave the fiber
        // half done.
        EXPECT_TRUE(fiber.finished());
        EXPECT_FALSE(trouble);
        EXPECT_GT(height, 0);
        // Released after the fiber has ended, when the page that used the container no longer
        // exists.
        container.release();
    }
}

TEST(HelpViewer, TheEmulatorInstallsTheProgramsHelpIntoTheWindowsFolder)
{
    tandemo::test::TempDir bin;
    std::filesystem::create_directories(bin.path() / "help");
    std::ofstream(bin.path() / "help" / "Tandemo.htm") << "<p>new";
    std::ofstream(bin.path() / "help" / "banner.gif") << "GIF89a";
    // A folder inside the help folder, to show that plain files are installed and folders are not.
    std::filesystem::create_directories(bin.path() / "help" / "folder");

    tandemo::test::TempDir state;
    // The folder and the old file are in capitals, unlike the names being installed. The device
    // ignores case, so the files have to go into this folder, over this copy, and not beside them.
    std::filesystem::create_directories(state.path() / "WINDOWS");
    std::ofstream(state.path() / "WINDOWS" / "TANDEMO.HTM") << "<p>old copy";
    {
        // The inner block ends the device's life before the files are read back.
        ce::Device device(*ce::DeviceProfile::find("qvga"), state.path());
        // The program's module is not there, so it is not registered; the help is.
        EXPECT_FALSE(ce::emu::registerImages(device, bin.path()));
    }
    // A file that is missing reads as an empty string, which then fails the comparison.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(state.path() / "WINDOWS" / "TANDEMO.HTM"), "<p>new");
    EXPECT_EQ(read(state.path() / "WINDOWS" / "banner.gif"), "GIF89a");
    EXPECT_FALSE(std::filesystem::exists(state.path() / "WINDOWS" / "folder"));
    // Where the host's file system tells case apart, a second Windows folder with its own copy
    // must not exist. Where it does not, both names lead to the same folder and the second half
    // lets that pass. The order matters, since equivalent() throws when a path does not exist.
    EXPECT_FALSE(std::filesystem::exists(state.path() / "Windows" / "Tandemo.htm") &&
                 !std::filesystem::equivalent(state.path() / "Windows", state.path() / "WINDOWS"));
}

} // namespace
