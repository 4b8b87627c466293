// Recording the screen as an animated GIF: the changed rectangle, the colour tables, the frames
// and their delays read back with giflib, the script's record commands and --record.
#include "emulator_test_support.h"
#include "file_bytes.h"
#include "gif_frames.h"
#include "script_test_support.h"
#include "shell_test_device.h"

#include "gif_palette.h"
#include "gif_writer.h"
#include "screen_recorder.h"
#include "screenshot.h"
#include "script_parser.h"
#include "script_runner.h"
#include "session.h"

#include "device/device.h"
#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "support/temp_dir.h"
#include "user/compositor.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

using namespace emutest;

namespace {

// Rectangles are compared as text, so a failure shows both readably, for example "{3, 2, 4, 3}".
std::string rectInBraces(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

using tandemo::test::readFile;

TEST(ChangedRect, BoundsEveryDifferingPixelInTheAreaAndNothingElse)
{
    constexpr int kWidth = 8;
    constexpr int kHeight = 6;
    // Right and bottom lie one past the last pixel: the last pixel (7, 5) gives {7, 5, 8, 6}. No
    // change gives {0, 0, 0, 0}.
    constexpr RECT kScreen = {0, 0, kWidth, kHeight};
    struct Case {
        const char* what;
        std::vector<POINT> changed;
        RECT area;
        RECT expected;
    };
    // The bounds come from different pixels. With (6, 1), (1, 3) and (3, 2) changed, the left is 1
    // from the second, the right 7 and the top 1 from the first, and the bottom 4 from the second.
    // With an area, pixels outside it must not count: in {2, 1, 6, 5} the change at (7, 3) is
    // ignored, so (2, 3) and (5, 1) give {2, 1, 6, 4}.
    const Case cases[] = {
        {"the same screen", {}, kScreen, {0, 0, 0, 0}},
        {"one pixel inside", {{3, 2}}, kScreen, {3, 2, 4, 3}},
        {"the first pixel", {{0, 0}}, kScreen, {0, 0, 1, 1}},
        {"the last pixel", {{7, 5}}, kScreen, {7, 5, 8, 6}},
        {"two opposite corners", {{7, 0}, {0, 5}}, kScreen, {0, 0, 8, 6}},
        {"a column's ends", {{4, 1}, {4, 4}}, kScreen, {4, 1, 5, 5}},
        {"leftmost and rightmost on other rows", {{6, 1}, {1, 3}, {3, 2}}, kScreen, {1, 1, 7, 4}},
        {"an empty area", {{3, 2}}, {3, 2, 3, 3}, {0, 0, 0, 0}},
        {"changes only outside the area", {{0, 0}, {7, 5}, {2, 4}}, {1, 1, 7, 4}, {0, 0, 0, 0}},
        {"the area's corners, others outside",
         {{1, 1}, {6, 3}, {0, 0}, {7, 5}},
         {1, 1, 7, 4},
         {1, 1, 7, 4}},
        {"the area's edges found from inside",
         {{2, 3}, {5, 1}, {7, 3}},
         {2, 1, 6, 5},
         {2, 1, 6, 4}},
        {"one pixel in a one-pixel area", {{4, 4}}, {4, 4, 5, 5}, {4, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both screens are stored row by row, so pixel (7, 5) is at 5 * 8 + 7 = 47, the last of
        // 48.
        std::vector<COLORREF> before(kWidth * kHeight, RGB(10, 20, 30));
        std::vector<COLORREF> after = before;
        // One step of blue, the smallest difference a pixel can have, must be enough.
        for (POINT p : c.changed)
            after[p.y * kWidth + p.x] = RGB(10, 20, 31);
        // The buffers hold whole screens and the width is the length of their rows; the area only
        // limits which pixels are compared.
        RECT found = ce::emu::changedRect(before.data(), after.data(), kWidth, c.area);
        EXPECT_EQ(rectInBraces(found), rectInBraces(c.expected));
    }
}

TEST(GifPalette, AFewColoursStayExact)
{
    // Five pixels of three colours, two of them repeated, so the table must list each colour once.
    const std::vector<COLORREF> pixels = {RGB(255, 255, 255), RGB(0, 0, 128), RGB(255, 255, 255),
                                          RGB(1, 2, 3), RGB(0, 0, 128)};
    ce::emu::IndexedPixels indexed = ce::emu::indexPixels(pixels);
    EXPECT_TRUE(indexed.exact);
    EXPECT_EQ(indexed.colours.size(), 3u);
    ASSERT_EQ(indexed.indices.size(), pixels.size());
    // Looks each pixel up through its index, which tests the table and the indices together
    // without fixing the table's order.
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(indexed.colours.at(indexed.indices[i]), pixels[i]) << i;
    std::vector<uint8_t> again;
    // indexInto uses a table that is already there and adds nothing to it. With the same table and
    // pixels the indices must come out the same.
    EXPECT_TRUE(ce::emu::indexInto(indexed.colours, pixels, again));
    EXPECT_EQ(again, indexed.indices);
    // A single step of blue away from a colour in the table, and still refused: indexInto takes
    // exact matches and does not settle for a near colour.
    EXPECT_FALSE(ce::emu::indexInto(indexed.colours, {RGB(1, 2, 4)}, again));
}

// A photo-like spread of 4 096 colours with the screen's frequent colours among them: those
// stay exact, every other pixel gets a near colour.
TEST(GifPalette, OverTwoHundredFiftySixColoursKeepTheFrequentOnesExact)
{
    const COLORREF frequent[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 128),
                                 RGB(192, 192, 192)};
    std::vector<COLORREF> pixels;
    for (int r = 0; r < 16; ++r) {
        for (int g = 0; g < 16; ++g) {
            for (int b = 0; b < 16; ++b)
                pixels.push_back(RGB(r * 17 + 3, g * 17 + 5, b * 17 + 7));
        }
    }
    // Each of these occurs 500 times against once for a colour of the spread, so 6 096 pixels in
    // all and far more colours than a table holds.
    for (COLORREF colour : frequent)
        pixels.insert(pixels.end(), 500, colour);
    ce::emu::IndexedPixels indexed = ce::emu::indexPixels(pixels);
    EXPECT_FALSE(indexed.exact);
    EXPECT_LE(indexed.colours.size(), ce::emu::kMaxGifColours);
    // A lower bound as well, so that a table which leaves much of its room unused does not pass.
    EXPECT_GT(indexed.colours.size(), 200u);
    EXPECT_TRUE(std::is_sorted(indexed.colours.begin(), indexed.colours.end()));
    ASSERT_EQ(indexed.indices.size(), pixels.size());
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        COLORREF shown = indexed.colours.at(indexed.indices[i]);
        // A COLORREF holds red in its lowest byte, then green, then blue. The error kept is the
        // largest in a single channel, not a sum over the three.
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((pixels[i] >> shift) & 0xFF) -
                                             static_cast<int>((shown >> shift) & 0xFF)));
        // The frequent colours are held to no error at all, while the rest only have to stay
        // within the limit below.
        if (std::find(std::begin(frequent), std::end(frequent), pixels[i]) != std::end(frequent)) {
            EXPECT_EQ(shown, pixels[i]);
        }
    }
    // 4 096 colours in 256 parts: each part spans about four of the 17-apart steps.
    EXPECT_LE(worst, 3 * 17);
}

