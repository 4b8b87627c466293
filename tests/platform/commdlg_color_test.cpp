// The colour chooser: RGB <-> HLS on the 0-240 scales, the hook (WM_INITDIALOG with the
// record, every other message first), the initial colour, typing into the six edits, OK and
// Cancel, the custom colours, the full-open part, owner handling, bad records and faults,
// and the program's restyling hook on both screen sizes, with a screenshot to look at.
#include "commdlg/color_dialog.h"
#include "commdlg/color_swatch_grid.h"
#include "commdlg/hls_color.h"
#include "commdlg_test_support.h"
#include "controls_test_device.h"
#include "support/message_recorder.h"

#include "colordlg.h"
#include "commdlg.h"
#include "dlgs.h"

#include "kernel/kernel.h"
#include "session.h"
#include "shell/shell.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using commdlgtest::front;
using commdlgtest::itemText;
using commdlgtest::setItemText;
using commdlgtest::withSteps;

// Checks the colour arithmetic by itself, then drives the real chooser on an emulated device.
// ChooseColorW does not return until its dialog closes, so a test passes a list of steps that run
// inside the dialog's loop, find the dialog with front(), act on it and store what they see in
// locals. The last step has to close the dialog; the expectations on the result and the record
// follow once the call is back. Most chooser tests share one fixture, which resets the record, the
// custom colours and the global hook log, while the restyling test boots a device for each screen
// profile.
TEST(HlsColorTest, ConvertsBothWaysOnTheChoosersScales)
{
    struct Case {
        COLORREF rgb;
        int hue, saturation, luminosity;
    };
    // Luminosity is (largest + smallest) * 240 / 510, so RGB(128, 0, 0) gives 60 and RGB(255, 128,
    // 128) gives 180. Greys have no hue of their own and are expected at 160 with saturation 0.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 240, 120},     {RGB(255, 255, 0), 40, 240, 120},
        {RGB(0, 255, 0), 80, 240, 120},    {RGB(0, 255, 255), 120, 240, 120},
        {RGB(0, 0, 255), 160, 240, 120},   {RGB(255, 0, 255), 200, 240, 120},
        {RGB(255, 255, 255), 160, 0, 240}, {RGB(0, 0, 0), 160, 0, 0},
        {RGB(128, 128, 128), 160, 0, 120}, {RGB(128, 0, 0), 0, 240, 60},
        {RGB(255, 128, 128), 0, 240, 180}, {RGB(0, 128, 128), 120, 240, 60},
    };
    for (const Case& c : cases) {
        ce::HlsColor hls = ce::HlsColor::fromRgb(c.rgb);
        // HlsColor is filled in the order hue, luminosity, saturation, which differs from the
        // order of the fields in Case.
        EXPECT_EQ(hls, (ce::HlsColor{c.hue, c.luminosity, c.saturation}))
            << std::hex << c.rgb << std::dec << ": " << hls.hue << " " << hls.saturation << " "
            << hls.luminosity;
        EXPECT_EQ(hls.toRgb(), c.rgb) << std::hex << c.rgb;
    }
}

TEST(HlsColorTest, EveryColourOfACoarseGridSurvivesTheRoundTripWithinOneStep)
{
    // Steps of 15 land on both 0 and 255, giving 18 values a channel and 5832 colours.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                COLORREF back = ce::HlsColor::fromRgb(RGB(r, g, b)).toRgb();
                // The whole-number HLS scales are coarser than 0-255, so an exact return cannot be
                // asked of every colour. The byte is promoted to int before the subtraction, so a
                // negative difference stays negative.
                EXPECT_LE(std::abs(GetRValue(back) - r), 3);
                EXPECT_LE(std::abs(GetGValue(back) - g), 3);
                EXPECT_LE(std::abs(GetBValue(back) - b), 3);
            }
}

