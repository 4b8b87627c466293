// The Splitter page: what it shows of the settings, how its controls enable one another, its
// colour swatches and the colour chooser, the picture picker, and what OK stores.
#include "program/preferences_fixture.h"

#include "app/environment.h"
#include "app/sip_watcher.h"
#include "prefs/preferences.h"
#include "prefs/splitter_page.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"

#include <colordlg.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <filesystem>
#include <fstream>

namespace {

using tandemo::test::PreferencesTest;
using tandemo::test::Utf8;
using tandemo::test::WindowRect;

// Controls that ExpectMode wants enabled in picture mode and disabled in gradient mode. The seven
// in the next array are held to the opposite, so a control added to the page belongs in one of the
// three arrays or ExpectMode will not look at it.
const int PICTURE_ITEMS[] = {IDC_IMAGE_PATH, IDC_BROWSE};
const int GRADIENT_ITEMS[] = {IDC_START_LABEL, IDC_START_SWATCH,    IDC_STOP_LABEL,
                              IDC_STOP_SWATCH, IDC_DIRECTION_LABEL, IDC_VERTICAL,
                              IDC_HORIZONTAL};
// Enabled in both modes.
const int COLOR_ITEMS[] = {IDC_TEXT_LABEL, IDC_TEXT_SWATCH, IDC_CONTROLS_LABEL, IDC_CONTROL_SWATCH};

// Drives the page as a list of steps that run while the sheet is open. A step usually ends with a
// tap or typed keys, and the next step reads what came of it. Locals captured by reference carry
// readings out of the steps, and the tests compare them and the settings once OnSplitterPage has
// returned. Settings a page should open with must therefore be set before that call.
class SplitterPageTest : public PreferencesTest {
  protected:
    // Opens the sheet on its Splitter page; the steps run there and must close the sheet.
    void OnSplitterPage(std::vector<tandemo::test::Step> steps)
    {
        // Selecting the tab is a step of its own, put before the caller's, so the caller's first
        // step already finds the Splitter page in front.
        steps.insert(steps.begin(), [this] { TapTab(1); });
        OpenPreferences(std::move(steps));
    }

    // Whether every control of the picture mode and of the gradient mode is enabled.
    void ExpectMode(bool pictureMode, const char* when)
    {
        // With pictureMode true the path and the browse button must be enabled; the loop after
        // this one expects the negated value for the gradient controls.
        for (int id : PICTURE_ITEMS) {
            EXPECT_EQ(Enabled(preferences.splitterPage, id), pictureMode)
                << when << ": control " << id;
        }
        for (int id : GRADIENT_ITEMS) {
            EXPECT_EQ(Enabled(preferences.splitterPage, id), !pictureMode)
                << when << ": control " << id;
        }
        // These four do not depend on pictureMode: the text and control colours can be chosen over
        // a picture as well as over a gradient.
        for (int id : COLOR_ITEMS) {
            EXPECT_TRUE(Enabled(preferences.splitterPage, id)) << when << ": control " << id;
        }
    }
};

// Runs the sheet once from each stored value. Starting from false, the two controls open disabled,
// the tap enables them and OK stores true; starting from true, the same steps run the other way.
TEST_F(SplitterPageTest, TheCaptionControlsFollowUseCaption)
{
    for (bool useCaption : {false, true}) {
        // Set explicitly in each round, because the OK of the round before has stored the flipped
        // value.
        GetSettings()->setUseCaption(useCaption);
        bool opened[2] = {};
        bool afterTap[2] = {};
        OnSplitterPage({[&] {
                            opened[0] = Enabled(preferences.splitterPage, IDC_CAPTION);
                            opened[1] = Enabled(preferences.splitterPage, IDC_TEXT_SHADOW);
                            // The tap comes after both readings, so opened[] holds the state the
                            // page had from the settings alone; the effect is read in the next
                            // step.
                            TapItem(preferences.splitterPage, IDC_USE_CAPTION);
                        },
                        [&] {
                            afterTap[0] = Enabled(preferences.splitterPage, IDC_CAPTION);
                            afterTap[1] = Enabled(preferences.splitterPage, IDC_TEXT_SHADOW);
                            PressOk();
                        }});
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(opened[i], useCaption) << "useCaption " << useCaption;
            EXPECT_EQ(afterTap[i], !useCaption) << "useCaption " << useCaption;
        }
        EXPECT_EQ(GetSettings()->getUseCaption(), !useCaption);
    }
}