// A small screen painted step by step, captured at device times, the GIF read back.
class ScreenRecorderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    // A black screen and a new recording.
    void restart()
    {
        screen = ce::Bitmap(kWidth, kHeight, 24);
        recorder = std::make_unique<ce::emu::ScreenRecorder>(kWidth, kHeight);
        seen.clear();
    }
    // An empty rectangle leaves the screen as it is; the steps use kNothing for a capture without
    // a change.
    void paint(RECT rect, COLORREF colour) { screen.fill(rect, colour); }
    // Gives the recorder no hint, so it has to find the change itself. A copy of the screen is
    // kept for each capture, whether or not the recorder makes a frame of it, so that frames can
    // be checked against it later.
    void capture(uint64_t ms)
    {
        recorder->capture(screen, ms);
        seen.push_back(screen.pixels());
    }
    // Told that only `changed` may differ from the capture before.
    void capture(uint64_t ms, const RECT& changed)
    {
        recorder->capture(screen, changed, ms);
        seen.push_back(screen.pixels());
    }
    // Ends the recording at `ms`, which sets how long the last screen shows, and reads the GIF
    // back. If it cannot be read, the test is marked as failed and an empty animation returned, so
    // the caller has something to look at.
    giftest::Animation finish(uint64_t ms)
    {
        std::optional<giftest::Animation> animation = giftest::decode(recorder->finish(ms));
        EXPECT_TRUE(animation.has_value());
        return animation.value_or(giftest::Animation{});
    }

    // The same state restart() makes, for tests that record once and do not call it.
    ce::Bitmap screen{kWidth, kHeight, 24};
    std::unique_ptr<ce::emu::ScreenRecorder> recorder =
        std::make_unique<ce::emu::ScreenRecorder>(kWidth, kHeight);
    // The screen at each capture, in order.
    std::vector<std::vector<COLORREF>> seen;
};