// What the hook saw.
struct HookLog {
    std::vector<UINT> messages;
    // Counts each OK the hook receives, including those it swallows.
    int okCommands = 0;
    LPARAM initParam = 0;
    std::u16string redAtInit;
    // Set by the test before the chooser opens: how many OK commands the hook answers itself.
    int okToSwallow = 0;
};
// Global because the hook is a plain function pointer and cannot capture a test's locals; SetUp
// clears it before each fixture test.
HookLog hookLog;

// Logs every message and returns FALSE to let the dialog handle it, or TRUE to keep it from the
// dialog.
UINT_PTR CALLBACK recordingHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    hookLog.messages.push_back(message);
    if (message == WM_INITDIALOG) {
        hookLog.initParam = lParam;
        // Read during WM_INITDIALOG itself, so it shows whether the edits were already filled when
        // the hook got its turn.
        hookLog.redAtInit = itemText(dialog, COLOR_RED);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        ++hookLog.okCommands;
    // The count above has already gone up, so a swallowed OK is still recorded.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && hookLog.okToSwallow > 0) {
        --hookLog.okToSwallow;
        return TRUE;
    }
    return FALSE;
}

class ColorChooserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        hookLog = HookLog{};
        // Gives sixteen different colours that tests can work out by index: entry 3 is RGB(48,
        // 207, 40) and entry 4 is RGB(64, 191, 40).
        for (size_t i = 0; i < custom.size(); ++i)
            custom[i] = RGB(i * 16, 255 - i * 16, 40);
        record.lStructSize = sizeof(record);
        record.hwndOwner = device.parent();
        // The record points into the fixture's array, so whatever the chooser stores there is
        // visible in custom after the call.
        record.lpCustColors = custom.data();
        record.rgbResult = RGB(12, 34, 56);
        record.Flags = CC_RGBINIT | CC_FULLOPEN;
    }

    // Runs the chooser with `steps` fed to its loop.
    BOOL choose(commdlgtest::Steps steps)
    {
        return withSteps(std::move(steps), [&] { return ChooseColorW(&record); });
    }
    // Posts rather than sends, so the step finishes before the dialog acts on the command. Several
    // presses in one step are handled in the order posted, and their effects can be read only in a
    // later step.
    static void press(int id) { PostMessageW(front(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    controlstest::ControlsDevice device;
    std::array<COLORREF, 16> custom{};
    CHOOSECOLORW record{};
};

TEST_F(ColorChooserTest, HookGetsInitDialogWithTheRecordAfterSetUpAndEveryMessageFirst)
{
    record.Flags |= CC_ENABLEHOOK;
    record.lpfnHook = recordingHook;
    record.rgbResult = RGB(200, 10, 10);
    // The first OK is swallowed and the second goes through, hence three steps: press, see that
    // the dialog is still there, press again.
    hookLog.okToSwallow = 1;
    bool stillOpen = false;
    BOOL chosen = choose(
        {[] { press(IDOK); }, [&] { stillOpen = IsWindowVisible(front()); }, [] { press(IDOK); }});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(hookLog.initParam, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(hookLog.redAtInit, u"200") << "the dialog filled itself before the hook's turn";
    EXPECT_TRUE(stillOpen) << "the hook answered the first OK itself";
    auto initAt = std::find(hookLog.messages.begin(), hookLog.messages.end(), WM_INITDIALOG);
    ASSERT_NE(initAt, hookLog.messages.end());
    EXPECT_EQ(hookLog.okCommands, 2);
    // Nothing may reach the hook ahead of WM_INITDIALOG.
    EXPECT_EQ(initAt, hookLog.messages.begin()) << "the hook's first message";
}

TEST_F(ColorChooserTest, InitialColourFillsTheEditsAndSelectsItsSwatch)
{
    struct Case {
        DWORD flags;
        COLORREF given;
        std::vector<std::u16string> edits; // red, green, blue, hue, sat, lum
        int basicSelected;
        int customSelected;
    };
    // A COLORREF holds blue, green and red from high to low, so 0x02123456 shows red 0x56 = 86,
    // green 52 and blue 18, and its top byte is ignored. A selection of -1 means no swatch
    // matches. The last row lacks CC_RGBINIT, so the given colour is ignored and the chooser
    // starts at black.
    const Case cases[] = {
        {CC_RGBINIT, RGB(255, 0, 0), {u"255", u"0", u"0", u"0", u"240", u"120"}, 16, -1},
        {CC_RGBINIT, RGB(0, 128, 128), {u"0", u"128", u"128", u"120", u"240", u"60"}, 38, -1},
        {CC_RGBINIT, RGB(48, 207, 40), {u"48", u"207", u"40", u"78", u"162", u"116"}, -1, 3},
        {CC_RGBINIT, 0x02123456, {u"86", u"52", u"18", u"20", u"157", u"49"}, -1, -1},
        {0, RGB(9, 9, 9), {u"0", u"0", u"0", u"160", u"0", u"0"}, 47, -1},
    };
    for (const Case& c : cases) {
        record.Flags = c.flags | CC_FULLOPEN;
        record.rgbResult = c.given;
        std::vector<std::u16string> edits;
        // -2 is neither an index nor the answer for no selection, so a step that never ran cannot
        // pass for a result.
        int basic = -2, customSelected = -2;
        choose({[&] {
            HWND dialog = front();
            // The order of the ids must match the order of the strings in Case::edits.
            for (int id : {COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_HUE, COLOR_SAT, COLOR_LUM})
                edits.push_back(itemText(dialog, id));
            basic = static_cast<int>(
                SendDlgItemMessageW(dialog, COLOR_BOX1, ce::swatchGetSelection, 0, 0));
            customSelected = static_cast<int>(
                SendDlgItemMessageW(dialog, COLOR_CUSTOM1, ce::swatchGetSelection, 0, 0));
            press(IDCANCEL);
        }});
        EXPECT_EQ(edits, c.edits) << std::hex << c.given;
        EXPECT_EQ(basic, c.basicSelected) << std::hex << c.given;
        EXPECT_EQ(customSelected, c.customSelected) << std::hex << c.given;
    }
}

TEST_F(ColorChooserTest, TypingRedGreenBlueUpdatesTheOtherEditsTheSampleAndTheResult)
{
    std::vector<std::u16string> hls;
    COLORREF sample = CLR_INVALID;
    // One step types and the next one reads, which lets the dialog's loop run in between.
    BOOL chosen = choose({[] {
                              HWND dialog = front();
                              setItemText(dialog, COLOR_RED, u"255");
                              setItemText(dialog, COLOR_GREEN, u"0");
                              setItemText(dialog, COLOR_BLUE, u"0");
                          },
                          [&] {
                              HWND dialog = front();
                              for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM})
                                  hls.push_back(itemText(dialog, id));
                              HWND current = GetDlgItem(dialog, COLOR_CURRENT);
                              // Paints any pending change at once; otherwise GetPixel could read
                              // the colour from before the typing.
                              UpdateWindow(current);
                              HDC dc = GetDC(current);
                              sample = GetPixel(dc, 5, 5);
                              ReleaseDC(current, dc);
                              press(IDOK);
                          }});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(record.rgbResult, RGB(255, 0, 0));
    EXPECT_EQ(hls, (std::vector<std::u16string>{u"0", u"240", u"120"}));
    EXPECT_EQ(sample, RGB(255, 0, 0));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ColorChooserTest, TypedKeysInTheLuminosityEditChangeTheColourAtOnce)
{
    record.rgbResult = RGB(255, 0, 0);
    std::u16string red, lum;
    BOOL chosen = choose({[&] {
                              HWND edit = GetDlgItem(front(), COLOR_LUM);
                              // The characters below enter through the device's input, not through
                              // a window handle, so the edit needs the focus first.
                              SetFocus(edit);
                              // Selects the whole text, so the first key replaces the old 120
                              // instead of adding to it.
                              SendMessageW(edit, EM_SETSEL, 0, -1);
                              for (char16_t c : std::u16string(u"60"))
                                  device.device().windows().input().character(c);
                          },
                          [&] {
                              red = itemText(front(), COLOR_RED);
                              lum = itemText(front(), COLOR_LUM);
                              press(IDOK);
                          }});
    EXPECT_TRUE(chosen);
    // The colour is recomputed after each key, first for 6 and then for 60, and writing the other
    // edits must not disturb the one being typed in. Luminosity 60 is a quarter of the scale,
    // which at full saturation makes red 128.
    EXPECT_EQ(lum, u"60") << "the edit typed in keeps its text";
    EXPECT_EQ(red, u"128");
    EXPECT_EQ(record.rgbResult, RGB(128, 0, 0));
}

TEST_F(ColorChooserTest, ValuesAreHeldToTheirScales)
{
    struct Case {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    };
    // Too large a number drops to the end of its scale. Hue ends at 239, because it is a circle on
    // which 240 would be 0 again, while saturation reaches 240. Characters other than digits are
    // left out, so "-5" becomes 5, and an empty edit may stay empty.
    const Case cases[] = {
        {COLOR_RED, u"300", u"255"}, {COLOR_GREEN, u"12a", u"12"}, {COLOR_HUE, u"250", u"239"},
        {COLOR_SAT, u"241", u"240"}, {COLOR_LUM, u"-5", u"5"},     {COLOR_BLUE, u"", u""},
    };
    for (const Case& c : cases) {
        std::u16string shown;
        choose({[&] {
            setItemText(front(), c.id, c.typed);
            // Read in the same step, so the correction has to happen while the text is being set,
            // not later in the loop.
            shown = itemText(front(), c.id);
            press(IDCANCEL);
        }});
        EXPECT_EQ(shown, c.shown) << c.id;
    }
}

TEST_F(ColorChooserTest, CancelReturnsZeroAndLeavesTheRecord)
{
    // A copy of the values, because the record points at custom itself.
    std::array<COLORREF, 16> before = custom;
    BOOL chosen = choose({[] {
        setItemText(front(), COLOR_RED, u"255");
        // Adds a custom colour before cancelling, so the test also proves that such an addition
        // does not reach the caller's array.
        press(COLOR_ADD);
        press(IDCANCEL);
    }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(record.rgbResult, RGB(12, 34, 56));
    EXPECT_EQ(custom, before);
}

TEST_F(ColorChooserTest, CustomColoursComeFromTheRecordAndGoBackWhenChanged)
{
    std::vector<COLORREF> before(custom.begin(), custom.end()), shown;
    BOOL chosen = choose({[&] {
                              HWND grid = GetDlgItem(front(), COLOR_CUSTOM1);
                              for (int i = 0; i < 16; ++i)
                                  shown.push_back(static_cast<COLORREF>(
                                      SendMessageW(grid, ce::swatchGetColor, i, 0)));
                              // Tap the fifth custom colour, then add a new one in its place.
                              RECT cell{};
                              GetClientRect(grid, &cell);
                              // The sixteen swatches lie in one row, each 2/32 of the width. The
                              // fifth spans 8/32 to 10/32, so 9/32 is its middle.
                              device.tap(grid, POINT{cell.right * 9 / 32, cell.bottom / 2});
                          },
                          [] {
                              setItemText(front(), COLOR_BLUE, u"255");
                              // The tapped swatch is still selected, so the new colour goes into
                              // entry 4 rather than the first one. The OK posted after it then
                              // returns the same colour.
                              press(COLOR_ADD);
                              press(IDOK);
                          }});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown, before);
    // The tapped entry is RGB(64, 191, 40); only its blue was retyped, which makes RGB(64, 191,
    // 255).
    COLORREF added = RGB(GetRValue(RGB(64, 191, 40)), GetGValue(RGB(64, 191, 40)), 255);
    EXPECT_EQ(record.rgbResult, added) << "the tapped swatch, then its blue changed";
    EXPECT_EQ(custom[4], added);
    EXPECT_EQ(custom[3], RGB(48, 207, 40)) << "the others stay";
}

TEST_F(ColorChooserTest, DefineCustomColorsOpensTheFullPartUnlessPrevented)
{
    struct Case {
        DWORD flags;
        bool mixEnabled;
        bool openAfterPress;
    };
    // Neither row has CC_FULLOPEN, so both start with the small dialog.
    const Case cases[] = {{CC_RGBINIT, true, true},
                          {CC_RGBINIT | CC_PREVENTFULLOPEN, false, false}};
    for (const Case& c : cases) {
        record.Flags = c.flags;
        // Each flag starts at the opposite of what a working first row gives, so a skipped step is
        // noticed.
        bool openBefore = true, openAfter = false, enabled = false;
        int heightBefore = 0, heightAfter = 0;
        choose({[&] {
                    HWND dialog = front();
                    openBefore = IsWindowVisible(GetDlgItem(dialog, COLOR_RAINBOW));
                    enabled = IsWindowEnabled(GetDlgItem(dialog, COLOR_MIX));
                    heightBefore = commdlgtest::screenRectOf(dialog).bottom -
                                   commdlgtest::screenRectOf(dialog).top;
                    // The command goes straight to the dialog and is not stopped by a disabled
                    // button, so with CC_PREVENTFULLOPEN the dialog itself has to ignore it.
                    press(COLOR_MIX);
                },
                [&] {
                    HWND dialog = front();
                    openAfter = IsWindowVisible(GetDlgItem(dialog, COLOR_RAINBOW)) &&
                                IsWindowVisible(GetDlgItem(dialog, COLOR_RED));
                    heightAfter = commdlgtest::screenRectOf(dialog).bottom -
                                  commdlgtest::screenRectOf(dialog).top;
                    EXPECT_TRUE(commdlgtest::fitsOnScreen(dialog, 26));
                    press(IDCANCEL);
                }});
        EXPECT_FALSE(openBefore);
        EXPECT_EQ(enabled, c.mixEnabled);
        EXPECT_EQ(openAfter, c.openAfterPress);
        // The dialog must grow exactly when the full part opens and keep its height otherwise.
        EXPECT_EQ(heightAfter > heightBefore, c.openAfterPress);
    }
}

TEST_F(ColorChooserTest, PicturesPickHueSaturationAndLuminosity)
{
    // Starts at hue 0 and luminosity 60, so a tap on the rainbow has a hue to change and a
    // luminosity to preserve.
    record.rgbResult = RGB(128, 0, 0);
    std::vector<std::u16string> afterRainbow, afterBar;
    choose({[&] {
                HWND rainbow = GetDlgItem(front(), COLOR_RAINBOW);
                RECT area{};
                GetClientRect(rainbow, &area);
                // Halfway across (hue 120, cyan) at the top (full saturation).
                device.tap(rainbow, POINT{area.right / 2, 1});
            },
            [&] {
                for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM})
                    afterRainbow.push_back(itemText(front(), id));
                HWND bar = GetDlgItem(front(), COLOR_LUMSCROLL);
                // The top of the bar is luminosity 240, where every hue is white, hence the 255
                // expected for red.
                device.tap(bar, POINT{2, 1});
            },
            [&] {
                for (int id : {COLOR_LUM, COLOR_RED})
                    afterBar.push_back(itemText(front(), id));
                press(IDCANCEL);
            }});
    // Stops the test here if the step did not run, since the lines below index into the vector.
    ASSERT_EQ(afterRainbow.size(), 3u);
    // A tap falls on a whole pixel, so the hue may miss 120 slightly; at the top edge saturation
    // is held to exactly 240.
    EXPECT_NEAR(std::stoi(std::string(afterRainbow[0].begin(), afterRainbow[0].end())), 120, 2);
    EXPECT_EQ(afterRainbow[1], u"240");
    EXPECT_EQ(afterRainbow[2], u"60") << "the luminosity stays";
    EXPECT_EQ(afterBar, (std::vector<std::u16string>{u"240", u"255"})) << "white at the top";
}