// Goes from picture to gradient and back in one sheet, checking the enabled controls after each
// tap. The two radio buttons must exclude one another, which the Ticked checks confirm on opening
// and after the first tap.
TEST_F(SplitterPageTest, PictureModeEnablesThePathAndTheGradientSwitchesBack)
{
    GetSettings()->setColorMode(COLOR_PICTURE);
    OnSplitterPage({[&] {
                        EXPECT_TRUE(Ticked(preferences.splitterPage, IDC_BACKGROUND_BITMAP));
                        EXPECT_FALSE(Ticked(preferences.splitterPage, IDC_COLOR_GRADIENT));
                        ExpectMode(true, "opened");
                        TapItem(preferences.splitterPage, IDC_COLOR_GRADIENT);
                    },
                    [&] {
                        EXPECT_FALSE(Ticked(preferences.splitterPage, IDC_BACKGROUND_BITMAP));
                        ExpectMode(false, "after Color Gradient");
                        TapItem(preferences.splitterPage, IDC_BACKGROUND_BITMAP);
                    },
                    [&] {
                        ExpectMode(true, "after Background Bitmap");
                        PressOk();
                    }});
    EXPECT_EQ(GetSettings()->getColorMode(), static_cast<DWORD>(COLOR_PICTURE));
}

// Stored values other than 0 and 1 show the gradient and the horizontal direction, and
// applying stores 0 for both.
TEST_F(SplitterPageTest, OutOfRangeModeAndAxisShowAsGradientAndHorizontal)
{
    GetSettings()->setColorMode(7);
    GetSettings()->setColorAxis(9);
    OnSplitterPage({[&] {
        EXPECT_TRUE(Ticked(preferences.splitterPage, IDC_COLOR_GRADIENT));
        EXPECT_TRUE(Ticked(preferences.splitterPage, IDC_HORIZONTAL));
        EXPECT_FALSE(Ticked(preferences.splitterPage, IDC_VERTICAL));
        ExpectMode(false, "opened");
        // Nothing is tapped before OK, so the change from 7 and 9 to the two constants comes from
        // storing what the page shows, not from a user's choice.
        PressOk();
    }});
    EXPECT_EQ(GetSettings()->getColorMode(), static_cast<DWORD>(COLOR_GRADIENT));
    EXPECT_EQ(GetSettings()->getColorAxis(), static_cast<DWORD>(AXIS_HORIZONTAL));
}

TEST_F(SplitterPageTest, ThePathShowsAsItIsOrNoFileSelected)
{
    // The empty path gets a placeholder text, and the second path holds an & to show that the text
    // reaches the control unaltered.
    struct {
        const WCHAR* stored;
        const char* shown;
    } const cases[] = {
        {L"", "<No File Selected>"},
        {L"\\My Documents\\Salt & Pepper.jpg", "\\My Documents\\Salt & Pepper.jpg"},
    };
    for (const auto& c : cases) {
        GetSettings()->setImagePath(c.stored);
        std::string shown;
        LONG style = 0;
        OnSplitterPage({[&] {
            shown = ItemText(preferences.splitterPage, IDC_IMAGE_PATH);
            // Read inside the step, while the control still exists; after OK the sheet and its
            // controls are gone.
            style = GetWindowLongW(GetDlgItem(preferences.splitterPage, IDC_IMAGE_PATH), GWL_STYLE);
            PressOk();
        }});
        EXPECT_EQ(shown, c.shown);
        // Checked apart from the text, since a static control without SS_NOPREFIX still returns
        // the & when asked for its text but draws it as an underline beneath the next character.
        EXPECT_NE(style & SS_NOPREFIX, 0) << "an & in a file name is no mnemonic";
    }
}