constexpr RECT kNothing = {0, 0, 0, 0};
// kA and kB do not touch. kAB is the smallest rectangle around both: left 2 and top 1, right 16
// and bottom 12, each taken from whichever of the two reaches further.
constexpr RECT kA = {2, 3, 6, 5};
constexpr RECT kB = {9, 1, 16, 12};
constexpr RECT kAB = {2, 1, 16, 12};
constexpr RECT kWholeFrame = {0, 0, 24, 16};
// The frame that carries on a still screen when one delay cannot hold its time.
constexpr RECT kOnePixel = {0, 0, 1, 1};
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kFrameGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One capture: `paint` filled with `colour` first, unless it is empty.
struct Step {
    // Device time in milliseconds, while the delays of ExpectedFrame are in hundredths of a
    // second.
    uint64_t ms;
    RECT paint;
    COLORREF colour;
};

struct ExpectedFrame {
    RECT rect;
    // In hundredths of a second, the unit of the GIF format.
    int delay;
    size_t screen;   // the step whose screen the viewer shows after this frame
    bool ownColours; // a colour table of its own: the first frame's lacks a colour
};

TEST_F(ScreenRecorderTest, EachChangeIsAFrameOfItsRectangleShownAsLongAsTheScreenStayed)
{
    struct Case {
        const char* what;
        std::vector<Step> steps; // from a black screen
        // When the recording is finished; the last frame shows until then.
        uint64_t end;
        std::vector<ExpectedFrame> frames;
    };
    // In the first case the captures at 0, 100 and 250 ms change the screen and the one at 180
    // does not, so the delays are 10, 15 and 15, and the last frame shows step 3, not 2. When red
    // lasts only from 100 to 108 ms, black is held for 10.8 hundredths, written 11, and 9 remain
    // of the 20. A screen that appears just as the recording ends gets 2 hundredths. A delay holds
    // at most 65535, so 140 000 is split into 65535 + 65535 + 8930.
    const Case cases[] = {
        {"a frame per change, none for a capture without one",
         {{0, kNothing, 0}, {100, kA, kRed}, {180, kNothing, 0}, {250, kB, kBlue}},
         400,
         {{kWholeFrame, 10, 0, false}, {kA, 15, 1, true}, {kB, 15, 3, true}}},
        // 25 ms apart: 2.5 hundredths each, written 3, 2, 3, 2.
        {"the rounding to hundredths is carried over",
         {{1000, kNothing, 0},
          {1025, {1, 0, 2, 1}, kFrameGreen},
          {1050, {2, 0, 3, 1}, kFrameGreen},
          {1075, {3, 0, 4, 1}, kFrameGreen}},
         1100,
         {{kWholeFrame, 3, 0, false},
          {{1, 0, 2, 1}, 2, 1, true},
          {{2, 0, 3, 1}, 3, 2, true},
          {{3, 0, 4, 1}, 2, 3, true}}},
        {"screens at the same time show only the last",
         {{0, kNothing, 0}, {100, kA, kRed}, {100, kB, kBlue}},
         300,
         {{kWholeFrame, 10, 0, false}, {kAB, 20, 2, true}}},
        {"back to what shows lengthens the frame before",
         {{0, kNothing, 0},
          {100, kA, kRed},
          {200, kA, kBlue},
          {200, kA, kRed},
          {300, kB, kFrameGreen}},
         400,
         {{kWholeFrame, 10, 0, false}, {kA, 20, 1, true}, {kB, 10, 4, true}}},
        {"a part painted again as it was is no change",
         {{0, kNothing, 0}, {100, kA, kRed}, {200, kA, kRed}, {300, kB, kFrameGreen}},
         400,
         {{kWholeFrame, 10, 0, false}, {kA, 20, 1, true}, {kB, 10, 3, true}}},
        // Red alone for 8 ms, under the 20 ms a viewer shows: it comes with the blue.
        {"a screen too short to show comes with the next frame",
         {{0, kNothing, 0}, {100, kA, kRed}, {108, kB, kBlue}},
         200,
         {{kWholeFrame, 11, 0, false}, {kAB, 9, 2, true}}},
        {"the last screen shows even when the recording ends with it",
         {{0, kNothing, 0}, {500, kA, kRed}},
         500,
         {{kWholeFrame, 50, 0, false}, {kA, 2, 1, true}}},
        // 140 000 hundredths of black.
        {"a still screen longer than a frame holds goes on in one-pixel frames",
         {{0, kNothing, 0}, {1'400'000, kA, kRed}},
         1'400'100,
         {{kWholeFrame, 65535, 0, false},
          {kOnePixel, 65535, 0, false},
          {kOnePixel, 8930, 0, false},
          {kA, 10, 1, true}}},
    };
    // Each case twice: comparing whole screens, and told the painted part (the compositor's
    // change), which must come to the same frames.
    for (bool told : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (told ? ", told the painted part" : ""));
            // Every case starts from black with a new recorder, or the changes of the case before
            // would count.
            restart();
            for (const Step& step : c.steps) {
                paint(step.paint, step.colour);
                // The painted part may be larger than the change: painting kA red twice reports kA
                // again although no pixel differs, and must still give no frame.
                if (told)
                    capture(step.ms, step.paint);
                else
                    capture(step.ms);
            }
            giftest::Animation animation = finish(c.end);
            EXPECT_EQ(animation.width, kWidth);
            EXPECT_EQ(animation.height, kHeight);
            EXPECT_TRUE(animation.loops);
            // Stops here on a wrong count, since the loop below indexes both lists by the same
            // number.
            ASSERT_EQ(animation.frames.size(), c.frames.size());
            for (size_t i = 0; i < c.frames.size(); ++i) {
                SCOPED_TRACE("frame " + std::to_string(i));
                const ExpectedFrame& expected = c.frames[i];
                EXPECT_EQ(rectInBraces(animation.frames[i].rect), rectInBraces(expected.rect));
                EXPECT_EQ(animation.frames[i].delay, expected.delay);
                EXPECT_EQ(animation.frames[i].ownColours, expected.ownColours);
                // Compares the whole screen as a viewer would have it after this frame, so pixels
                // outside the frame's rectangle must have survived from the frames before.
                EXPECT_EQ(animation.frames[i].screen, seen.at(expected.screen));
            }
        }
    }
}