TEST_F(ColorChooserTest, AChildOwnerStandsForItsTopLevelWindowWhichIsDisabledMeanwhile)
{
    tandemo::test::MessageRecorder recorder;
    WNDCLASSW wc{};
    wc.lpfnWndProc = tandemo::test::MessageRecorder::recordingProc;
    wc.lpszClassName = TEXT("SheetProbe");
    RegisterClassW(&wc);
    HWND sheet = CreateWindowExW(0, TEXT("SheetProbe"), TEXT("Sheet"), WS_POPUP | WS_VISIBLE, 0, 26,
                                 240, 268, nullptr, nullptr, nullptr, nullptr);
    HWND page = CreateWindowExW(0, TEXT("SheetProbe"), TEXT(""), WS_CHILD | WS_VISIBLE, 0, 0, 240,
                                240, sheet, nullptr, nullptr, nullptr);
    SetForegroundWindow(sheet);
    // Drops the messages from creating and activating the sheet, so that only the chooser's own
    // effect on it is counted.
    recorder.clear();
    // Passes the child as owner; the chooser has to climb to the sheet, as the owner and enabled
    // state read in the step show.
    record.hwndOwner = page;
    HWND owner = nullptr;
    bool sheetEnabled = true, pageEnabled = false;
    choose({[&] {
        owner = GetWindow(front(), GW_OWNER);
        sheetEnabled = IsWindowEnabled(sheet);
        pageEnabled = IsWindowEnabled(page);
        press(IDOK);
    }});
    EXPECT_EQ(owner, sheet);
    EXPECT_FALSE(sheetEnabled);
    EXPECT_TRUE(pageEnabled) << "the child itself is left alone";
    EXPECT_TRUE(IsWindowEnabled(sheet));
    EXPECT_EQ(GetForegroundWindow(), sheet);
    std::vector<WPARAM> activations;
    for (const tandemo::test::RecordedMessage& m : recorder.messagesOf(sheet))
        if (m.message == WM_ACTIVATE)
            activations.push_back(LOWORD(m.wParam));
    // Exactly one loss when the dialog opens and one return when it closes. The owner has to be
    // enabled again by then, or it could not take the activation back properly.
    EXPECT_EQ(activations, (std::vector<WPARAM>{WA_INACTIVE, WA_ACTIVE}));
}