TEST_F(SplitterPageTest, TheCaptionTakesFifteenCharactersAndOkStoresThem)
{
    OnSplitterPage({[&] {
                        HWND caption = GetDlgItem(preferences.splitterPage, IDC_CAPTION);
                        SetFocus(caption);
                        // Selects the whole text, so that the typed letters replace the present
                        // caption. Without this they would be added to it and the limit would be
                        // reached early.
                        SendMessageW(caption, EM_SETSEL, 0, -1);
                        // Seventeen letters, A to Q: the limit of fifteen keeps A to O and drops P
                        // and Q.
                        Type(u"ABCDEFGHIJKLMNOPQ");
                    },
                    [&] {
                        EXPECT_EQ(ItemText(preferences.splitterPage, IDC_CAPTION),
                                  "ABCDEFGHIJKLMNO");
                        PressOk();
                    }});
    EXPECT_EQ(Utf8(GetSettings()->getCaption()), "ABCDEFGHIJKLMNO");
}

// OK stores every control of the page and renders the bar anew at once.
TEST_F(SplitterPageTest, OkStoresThePageAndTheBarShowsTheNewLookAtOnce)
{
    // The DC handle is kept to compare after OK: a bar rendered anew is expected to have a
    // different DC, not the old one painted over.
    HDC barBefore = renderedImages.barDC;
    // The horizontal gradient runs along the bar: its top and bottom rows are alike.
    EXPECT_EQ(GetPixel(renderedImages.barDC, 130, 2), GetPixel(renderedImages.barDC, 130, 11));
    OnSplitterPage({[&] {
                        TapItem(preferences.splitterPage, IDC_VERTICAL);
                        TapItem(preferences.splitterPage, IDC_TEXT_SHADOW);
                    },
                    [&] { PressOk(); }});
    EXPECT_EQ(GetSettings()->getColorAxis(), static_cast<DWORD>(AXIS_VERTICAL));
    // One tap turned the shadow off, so it was on before. The caption and its switch were not
    // touched, and the next two checks make sure that storing the whole page leaves them as they
    // were.
    EXPECT_FALSE(GetSettings()->getTextShadow());
    EXPECT_TRUE(GetSettings()->getUseCaption());
    EXPECT_EQ(Utf8(GetSettings()->getCaption()), "Tandemo");
    EXPECT_NE(renderedImages.barDC, barBefore) << "rendered anew";
    // The same two points as before the sheet opened, rows 2 and 11 of column 130. They were equal
    // with the horizontal gradient and must differ once the colours run from top to bottom.
    EXPECT_NE(GetPixel(renderedImages.barDC, 130, 2), GetPixel(renderedImages.barDC, 130, 11))
        << "now it runs top to bottom";
}

// Asks the page procedure for each control's background brush. The browse button stands for the
// ordinary buttons, which must get NULL so that they keep their default look.
TEST_F(SplitterPageTest, TheSwatchesGetTheirBrushesAndTheBrowseButtonNone)
{
    OnSplitterPage({[&] {
        struct {
            int id;
            HBRUSH brush;
        } const cases[] = {{IDC_START_SWATCH, pageColors.startBrush},
                           {IDC_STOP_SWATCH, pageColors.stopBrush},
                           {IDC_TEXT_SWATCH, pageColors.textBrush},
                           {IDC_CONTROL_SWATCH, pageColors.controlBrush},
                           {IDC_BROWSE, NULL}};
        HDC dc = GetDC(preferences.splitterPage);
        for (const auto& c : cases) {
            // Called directly, so the answer is the procedure's own return value. For the
            // WM_CTLCOLOR messages a dialog procedure returns the brush itself as its result,
            // which is why it is compared with BrushResult.
            BOOL answer = SplitterPageProc(
                preferences.splitterPage, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(GetDlgItem(preferences.splitterPage, c.id)));
            EXPECT_EQ(answer, BrushResult(c.brush)) << "control " << c.id;
        }
        // Released before OK, while the window the DC belongs to still exists.
        ReleaseDC(preferences.splitterPage, dc);
        PressOk();
    }});
}