TEST_F(ScreenRecorderTest, AFrameOfManyColoursIsQuantisedAndTheNextStaysExact)
{
    capture(0);
    // Red follows x and green follows y, so no two of the 384 pixels share a colour.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            screen.setPixel(x, y, RGB(x * 10, y * 16, (x * y) % 256));
    }
    // Replaces 8 of the gradient's pixels by one colour, leaving 377 colours, still more than the
    // 256 of one table.
    paint(kA, RGB(1, 2, 3));
    capture(100); // 24 x 16 colours
    // The third frame is a single colour in kB, so it can be exact whatever happened to the frame
    // before.
    paint(kB, RGB(4, 5, 6));
    capture(200);
    giftest::Animation animation = finish(300);
    // Counts the one frame that had too many colours; neither the black one nor the plain one may
    // be included.
    EXPECT_EQ(recorder->quantisedFrames(), 1);
    ASSERT_EQ(animation.frames.size(), 3u);
    const std::vector<COLORREF>& gradient = animation.frames[1].screen;
    int worst = 0;
    // Measured against the screen of the second capture, which is what the recorder was given. The
    // limit of 32 is two of the gradient's steps of 16 in green.
    for (size_t i = 0; i < gradient.size(); ++i) {
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((gradient[i] >> shift) & 0xFF) -
                                             static_cast<int>((seen[1][i] >> shift) & 0xFF)));
    }
    EXPECT_LE(worst, 32);
    // Only the gradient lost colours: the next frame's pixels are exact.
    const std::vector<COLORREF>& last = animation.frames[2].screen;
    // Looks inside kB only: around it the viewer still sees the quantised gradient, which is not
    // exact.
    for (int y = kB.top; y < kB.bottom; ++y) {
        for (int x = kB.left; x < kB.right; ++x)
            EXPECT_EQ(last[y * kWidth + x], RGB(4, 5, 6));
    }
}