TEST_F(ColorChooserTest, BadRecordsAndFaultsFailWithTheirReason)
{
    struct Case {
        DWORD size;
        DWORD flags;
        DWORD error;
    };
    // Sizes just below and above the accepted ones fail, and so does a hook or template flag whose
    // pointer or name is still null in the record.
    const Case cases[] = {
        {0, 0, CDERR_STRUCTSIZE},
        {35, 0, CDERR_STRUCTSIZE},
        {sizeof(CHOOSECOLORW) + 4, 0, CDERR_STRUCTSIZE},
        {sizeof(CHOOSECOLORW), CC_ENABLEHOOK, CDERR_NOHOOK},
        {sizeof(CHOOSECOLORW), CC_ENABLETEMPLATE, CDERR_NOTEMPLATE},
    };
    for (const Case& c : cases) {
        record.lStructSize = c.size;
        record.Flags = c.flags;
        // Called without steps, because a rejected record must fail before any dialog opens.
        EXPECT_FALSE(ChooseColorW(&record));
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.size << " " << c.flags;
    }
    EXPECT_FALSE(ChooseColorW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));

    record.lStructSize = 36; // the record's size on the device
    record.Flags = 0;
    // Arms a failure for a single call. Getting CDERR_DIALOGFAILURE rather than CDERR_STRUCTSIZE
    // also shows that the size 36 was accepted, even where pointers make sizeof(record) larger.
    device.device().faults().failNext("ChooseColorW");
    EXPECT_FALSE(ChooseColorW(&record));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_DIALOGFAILURE));
    // The same record is used again, with rgbResult still RGB(12, 34, 56), so the black result can
    // only come from the missing CC_RGBINIT.
    EXPECT_TRUE(choose({[] { press(IDOK); }})) << "only the one call fails";
    EXPECT_EQ(record.rgbResult, RGB(0, 0, 0)) << "without CC_RGBINIT the chooser starts black";
}