// The page draws its start swatch 40 x 20 on white, in that item state.
BOOL DrawStartSwatch(HDC dc, UINT state)
{
    RECT all = {0, 0, 40, 20};
    // White goes on first, so a pixel the page leaves alone reads as white. The check that a
    // pressed swatch's frame is inset relies on this, and it also wipes what an earlier state
    // drew.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Filled in by hand as the system would do for an owner-drawn button, so the drawing lands in
    // a bitmap the test can read and the state can be chosen without a real press.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDC_START_SWATCH;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = GetDlgItem(preferences.splitterPage, IDC_START_SWATCH);
    item.hDC = dc;
    item.rcItem = all;
    return SplitterPageProc(preferences.splitterPage, WM_DRAWITEM, IDC_START_SWATCH,
                            reinterpret_cast<LPARAM>(&item));
}

// Draws the swatch into a memory bitmap in three states and probes single pixels. Plain: black at
// 0,0 and colour from 1,1. Pressed: white at 0,0, dark red at 1,1 and 2,2, colour again at 4,4.
// Focused: dots along row 4.
TEST_F(SplitterPageTest, APressedSwatchHasADarkRedInsetFrameAndAFocusedOneAFocusRectangle)
{
    OnSplitterPage({[&] {
        HDC screen = GetDC(NULL);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen DC, not the memory DC: a new memory DC holds a monochrome bitmap,
        // and one made compatible with it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        const COLORREF white = RGB(255, 255, 255);
        // Taken from the page's working colour, so the expected pixels follow whatever start
        // colour the page opened with.
        const COLORREF swatch = pageColors.workStartColor;
        struct {
            UINT state;
            POINT point;
            COLORREF expected;
            const char* what;
        } const cases[] = {
            {0, {0, 0}, RGB(0, 0, 0), "a plain swatch's black edge"},
            {0, {1, 1}, swatch, "a plain swatch's colour just inside it"},
            {ODS_SELECTED, {0, 0}, white, "a pressed swatch's frame is inset by one"},
            {ODS_SELECTED, {1, 1}, RGB(192, 0, 0), "a pressed swatch's frame"},
            {ODS_SELECTED, {2, 2}, RGB(192, 0, 0), "two pixels wide"},
            {ODS_SELECTED, {4, 4}, swatch, "and the colour inside"},
        };
        for (const auto& c : cases) {
            EXPECT_TRUE(DrawStartSwatch(dc, c.state));
            EXPECT_EQ(GetPixel(dc, c.point.x, c.point.y), c.expected) << c.what;
        }
        // The focus rectangle is drawn four pixels inside the edge, over the colour.
        DrawStartSwatch(dc, ODS_FOCUS);
        int changed = 0;
        // Looks at the 32 pixels from x 4 to 35 in row 4. A focus rectangle is dotted, so part of
        // them keep the swatch's colour; more than 8 changed ones are enough, whichever dot the
        // pattern begins with.
        for (int x = 4; x < 36; ++x) {
            changed += GetPixel(dc, x, 4) != swatch;
        }
        EXPECT_GT(changed, 8) << "dots of the focus rectangle on its top edge";
        EXPECT_EQ(GetPixel(dc, 20, 3), swatch) << "nothing just outside it";
        // The old bitmap goes back first, because GDI does not delete a bitmap properly while it
        // is selected into a DC.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(NULL, screen);
        PressOk();
    }});
}

TEST_F(SplitterPageTest, TheCaptionBoxRaisesTheSipAndAButtonPutsItDown)
{
    bool upWithTheBox = false;
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_CAPTION); },
                    [&] {
                        // Recorded before the second tap, which is expected to put the SIP down
                        // again.
                        upWithTheBox = IsSipShown();
                        TapItem(preferences.splitterPage, IDC_TEXT_SHADOW);
                    },
                    [&] {
                        EXPECT_FALSE(IsSipShown()) << "a button click puts the SIP down";
                        EXPECT_EQ(GetFocus(), nullptr) << "and no control keeps the focus";
                        PressOk();
                    }});
    EXPECT_TRUE(upWithTheBox);
}

// The colour a brush paints.
COLORREF BrushColour(HBRUSH brush)
{
    // Fills a single pixel with the brush and reads it back, which lets a brush handle be compared
    // with a COLORREF. The result is as exact as the screen's pixel format: with fewer than eight
    // bits a channel, it would be rounded.
    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT pixel = {0, 0, 1, 1};
    FillRect(dc, &pixel, brush);
    COLORREF colour = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    return colour;
}