TEST(GifWriter, RefusesAFrameOutsideTheScreenOrOfTheWrongSize)
{
    ce::emu::GifWriter writer(16, 12);
    // Seven pixels are the right number for this rectangle, so it can only be refused for reaching
    // column 17 on a screen 16 wide.
    EXPECT_THROW(writer.addFrame(RECT{10, 0, 17, 1}, std::vector<COLORREF>(7), 1),
                 std::runtime_error);
    // Inside the screen, but 2 x 2 needs four pixels and gets three.
    EXPECT_THROW(writer.addFrame(RECT{0, 0, 2, 2}, std::vector<COLORREF>(3), 1),
                 std::runtime_error);
    // No width, and the empty list matches its area of zero, so the number of pixels agrees and
    // the empty rectangle itself must be refused.
    EXPECT_THROW(writer.addFrame(RECT{3, 3, 3, 4}, {}, 1), std::runtime_error);
    writer.addFrame(RECT{0, 0, 2, 2}, std::vector<COLORREF>(4), 1);
    // One frame, not four: the refused ones left nothing in the file, and the writer could still
    // be used after them.
    EXPECT_EQ(giftest::decode(writer.finish()).value_or(giftest::Animation{}).frames.size(), 1u);
}

// The record commands on a device with the shell, as a script runs them.
class RecordCommandTest : public ::testing::Test {
  protected:
    shelltest::ShellDevice device;
    // File names in the scripts are relative and end up in this folder.
    WorkingFolder folder;
};

TEST_F(RecordCommandTest, BadLinesAreRefusedWithTheirReason)
{
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"record", "script:1: 'record' needs FILE or 'stop'"},
        {"record \"\"", "script:1: 'record' needs a file name"},
        {"record stop now", "script:1: 'record' has an extra argument 'now'"},
        {"wait 10\nrecord stop", "script:2: 'record stop' without a recording going"},
        {"record a.gif\nwait 10\nrecord b.gif",
         "script:3: already recording to 'a.gif' (since line 1)"},
        {"record no/such/folder.gif\nwait 10\nrecord stop",
         "script:3: cannot write 'no/such/folder.gif': No such file or directory"},
    };
    // The cases share one device, so whatever time a script takes has passed for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(scripttest::errorOf(device.device(), c.script), c.error);
    }
}

TEST_F(RecordCommandTest, RecordStopWritesTheFileAndAQuotedStopIsAFileName)
{
    // With quotes `stop` is a file to record to; without them it ends the recording. The second
    // recording is never stopped by the script, which tests that one still going at the end is
    // written too.
    scripttest::run(device.device(), "record \"stop\"\nwait 100\ntap 120 160\nwait 400\n"
                                     "record stop\nrecord second.gif\nwait 70");
    std::optional<giftest::Animation> first = giftest::decode(readFile(folder / "stop"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 240);
    EXPECT_EQ(first->height, 320);
    // 100 + 100 (the tap) + 400 ms.
    EXPECT_EQ(first->totalDelay(), 60);
    // Still recording when the script ended: written then.
    std::optional<giftest::Animation> second = giftest::decode(readFile(folder / "second.gif"));
    ASSERT_TRUE(second);
    // Nothing changes on the screen in those 70 ms, so one frame of 7 hundredths holds the whole
    // recording.
    ASSERT_EQ(second->frames.size(), 1u);
    EXPECT_EQ(second->frames[0].delay, 7);
}

TEST_F(RecordCommandTest, AFailingScriptWritesNoRecording)
{
    EXPECT_EQ(scripttest::errorOf(device.device(), "record r.gif\nwait 100\nclose Nothing"),
              "script:3: no window 'Nothing'");
    EXPECT_FALSE(std::filesystem::exists(folder / "r.gif"));
}

TEST(RecordOutputs, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts)
{
    WorkingFolder folder;
    folder.write("plain.script", "wait 100\n");
    folder.write("record.script", "wait 100\nrecord missing/r.gif\nrecord stop\n");
    // The plain script records nothing, so the error can only come from the option.
    ce::emu::SessionOptions withOption = scriptOptions(folder / "plain.script");
    withOption.record = "missing/all.gif";
    RunResult result = run(withOption);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "tandemo-emu: cannot write 'missing/all.gif': no folder 'missing'\n");
    result = run(scriptOptions(folder / "record.script"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, (folder / "record.script").string() +
                                 ":2: cannot write 'missing/r.gif': no folder 'missing'\n");
}

} // namespace