// The program's hook: restyled and resized in WM_INITDIALOG as its preferences do it.
UINT_PTR CALLBACK restylingHook(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    LONG style = GetWindowLongW(dialog, GWL_STYLE);
    LONG exStyle = GetWindowLongW(dialog, GWL_EXSTYLE);
    SetWindowLongW(dialog, GWL_STYLE, style & ~(WS_SYSMENU | DS_MODALFRAME));
    SetWindowLongW(dialog, GWL_EXSTYLE,
                   (exStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTEXTHELP)) |
                       WS_EX_NODRAG);
    RECT client{};
    GetClientRect(dialog, &client);
    // Derived from the client area but passed on as the size of the whole window, so the dialog's
    // layout has to cope with a changed client area.
    int width = client.right - 6, height = client.bottom + 16;
    SetWindowTextW(dialog, TEXT("Colors for Tandemo"));
    // With no SWP flags set, the position, the size and the topmost order all take effect in this
    // one call.
    SetWindowPos(dialog, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, 0);
    return FALSE;
}

// The parameter is the name of a device profile. The test boots its own device instead of using
// the chooser fixture, since the screen has to differ between runs.
class RestyledChooserTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RestyledChooserTest, StillFitsTheScreenAndWorksAfterTheProgramsHook)
{
    // Declared before the device, so the folder outlives it: locals are destroyed in reverse
    // order.
    tandemo::test::TempDir state;
    ce::Device device(*ce::DeviceProfile::find(GetParam()), state.path());
    // The images are registered before the device boots.
    ce::emu::registerImages(device, ce::emu::executableFolder());
    device.boot();
    std::array<COLORREF, 16> custom{};
    custom.fill(RGB(255, 55, 25));
    CHOOSECOLORW record{};
    record.lStructSize = sizeof(record);
    record.rgbResult = RGB(0, 98, 88);
    record.lpCustColors = custom.data();
    record.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_ANYCOLOR;
    record.lpfnHook = restylingHook;
    int scale = device.profile().shellScale;
    bool okShown = false;
    std::u16string title;
    BOOL chosen = withSteps({[&] {
                                 HWND dialog = front();
                                 // The margin is given for a scale of 1 and multiplied by the
                                 // profile's shell scale.
                                 EXPECT_TRUE(commdlgtest::fitsOnScreen(dialog, 26 * scale));
                                 okShown = ce::Shell::wantsOkButton(dialog);
                                 WCHAR text[64] = {};
                                 // The title and the OK state must be read while the dialog is
                                 // open; both are gone once ChooseColorW returns.
                                 GetWindowTextW(dialog, text, 64);
                                 title = reinterpret_cast<const char16_t*>(text);
                                 setItemText(dialog, COLOR_GREEN, u"200");
                             },
                             [&] {
                                 commdlgtest::saveScreenshot(device, std::string("color_chooser_") +
                                                                         GetParam());
                                 // Closes the chooser through the shell instead of posting IDOK,
                                 // so the route that a user takes is tested after the restyling
                                 // too.
                                 device.shell().okForeground(); // the task bar's ok
                             }},
                            [&] { return ChooseColorW(&record); });
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(title, u"Colors for Tandemo");
    // Only green was retyped, so red 0 and blue 88 from the initial colour have to survive.
    EXPECT_EQ(record.rgbResult, RGB(0, 200, 88));
}

// Uses the profile name as the suffix of the test name, so a failure tells which screen it
// happened on.
INSTANTIATE_TEST_SUITE_P(Profiles, RestyledChooserTest, ::testing::Values("qvga", "vga"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