// The colour chooser, opened from a swatch.
class ColorChooserTest : public SplitterPageTest {
  protected:
    // Looks the dialog up by its exact title at each call, so any step can use it without passing
    // a handle along. It gives NULL while no such window is open.
    HWND Chooser() { return FindWindowW(NULL, L"Colors for Tandemo"); }
    // Types a value into one of the chooser's edits.
    void SetChooserValue(int id, const WCHAR* value)
    {
        HWND edit = GetDlgItem(Chooser(), id);
        // Typing goes to the focused control, and the selection made next lets the new digits
        // replace the old ones. The keys need the step to end before they count, so a test that
        // wants the value accepted sends IDOK in a later step.
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Type(tandemo::test::Utf16(value));
    }
};

// Opens the chooser from the text swatch and checks the frame, position and ownership it ends up
// with, then cancels it and checks that the page can be used again.
TEST_F(ColorChooserTest, TheHookFitsTheChooserOnTheScreenAboveEverything)
{
    OnSplitterPage(
        {[&] { TapItem(preferences.splitterPage, IDC_TEXT_SWATCH); },
         [&] {
             HWND chooser = Chooser();
             // A failed ASSERT leaves this step only, as it returns from the lambda; the steps
             // after it still run and close the sheet.
             ASSERT_NE(chooser, nullptr);
             LONG style = GetWindowLongW(chooser, GWL_STYLE);
             LONG exStyle = GetWindowLongW(chooser, GWL_EXSTYLE);
             EXPECT_EQ(style & (WS_SYSMENU | DS_MODALFRAME), 0);
             EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTEXTHELP), 0);
             EXPECT_NE(exStyle & WS_EX_NODRAG, 0);
             EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
             RECT rect = WindowRect(chooser);
             EXPECT_GE(rect.left, 0);
             EXPECT_GE(rect.top, 0);
             EXPECT_LE(rect.right, environment.screenWidth);
             EXPECT_LE(rect.bottom, environment.screenHeight);
             // left + right equals the screen width for a centred window. An odd remainder cannot
             // be halved, so 1 is allowed: a window 201 wide on a screen of 240 may lie from 19 to
             // 220, which adds up to 239.
             EXPECT_LE(std::abs(rect.left + rect.right - environment.screenWidth), 1)
                 << "centred across the screen";
             EXPECT_FALSE(IsWindowEnabled(preferences.splitterPage)) << "while the chooser runs";
             // Ends the chooser as its Cancel button would. Until then the page stays disabled, so
             // the last step could not go on to check and close the sheet.
             SendMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
         },
         [&] {
             EXPECT_TRUE(IsWindowEnabled(preferences.splitterPage));
             PressOk();
         }});
}

// Opens the chooser twice within one sheet and copies the custom colours offered each time. The
// first opening overwrites an entry, so equal lists show that the array is filled again before the
// second.
TEST_F(ColorChooserTest, EveryOpeningOffersTheSameCustomColours)
{
    std::vector<COLORREF> offered[2];
    auto openAndRead = [&](std::vector<COLORREF>* colours) {
        return std::vector<tandemo::test::Step>{
            [&] { TapItem(preferences.splitterPage, IDC_CONTROL_SWATCH); },
            [&, colours] {
                colours->assign(pageColors.CustomColors,
                                pageColors.CustomColors + CUSTOM_COLOR_COUNT);
                // What the user changes there is not kept for the next opening.
                pageColors.CustomColors[0] = RGB(9, 9, 9);
                SendMessageW(Chooser(), WM_COMMAND, IDOK, 0);
            }};
    };
    std::vector<tandemo::test::Step> steps = openAndRead(&offered[0]);
    std::vector<tandemo::test::Step> second = openAndRead(&offered[1]);
    // The two pairs are joined into one list with OK at the end, so both openings happen in the
    // same sheet.
    steps.insert(steps.end(), second.begin(), second.end());
    steps.push_back([&] { PressOk(); });
    OnSplitterPage(steps);
    // Stops here if a step did not fill the list, since front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(offered[0].size(), static_cast<size_t>(CUSTOM_COLOR_COUNT));
    EXPECT_EQ(offered[0], offered[1]);
    EXPECT_EQ(offered[0].front(), RGB(255, 55, 25));
    EXPECT_EQ(offered[0].back(), RGB(12, 77, 205));
}