namespace {

// How many pixels of a frame's screen differ from a screenshot.
int differingPixels(const std::vector<COLORREF>& frame, const Picture& picture)
{
    // Goes by the picture's size, so the frame's screen must have the same width and height.
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            COLORREF shown = frame[static_cast<size_t>(y) * picture.width + x];
            // A COLORREF has blue in its high byte and the picture's pixels have red there, so the
            // channels are put in the other order first: RGB(0, 0, 128) is 0x800000 as a COLORREF
            // and 0x000080 here.
            uint32_t rgb = (GetRValue(shown) << 16) | (GetGValue(shown) << 8) | GetBValue(shown);
            count += rgb != picture.pixel(x, y);
        }
    }
    return count;
}

TEST(RecordScenario, TheBarDragIsAFrameForEveryStepAndEndsOnTheScreenshot)
{
    WorkingFolder folder;
    RunResult result =
        run(scriptOptions(std::filesystem::path(TANDEMO_TEST_SCENARIOS) / "readme_drag.script"));
    ASSERT_EQ(result.status, 0) << result.errors;
    std::optional<giftest::Animation> animation =
        giftest::decode(readFile(folder / "bar_drag.gif"));
    ASSERT_TRUE(animation);
    // The whole first screen and one frame for each of the 26 moves.
    ASSERT_EQ(animation->frames.size(), 27u);
    // The recording lasts from the first dump to the last, in hundredths.
    int recorded = readJson(folder / "drag_end.json")["time"].get<int>() -
                   readJson(folder / "drag_start.json")["time"].get<int>();
    EXPECT_EQ(animation->totalDelay() * 10, recorded);
    EXPECT_EQ(rectInBraces(animation->frames[0].rect), rectInBraces(RECT{0, 0, 240, 320}));
    // Each of the 8 + 10 + 8 moves is a frame of its own, 20 ms, of the rows around the bar
    // only.
    int steps = 0;
    // Starts after the first frame, which covers the whole screen and would fail the limit on
    // height.
    for (size_t i = 1; i < animation->frames.size(); ++i) {
        const giftest::Frame& frame = animation->frames[i];
        // Adds one for each frame shown for exactly 20 ms.
        steps += frame.delay == 2;
        EXPECT_EQ(frame.rect.left, 0) << i;
        // Fewer than 106 of the 320 rows, so a frame that redraws most of the screen fails.
        EXPECT_LT(frame.rect.bottom - frame.rect.top, 320 / 3) << i;
    }
    // 26 moves less the last one of each of the three drags.
    EXPECT_EQ(steps, 23); // the last move of each drag stays for the wait after it
    std::optional<Picture> end = readPng(folder / "drag_end.png");
    ASSERT_TRUE(end);
    // No pixel may differ, so the frames must add up to the right screen and its colours must not
    // have been quantised.
    EXPECT_EQ(differingPixels(animation->frames.back().screen, *end), 0);
}

TEST(RecordScenario, RecordFromTheCommandLineCoversTheWholeRun)
{
    WorkingFolder folder;
    folder.write("boot.script",
                 "launch tandemo.exe\nwait 1000\nscreenshot splash.png\nwait 2500\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "boot.script");
    options.record = "all.gif";
    options.screenshot = "end.png";
    RunResult result = run(options);
    ASSERT_EQ(result.status, 0) << result.errors;
    std::optional<giftest::Animation> animation = giftest::decode(readFile(folder / "all.gif"));
    std::optional<Picture> splash = readPng(folder / "splash.png");
    std::optional<Picture> end = readPng(folder / "end.png");
    // All three are needed before any is used below.
    ASSERT_TRUE(animation && splash && end);
    // From boot, the splash for its three seconds, then the eye until the end of the run.
    ASSERT_EQ(animation->frames.size(), 2u);
    // 300 and 50 hundredths together are the 3500 ms of the script's waits, so the recording
    // covers the run without a gap.
    EXPECT_EQ(animation->frames[0].delay, 300);
    EXPECT_EQ(differingPixels(animation->frames[0].screen, *splash), 0);
    EXPECT_EQ(animation->frames[1].delay, 50);
    EXPECT_EQ(differingPixels(animation->frames[1].screen, *end), 0);
}

} // namespace