// Follows a colour from the chooser's edits to the working colour, to the swatch's brush and,
// after OK, to the settings. Three different values are typed so that swapped channels would show.
TEST_F(ColorChooserTest, AChosenColourShowsOnTheSwatchAndOkStoresIt)
{
    COLORREF swatchColour = 0;
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_TEXT_SWATCH); },
                    [&] {
                        SetChooserValue(COLOR_RED, L"10");
                        SetChooserValue(COLOR_GREEN, L"20");
                        SetChooserValue(COLOR_BLUE, L"30");
                    },
                    [&] { SendMessageW(Chooser(), WM_COMMAND, IDOK, 0); },
                    [&] {
                        EXPECT_EQ(pageColors.workTextColor, RGB(10, 20, 30));
                        // The brush is painted while the sheet is still open; only the resulting
                        // colour is carried out of the step.
                        swatchColour = BrushColour(pageColors.textBrush);
                        PressOk();
                    }});
    EXPECT_EQ(swatchColour, RGB(10, 20, 30));
    EXPECT_EQ(GetSettings()->getTextColor(), RGB(10, 20, 30));
}

TEST_F(ColorChooserTest, ACancelledChooserKeepsTheColourAndTheSheetStaysOpen)
{
    bool sheetOpen = false;
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_START_SWATCH); },
                    [&] {
                        // Had the red been taken over, the start colour would be RGB(200, 212, 0);
                        // after Cancel both the working colour and the setting must still be
                        // RGB(0, 212, 0).
                        SetChooserValue(COLOR_RED, L"200");
                        // The sheet lost the foreground to the chooser, and stays open.
                        SendMessageW(Chooser(), WM_COMMAND, IDCANCEL, 0);
                    },
                    [&] {
                        sheetOpen = IsWindow(preferences.sheetWindow) != 0;
                        PressCancel();
                    }});
    EXPECT_TRUE(sheetOpen);
    EXPECT_EQ(pageColors.workStartColor, RGB(0, 212, 0));
    EXPECT_EQ(GetSettings()->getStartColor(), RGB(0, 212, 0)) << "a cancelled sheet stores nothing";
}

// The "..." button and the open-file dialog.
class PicturePickerTest : public SplitterPageTest {
  protected:
    // Puts files into the host directory that the program sees as \My Documents. The fixture's
    // program already exists here, as the base class is constructed first. The contents do not
    // matter: the picker goes by names.
    PicturePickerTest()
    {
        std::filesystem::path pictures = program.host().stateDir() / "My Documents" / "Pictures";
        std::filesystem::create_directories(pictures);
        std::ofstream(pictures / "bar.jpeg") << "not really a picture";
        std::ofstream(pictures / "notes.txt") << "text";
    }
    // Found by its title like the colour chooser, and NULL while the picker is not open.
    HWND Picker() { return FindWindowW(NULL, L"Select Splitter Image"); }
};

// Unlike the colours, which a cancelled sheet drops, a picked path goes to the settings when the
// picker closes. The sheet is cancelled here to show that the path stays stored.
TEST_F(PicturePickerTest, APickedFileIsStoredAtOnceEvenWhenTheSheetIsCancelled)
{
    // Picture mode is needed for the browse button to be enabled; without it the tap would open
    // nothing.
    GetSettings()->setColorMode(COLOR_PICTURE);
    std::string shown;
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_BROWSE); },
                    [&] {
                        HWND picker = Picker();
                        ASSERT_NE(picker, nullptr);
                        // A relative name, which the dialog resolves against \My Documents; the
                        // path stored and shown is the full one.
                        SetDlgItemTextW(picker, edt1, L"Pictures\\bar.jpeg");
                        SendMessageW(picker, WM_COMMAND, IDOK, 0);
                    },
                    [&] {
                        shown = ItemText(preferences.splitterPage, IDC_IMAGE_PATH);
                        PressCancel();
                    }});
    EXPECT_EQ(Utf8(GetSettings()->getImagePath()), "\\My Documents\\Pictures\\bar.jpeg");
    EXPECT_EQ(shown, "\\My Documents\\Pictures\\bar.jpeg");
}

TEST_F(PicturePickerTest, ACancelledPickerChangesNothing)
{
    GetSettings()->setColorMode(COLOR_PICTURE);
    GetSettings()->setImagePath(L"\\My Documents\\old.bmp");
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_BROWSE); },
                    [&] { SendMessageW(Picker(), WM_COMMAND, IDCANCEL, 0); },
                    [&] {
                        EXPECT_EQ(ItemText(preferences.splitterPage, IDC_IMAGE_PATH),
                                  "\\My Documents\\old.bmp");
                        // Closed with OK, not Cancel, so the test also shows that storing the page
                        // leaves the old path in place.
                        PressOk();
                    }});
    EXPECT_EQ(Utf8(GetSettings()->getImagePath()), "\\My Documents\\old.bmp");
}

} // namespace

namespace {

// A colour chooser or file dialog that cannot be shown changes nothing; the sheet goes on.
TEST_F(PicturePickerTest, FailedDialogsChangeNothing)
{
    GetSettings()->setColorMode(COLOR_PICTURE);
    GetSettings()->setImagePath(L"\\My Documents\\old.bmp");
    // Armed before the sheet opens. Each fault waits for the next call of its function and is used
    // up by it, so armed() turning false, checked at the end, proves that the call was made.
    program.device().faults().failNext("ChooseColorW");
    program.device().faults().failNext("GetOpenFileNameW");
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_CONTROL_SWATCH); },
                    [&] { TapItem(preferences.splitterPage, IDC_BROWSE); },
                    [&] {
                        EXPECT_EQ(pageColors.workControlColor, RGB(255, 212, 255));
                        // The page is disabled while a chooser runs, so it must be enabled again
                        // on the failure path too, or the sheet could not be used any more.
                        EXPECT_TRUE(IsWindowEnabled(preferences.splitterPage));
                        EXPECT_EQ(ItemText(preferences.splitterPage, IDC_IMAGE_PATH),
                                  "\\My Documents\\old.bmp");
                        PressOk();
                    }});
    EXPECT_FALSE(program.device().faults().armed("ChooseColorW")) << "the chooser was asked for";
    EXPECT_FALSE(program.device().faults().armed("GetOpenFileNameW"));
    EXPECT_EQ(GetSettings()->getControlColor(), RGB(255, 212, 255));
    EXPECT_EQ(Utf8(GetSettings()->getImagePath()), "\\My Documents\\old.bmp");
}

} // namespace

namespace {

// Fills \My Documents with six files and reads the picker's list box. The .png and the .txt must
// be missing, and so must the Pictures folder that the fixture made there. The order is compared
// as well.
TEST_F(PicturePickerTest, ThePickerListsTheFourPictureKindsOnly)
{
    std::filesystem::path documents = program.host().stateDir() / "My Documents";
    for (const char* name : {"a.bmp", "b.gif", "c.jpg", "d.jpeg", "e.png", "f.txt"}) {
        std::ofstream(documents / name) << name;
    }
    std::vector<std::string> listed;
    // The page opens in gradient mode, where the browse button is disabled, so picture mode is
    // chosen first in a step of its own.
    OnSplitterPage({[&] { TapItem(preferences.splitterPage, IDC_BACKGROUND_BITMAP); },
                    [&] { TapItem(preferences.splitterPage, IDC_BROWSE); },
                    [&] {
                        HWND files = GetDlgItem(Picker(), lst1);
                        int count = static_cast<int>(SendMessageW(files, LB_GETCOUNT, 0, 0));
                        for (int i = 0; i < count; ++i) {
                            // LB_GETTEXT copies without being told the buffer's size, so the
                            // buffer must be longer than the longest name; those made here have at
                            // most six characters.
                            WCHAR name[64] = {0};
                            SendMessageW(files, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
                            listed.push_back(Utf8(name));
                        }
                        SendMessageW(Picker(), WM_COMMAND, IDCANCEL, 0);
                    },
                    [&] { PressCancel(); }});
    EXPECT_EQ(listed, (std::vector<std::string>{"a.bmp", "b.gif", "c.jpg", "d.jpeg"}));
}

} // namespace