namespace {

// At each idle, composes what changed as the recording does and compares the whole screen
// with the one at the idle before: every pixel that changed lies in the rectangle the
// compositor reports. An idle after another compose (a screenshot) is only taken as the new
// screen, the change being reported to that caller.
class DamageCheck final : public ce::IdleObserver {
  public:
    explicit DamageCheck(ce::Device& device) : device_(device)
    {
        // Called once by hand before registering, to take the present screen as the starting
        // point. `before_` is still empty, so nothing is compared.
        deviceIdle();
        device_.addIdleObserver(*this);
    }
    // The device must not call an observer that is gone. It has to outlive this object, and
    // copying is ruled out because a copy would not be registered.
    ~DamageCheck() { device_.removeIdleObserver(*this); }
    DamageCheck(const DamageCheck&) = delete;
    DamageCheck& operator=(const DamageCheck&) = delete;

    void deviceIdle() override
    {
        const ce::Compositor& compositor = device_.windows().compositor();
        // Has to be read before composing here, which may itself raise the count. If it differs
        // from the value kept at the last idle, someone else has composed since and was told of
        // that change, so the rectangle returned now need not cover it.
        bool onlyOurs = !before_.empty() && compositor.changeCount() == seenChanges_;
        RECT told = ce::emu::composeChanges(device_);
        seenChanges_ = compositor.changeCount();
        const ce::Bitmap& screen = device_.gdi().screen();
        if (onlyOurs) {
            // Compares the full screen and not just the reported part, since a change outside that
            // part is what this looks for.
            RECT changed =
                ce::emu::changedRect(before_.data(), screen.pixels().data(), screen.width(),
                                     RECT{0, 0, screen.width(), screen.height()});
            // Equal edges mean that no pixel changed, and then there is nothing the report has to
            // contain.
            if (changed.right > changed.left) {
                ++changes;
                // The report may be larger than the change but must enclose it on all four sides.
                EXPECT_TRUE(changed.left >= told.left && changed.top >= told.top &&
                            changed.right <= told.right && changed.bottom <= told.bottom)
                    << "changed " << rectInBraces(changed) << ", reported " << rectInBraces(told)
                    << " at " << device_.clock().now() << " ms";
            }
        }
        // Kept at every idle, compared or not, so the next comparison starts from the screen as it
        // is now.
        before_ = screen.pixels();
    }

    // The number of idles at which pixels had changed and were checked.
    int changes = 0;

  private:
    ce::Device& device_;
    std::vector<COLORREF> before_;
    // The compositor's count just after this object last composed.
    uint64_t seenChanges_ = 0;
};

TEST(RecordScenario, TheCompositorReportsEveryPixelThatChangedInTheScenarios)
{
    const char* const scenarios[] = {
        "readme_drag",   "boot_splash_eye", "splitter_drag",      "eye_drag",
        "sip_moves_bar", "notes_typing",    "preferences_colour", "kill_captured_app",
    };
    for (const char* name : scenarios) {
        SCOPED_TRACE(name);
        // A new folder and state for each scenario, so none sees the files or settings of another.
        WorkingFolder folder;
        tandemo::test::TempDir state;
        ce::emu::SessionOptions options;
        options.headless = true;
        options.stateDir = state.path();
        ce::emu::Session session(options);
        session.boot();
        // Made after the boot, so the screen the boot leaves is the starting point. Declared after
        // the session, it is destroyed first and can still remove itself from the device.
        DamageCheck check(session.device());
        // The script runs straight on the session's device, so the check is called at the idles of
        // that same device.
        ce::emu::ScriptRunner(session.device())
            .run(ce::emu::ScriptParser::parseFile(std::filesystem::path(TANDEMO_TEST_SCENARIOS) /
                                                  (std::string(name) + ".script")));
        // Without this a scenario in which no idle was compared would pass with nothing tested.
        EXPECT_GT(check.changes, 0);
    }
}

} // namespace
