// The program's preferences sheet on the device: its three page templates from tandemo.res
// in a Pocket PC sheet between the task bar and the program's menu bar, the task bar's ok,
// the deactivation rule seen only by the current page, and every control the pages rely on:
// fonts, colours, the header line, the white About page, the banner, the default button,
// the radio groups, the caption box and its limit, the swatches, a disabled page.
#include "controls_test_device.h"
#include "preferences_sheet.h"

#include "shell/shell.h"
#include "user/input.h"
#include "support/colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using prefstest::PageEvent;
using prefstest::PreferencesSheet;
using shelltest::classOf;
using shelltest::rectText;
using shelltest::sameRect;
using shelltest::windowRect;
namespace ids = prefstest;

using namespace tandemo::test::colors;

// The window's rectangle in the client coordinates of `parent`, the same coordinates that a
// picture of the parent uses. GetWindowRect answers in screen coordinates, which the null source
// window stands for, and the RECT is mapped as its two corner points.
RECT rectIn(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The direct children from the top of the z-order down. The test that taps the About page's
// controls depends on this order, as it expects the banner's command before the button's.
std::vector<HWND> childrenOf(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

TEST(PreferencesSheetTest, FillsTheScreenBetweenTheBarsAndClosesWithTheTaskBarsOk)
{
    // The step given to run works while the sheet is open, and run returns the sheet's result once
    // it has closed. The windows are gone by then, so the step copies what it measures into locals
    // and the checks follow afterwards.
    PreferencesSheet prefs;
    RECT sheet{}, bar{}, tabs{};
    std::vector<RECT> pages;
    std::vector<bool> shown;
    bool barOwnedBySheet = false, okShown = false;
    std::vector<PageEvent> atOpening;
    INT_PTR result = prefs.run({[&] {
        sheet = windowRect(prefs.sheet());
        bar = windowRect(prefs.menuBar());
        tabs = windowRect(prefs.tabs());
        barOwnedBySheet = GetWindow(prefs.menuBar(), GW_OWNER) == prefs.sheet();
        for (int i = 0; i < 3; ++i) {
            pages.push_back(windowRect(prefs.page(i)));
            shown.push_back(IsWindowVisible(prefs.page(i)) != FALSE);
        }
        okShown = ce::Shell::wantsOkButton(prefs.sheet());
        atOpening = prefs.events(WM_NOTIFY);
        // The opening notifications have just been copied out. Clearing them here leaves the
        // closing sequence as the content of prefs.events() after the run.
        prefs.events().clear();
        // The task bar's ok button, at its right end.
        prefs.tap(prefs.device().shell().taskBar(), POINT{230, 13});
    }});
    EXPECT_EQ(result, 1) << "closed with OK";
    EXPECT_TRUE(sameRect(sheet, RECT{0, 26, 240, 294}))
        << rectText(sheet) << ": below the task bar, above the menu bar";
    EXPECT_TRUE(sameRect(bar, RECT{0, 294, 240, 320})) << rectText(bar);
    EXPECT_TRUE(barOwnedBySheet);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(tabs.bottom, 294) << "tabs at the bottom";
    EXPECT_EQ(tabs.left, 0);
    EXPECT_EQ(tabs.right, 240);
    for (const RECT& page : pages)
        EXPECT_TRUE(sameRect(page, RECT{0, 26, 240, tabs.top}))
            << rectText(page) << ": each page fills the area above the tabs";
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false})) << "every page made at once";
    EXPECT_EQ(atOpening, sheettest::sheetOpened());

    // OK: the current page may object first, then every page applies; then the pages go.
    std::vector<PageEvent> closing;
    // Keeps the two kinds of message that the closing order is judged by. Other recorded messages,
    // such as activations, would upset the count and the positions used below.
    for (const PageEvent& e : prefs.events()) {
        if (e.message == WM_NOTIFY || e.message == WM_DESTROY)
            closing.push_back(e);
    }
    // One notification asks the current page, three apply the pages, and three WM_DESTROY messages
    // follow: 1 + 3 + 3 = 7.
    ASSERT_EQ(closing.size(), 7u);
    EXPECT_EQ(std::vector<PageEvent>(closing.begin(), closing.begin() + 4),
              sheettest::okPressed(ids::general));
    // The order in which the pages go is left open. Three remaining events that yield three
    // different page ids mean that each page was destroyed exactly once.
    std::set<int> destroyed;
    for (auto e = closing.begin() + 4; e != closing.end(); ++e) {
        EXPECT_EQ(e->message, static_cast<UINT>(WM_DESTROY));
        destroyed.insert(e->page);
    }
    EXPECT_EQ(destroyed, (std::set<int>{ids::general, ids::splitter, ids::about}));
    EXPECT_EQ(prefs.destroyed().size(), 3u) << "before PropertySheetW returned";
}

TEST(PreferencesSheetTest, OnlyTheCurrentPageHearsTheSheetLoseTheForeground)
{
    // Each case gets a new sheet, selects a page, takes the foreground away and records whether
    // the sheet survived. Members left out of a designated initializer keep their default, so the
    // first three cases switch away directly.
    struct Case {
        const char* what;
        int current;
        bool throughADialog = false; // the switch happens while the page's click shows a dialog
        bool closes;
    };
    const Case cases[] = {
        {.what = "General current: the page does nothing",
         .current = ids::general,
         .closes = false},
        {.what = "Splitter current: closes as OK", .current = ids::splitter, .closes = true},
        {.what = "About current: closes as OK", .current = ids::about, .closes = true},
        {.what = "a dialog of the Splitter page takes the foreground",
         .current = ids::splitter,
         .throughADialog = true,
         .closes = false},
    };
    for (const Case& c : cases) {
        PreferencesSheet prefs;
        // A separate window to hand the foreground to, made before the sheet opens.
        HWND other = prefs.device().createProbeWindow("other", 0);
        auto switchAway = [&] {
            SetForegroundWindow(other);
            prefs.device().pump();
        };
        // Used by the case with throughADialog: the foreground leaves and returns while the dialog
        // opened by the swatch is still up, so the sheet is expected to stay open.
        prefs.whileStartSwatchDialogOpen = [&] {
            switchAway();
            SetForegroundWindow(prefs.sheet());
        };
        // Set by the third step, which is reached only if the sheet outlives the second. The
        // result is 1 in every case, so this flag is what tells a sheet closed by the switch from
        // one closed by its OK button.
        bool stillOpen = false;
        INT_PTR result = prefs.run({
            [&] {
                // The page constants serve both as the index for PSM_SETCURSEL and as the page
                // recorded in an event, so c.current can be compared with e.page later.
                SendMessageW(prefs.sheet(), PSM_SETCURSEL, c.current, 0);
                // Selecting a page causes messages of its own. They are dropped so that the counts
                // below cover the loss of the foreground and the closing.
                prefs.events().clear();
            },
            [&] {
                if (c.throughADialog)
                    prefs.tap(prefs.item(ids::splitter, ids::startSwatch), POINT{5, 5});
                else
                    switchAway();
            },
            [&] {
                stillOpen = true;
                // Ends the run in the cases where the page kept the sheet open; without it the
                // sheet would have nothing to close it.
                PostMessageW(prefs.sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
            },
        });
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(stillOpen, !c.closes) << c.what;
        std::vector<PageEvent> activations = prefs.events(WM_ACTIVATE);
        // The loop below would also pass on an empty list, so at least one activation message is
        // required first.
        EXPECT_FALSE(activations.empty()) << c.what;
        for (const PageEvent& e : activations)
            EXPECT_EQ(e.page, c.current) << c.what << ": no other page hears of it";
        std::vector<PageEvent> applied;
        for (const PageEvent& e : prefs.events(WM_NOTIFY)) {
            if (e.code == PSN_APPLY)
                applied.push_back(e);
        }
        // Closing through deactivation must apply as fully as the OK button does: one PSN_APPLY
        // for each of the three pages, whichever of them was current.
        EXPECT_EQ(applied.size(), 3u) << c.what << ": every page applies";
    }
}

TEST(PreferencesSheetTest, PagesDrawTheirHeadingAndTheAboutPageIsWhite)
{
    PreferencesSheet prefs;
    controlstest::Drawn general, generalAgain, about;
    controlstest::Drawn title, help, banner;
    RECT titleRect{}, helpRect{}, bannerRect{};
    HBITMAP bannerBitmap = nullptr;
    // Starts at a value no count can give, so the check for 0 cannot pass unless the comparison
    // has run.
    int bannerDiffering = -1;
    prefs.run({
        [&] {
            general = controlstest::drawnWindow(prefs.page(ids::general));
            HWND label = prefs.item(ids::general, ids::pageTitle);
            title = controlstest::drawnWindow(label);
            titleRect = rectIn(label, prefs.page(ids::general));
            // Children repaint over their parent, never over its drawing around them.
            InvalidateRect(label, nullptr, TRUE);
            // The label is repainted on its own first and the whole page after it. The second
            // picture of the page must show the same unbroken header line as the first.
            UpdateWindow(label);
            InvalidateRect(prefs.page(ids::general), nullptr, TRUE);
            generalAgain = controlstest::drawnWindow(prefs.page(ids::general));
            // The About page becomes current here, and the next step takes its pictures.
            SendMessageW(prefs.sheet(), PSM_SETCURSEL, ids::about, 0);
        },
        [&] {
            HWND page = prefs.page(ids::about);
            about = controlstest::drawnWindow(page);
            HWND button = GetDlgItem(page, ids::helpButton);
            help = controlstest::drawnWindow(button);
            helpRect = rectIn(button, page);
            // The banner is picked out by its window class, as the page's one STATIC child, while
            // the Help button is fetched by its id.
            for (HWND child : childrenOf(page)) {
                if (classOf(child) == u"STATIC") {
                    bannerRect = rectIn(child, page);
                    bannerBitmap = reinterpret_cast<HBITMAP>(
                        SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
                    banner = controlstest::drawnWindow(child);
                }
            }
            // A second copy of the bitmap, loaded straight from the resources, is the reference.
            // Comparing the control's picture with this copy checks the drawing itself and not
            // just which handle the control holds.
            HBITMAP expected =
                LoadBitmapW(prefs.device().probe().instance(), MAKEINTRESOURCEW(124));
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            // The bitmap that was in the memory DC is kept so it can be selected again before the
            // clean-up: a bitmap cannot be deleted while it is selected into a DC.
            HGDIOBJ previous = SelectObject(memory, expected);
            bannerDiffering = 0;
            for (int y = 0; y < banner.height; ++y) {
                // Each comparison adds 0 or 1, so the sum is the number of differing pixels.
                for (int x = 0; x < banner.width; ++x)
                    bannerDiffering += banner.at(x, y) != GetPixel(memory, x, y);
            }
            SelectObject(memory, previous);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
            DeleteObject(expected);
            // Posted rather than sent, so this step returns before the sheet acts on the button
            // and starts to close.
            PostMessageW(prefs.sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        },
    });

    // General: the black header line at y 25 across the page, the title dark blue on white.
    for (const controlstest::Drawn* page : {&general, &generalAgain}) {
        for (int x = 0; x < page->width; ++x)
            ASSERT_EQ(page->at(x, 25), black) << "header line at x " << x;
    }
    // A RECT's bottom is exclusive, so a bottom below 25 leaves at least one free row between the
    // title and the line at y 25.
    EXPECT_LT(titleRect.bottom, 25) << "the title sits above the line";
    EXPECT_GT(title.count(ids::titleBlue), 0);
    EXPECT_EQ(title.count(black), 0);
    // White and title blue together account for the whole label, so the text has no blended edge
    // pixels and no other background shows through.
    EXPECT_EQ(title.count(white) + title.count(ids::titleBlue), title.width * title.height);

    // About: white from edge to edge around its two controls.
    int notWhite = 0;
    // helpRect and bannerRect were mapped to the page's client area, so they can be tested against
    // the picture's own x and y. Pixels inside either control are skipped and everything else must
    // be white.
    for (int y = 0; y < about.height; ++y) {
        for (int x = 0; x < about.width; ++x) {
            POINT p{x, y};
            if (!PtInRect(&helpRect, p) && !PtInRect(&bannerRect, p))
                notWhite += about.at(x, y) != white;
        }
    }
    EXPECT_EQ(notWhite, 0);
    // The banner: bitmap 124 at its own size, pixel for pixel.
    ASSERT_NE(bannerBitmap, nullptr);
    // The size has to be checked as well: an empty picture would give the comparison loop nothing
    // to do and leave the count of differing pixels at 0.
    EXPECT_EQ(banner.width, 220);
    EXPECT_EQ(banner.height, 36);
    EXPECT_EQ(bannerDiffering, 0);
    // Help, the default button: a frame two pixels thick, a grey face round its label.
    EXPECT_EQ(help.at(0, help.height / 2), black);
    EXPECT_EQ(help.at(1, help.height / 2), black);
    EXPECT_EQ(help.at(2, help.height / 2), GetSysColor(COLOR_BTNFACE));
    int whiteInside = 0;
    // Starts two pixels in from each side, which leaves the frame out and covers the face with the
    // label on it.
    for (int y = 2; y < help.height - 2; ++y) {
        for (int x = 2; x < help.width - 2; ++x)
            whiteInside += help.at(x, y) == white;
    }
    EXPECT_EQ(whiteInside, 0) << "the label is drawn on the face, not on a white box";
}

// The width a text takes in a control's font.
SIZE textSize(HWND control, const std::u16string& text)
{
    // DT_CALCRECT makes DrawTextW grow the empty rectangle to the size of the text instead of
    // drawing it. The control's own font has to be selected first, as the DC would otherwise
    // measure with its default font, and the old one is put back before the DC is released.
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), -1, &measured,
              DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return SIZE{measured.right, measured.bottom};
}

TEST(PreferencesSheetTest, ControlsLieApartInTheirFontsAndShowTheirWholeText)
{
    PreferencesSheet prefs;
    // What is noted about one control while the sheet is open. The handles are of no use after the
    // run, so everything the checks need is copied, including the client area of the control's
    // page.
    struct Placed {
        int page;
        int id;
        RECT rect;
        std::u16string className;
        LONG style;
        std::u16string text;
        HFONT font;
        int room; // the width left to the text
        SIZE text_;
        RECT pageClient;
    };
    std::vector<Placed> placed;
    controlstest::Drawn shadow;
    prefs.run({[&] {
                   for (int page = 0; page < 3; ++page) {
                       RECT client{};
                       GetClientRect(prefs.page(page), &client);
                       for (HWND child : childrenOf(prefs.page(page))) {
                           Placed p{};
                           p.page = page;
                           p.id = GetDlgCtrlID(child);
                           p.rect = rectIn(child, prefs.page(page));
                           p.className = classOf(child);
                           p.style = GetWindowLongW(child, GWL_STYLE);
                           WCHAR text[64] = {};
                           GetWindowTextW(child, text, 64);
                           p.text = reinterpret_cast<const char16_t*>(text);
                           p.font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
                           RECT inside{};
                           GetClientRect(child, &inside);
                           // The low four bits of a button's style hold its type; the other bits
                           // are flags that would spoil the comparison.
                           LONG type = p.style & 0x0F;
                           bool boxed = p.className == u"BUTTON" &&
                                        (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON);
                           // Takes off what the control needs beside its text: 15 pixels for a
                           // check box or radio button, 8 for other buttons, nothing for the rest.
                           // A check box with a client width of 100 leaves 85 for its label.
                           p.room = inside.right - (boxed ? 15 : p.className == u"BUTTON" ? 8 : 0);
                           p.text_ = textSize(child, p.text);
                           p.pageClient = client;
                           placed.push_back(p);
                       }
                   }
                   // The text shadow box is on the Splitter page, so that page is brought forward
                   // and the picture is taken in the next step.
                   SendMessageW(prefs.sheet(), PSM_SETCURSEL, ids::splitter, 0);
               },
               [&] {
                   shadow = controlstest::drawnWindow(prefs.item(ids::splitter, ids::textShadow));
                   PostMessageW(prefs.sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
               }});
    // The loops below would pass on an empty or shortened list, so the total of 27 controls is
    // settled first.
    ASSERT_EQ(placed.size(), 5u + 20u + 2u);
    for (const Placed& p : placed) {
        std::string what = "page " + std::to_string(p.page) + " control " + std::to_string(p.id);
        RECT inPage{};
        // A rectangle lies inside another exactly when their intersection is the rectangle itself.
        // A control of no size fails here too, because IntersectRect returns FALSE for an empty
        // rectangle.
        EXPECT_TRUE(IntersectRect(&inPage, &p.rect, &p.pageClient) && EqualRect(&inPage, &p.rect))
            << what << " lies inside its page";
        for (const Placed& q : placed) {
            RECT overlap{};
            // Rectangles are relative to their own page, so controls of different pages may share
            // coordinates and are not compared.
            if (&q == &p || q.page != p.page)
                continue;
            EXPECT_FALSE(IntersectRect(&overlap, &p.rect, &q.rect))
                << what << " overlaps control " << q.id;
        }
        // The low five bits hold a static control's type. One that shows a bitmap draws no text,
        // so there is nothing to fit.
        if (p.text.empty() || (p.style & 0x1F) == SS_BITMAP)
            continue;
        EXPECT_LE(p.text_.cx, p.room) << what << ": the whole text fits its width";
        EXPECT_LE(p.text_.cy, p.rect.bottom - p.rect.top) << what << ": and its height";
    }
    // The fonts the pages gave: bold for titles, the path and the caption, regular else.
    const std::set<int> bold = {ids::pageTitle, ids::colorsTitle, ids::imagePath, ids::caption};
    for (const Placed& p : placed) {
        // The About page sets its button's font only; "..." and the swatches keep theirs.
        bool ownerDrawn = p.className == u"BUTTON" && (p.style & 0x0F) == BS_OWNERDRAW;
        if ((p.page == ids::about && p.id != ids::helpButton) || p.id == ids::browse || ownerDrawn)
            continue;
        // Compares the handles themselves: the control must hold the very font the sheet made, not
        // merely one that looks alike. bold.count gives 1 for the ids in the set and 0 for the
        // rest.
        EXPECT_EQ(p.font, bold.count(p.id) ? prefs.boldFont() : prefs.font())
            << "page " << p.page << " control " << p.id;
    }
    // "Use Text Shadow": its box at the right end, the label just left of it.
    auto box = shadow.inkColumns(white, RECT{shadow.width - 11, 0, shadow.width, shadow.height});
    // The box is 11 pixels wide with ink in its first and last column. In a control 100 pixels
    // wide that means columns 89 to 99.
    EXPECT_EQ(box, std::make_pair(shadow.width - 11, shadow.width - 1));
    auto label = shadow.inkColumns(white, RECT{0, 0, shadow.width - 11, shadow.height});
    // The label's last inked column lies 15 to 17 pixels from the right edge. With a width of 100
    // that is column 83 to 85, which leaves 3 to 5 blank columns before the box at 89.
    EXPECT_GE(label.second, shadow.width - 11 - 6);
    EXPECT_LE(label.second, shadow.width - 11 - 4);
}

// One row of check states, in the order the ids are given, so that a whole group can be compared
// at once.
std::vector<UINT> checksOf(HWND page, std::initializer_list<int> ids)
{
    std::vector<UINT> checks;
    for (int id : ids)
        checks.push_back(IsDlgButtonChecked(page, id));
    return checks;
}

TEST(PreferencesSheetTest, TheSplitterPagesControlsAnswerTheStylus)
{
    PreferencesSheet prefs;
    HWND page = nullptr;
    auto item = [&](int id) { return prefs.item(ids::splitter, id); };
    auto tapItem = [&](int id) { prefs.tap(item(id), POINT{4, 4}); };
    // Returns the WM_COMMAND values heard since the last call and then empties the whole record,
    // other messages included. Anything else wanted from the record, such as the draw requests
    // below, must be read before this is called.
    auto commands = [&] {
        std::vector<UINT> heard;
        for (const PageEvent& e : prefs.events(WM_COMMAND))
            heard.push_back(e.code);
        prefs.events().clear();
        return heard;
    };
    std::vector<std::vector<UINT>> radios;
    std::vector<std::vector<UINT>> heard;
    std::u16string typed;
    // A value that is not null, so the later check for null shows that GetFocus really answered
    // it.
    HWND focusAfterNull = reinterpret_cast<HWND>(1);
    bool captionEnabled = true, shadowEnabled = true;
    int shadowGrey = 0;
    std::vector<UINT> swatchStates;
    int pressedRed = 0, releasedRed = 0;
    // 99 is no check state, so a step that did not run cannot pass for one that found the box
    // unchecked or checked.
    UINT disabledCheck = 99, enabledCheck = 99;
    prefs.run({
        [&] { SendMessageW(prefs.sheet(), PSM_SETCURSEL, ids::splitter, 0); },
        [&] {
            page = prefs.page(ids::splitter);
            prefs.events().clear();
            // Two radio groups, split by the WS_GROUP of "<No File Selected>" and "Direction:".
            const std::initializer_list<int> group = {ids::backgroundBitmap, ids::colorGradient,
                                                      ids::vertical, ids::horizontal,
                                                      ids::textShadow};
            // Each tap should change its own group alone. The first leaves the pairs at 1,0 and
            // 1,0; tapping horizontal turns the second pair to 0,1; tapping colorGradient then
            // turns the first pair to 0,1 and leaves the second as it was.
            for (int id : {ids::backgroundBitmap, ids::horizontal, ids::colorGradient}) {
                tapItem(id);
                radios.push_back(checksOf(page, group));
            }
            heard.push_back(commands());

            // The caption box: focus, a limit of 15 typed characters, focus to no window.
            RECT box{};
            GetClientRect(item(ids::caption), &box);
            prefs.tap(item(ids::caption), POINT{box.right - 2, 4}); // the caret after the text
            // Sends 16 characters after the 7 of "Tandemo". The limit of 15 leaves room for 8, so
            // " and a l" is taken and the other 8 are refused.
            for (char16_t c : std::u16string(u" and a long tail"))
                prefs.device().windows().input().character(c);
            // The characters are only waiting as input until the messages are dispatched, so the
            // text is read after this.
            prefs.device().pump();
            WCHAR text[32] = {};
            GetDlgItemTextW(page, ids::caption, text, 32);
            typed = reinterpret_cast<const char16_t*>(text);
            // Taking the focus away before commands() is called puts the box's EN_KILLFOCUS at the
            // end of the same list.
            SetFocus(nullptr);
            focusAfterNull = GetFocus();
            heard.push_back(commands());

            // "Use Caption" off disables the box and "Use Text Shadow", which turns grey.
            tapItem(ids::useCaption);
            captionEnabled = IsWindowEnabled(item(ids::caption)) != FALSE;
            shadowEnabled = IsWindowEnabled(item(ids::textShadow)) != FALSE;
            shadowGrey =
                controlstest::drawnWindow(item(ids::textShadow)).count(GetSysColor(COLOR_GRAYTEXT));
            heard.push_back(commands());

            // A swatch drawn pressed while the stylus is down, focused after.
            HWND swatch = item(ids::startSwatch);
            // Press and release are separate here, so that the swatch can be pictured while the
            // stylus is still down.
            prefs.press(swatch, POINT{5, 5});
            pressedRed = controlstest::drawnWindow(swatch).count(ids::pressedRed);
            prefs.release(swatch, POINT{5, 5});
            releasedRed = controlstest::drawnWindow(swatch).count(ids::pressedRed);
            // Read before commands() empties the record. For WM_DRAWITEM the recorded code carries
            // the control's id in its high word and the item state in its low word.
            for (const PageEvent& e : prefs.events(WM_DRAWITEM)) {
                if (e.code >> 16 == ids::startSwatch)
                    swatchStates.push_back(e.code & (ODS_SELECTED | ODS_FOCUS));
            }
            heard.push_back(commands());

            // A disabled page takes no stylus input; enabled again, it does.
            EnableWindow(page, FALSE);
            // The caption box was switched off by the earlier tap, so it starts unchecked. This
            // tap must change nothing, and the one after the page is enabled again must check it.
            tapItem(ids::useCaption);
            disabledCheck = IsDlgButtonChecked(page, ids::useCaption);
            EnableWindow(page, TRUE);
            tapItem(ids::useCaption);
            enabledCheck = IsDlgButtonChecked(page, ids::useCaption);
            heard.push_back(commands());
            PostMessageW(prefs.sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        },
    });
    // Columns: 1020, 1019 | 1003, 1004 | 1017 (a check box in the first group).
    EXPECT_EQ(radios,
              (std::vector<std::vector<UINT>>{{1, 0, 1, 0, 1}, {1, 0, 0, 1, 1}, {0, 1, 0, 1, 1}}));
    // One list for each part of the step: the radio buttons, the typing, "Use Caption", the swatch
    // and the disabled page. The indexes below rely on all five.
    ASSERT_EQ(heard.size(), 5u);
    // A single BN_CLICKED for each tap: the button that loses its check in the same group reports
    // nothing.
    EXPECT_EQ(heard[0], (std::vector<UINT>{MAKEWPARAM(ids::backgroundBitmap, BN_CLICKED),
                                           MAKEWPARAM(ids::horizontal, BN_CLICKED),
                                           MAKEWPARAM(ids::colorGradient, BN_CLICKED)}));
    EXPECT_EQ(typed, u"Tandemo and a l") << "15 characters at most";
    EXPECT_EQ(focusAfterNull, nullptr);
    // Each of the eight changes typed: EN_UPDATE, then EN_CHANGE.
    std::vector<UINT> typing{MAKEWPARAM(ids::caption, EN_SETFOCUS)};
    // 15 allowed characters less the 7 already there make eight changes. The lists are compared
    // whole, so the refused characters must not add any command of their own.
    for (int change = 0; change < 8; ++change) {
        typing.push_back(MAKEWPARAM(ids::caption, EN_UPDATE));
        typing.push_back(MAKEWPARAM(ids::caption, EN_CHANGE));
    }
    typing.push_back(MAKEWPARAM(ids::caption, EN_KILLFOCUS));
    EXPECT_EQ(heard[1], typing);
    EXPECT_FALSE(captionEnabled);
    EXPECT_FALSE(shadowEnabled);
    EXPECT_GT(shadowGrey, 0) << "repainted grey at once";
    EXPECT_EQ(heard[2], (std::vector<UINT>{MAKEWPARAM(ids::useCaption, BN_CLICKED)}));
    EXPECT_GT(pressedRed, 0) << "the page draws the pressed swatch with a dark red border";
    EXPECT_EQ(releasedRed, 0);
    ASSERT_FALSE(swatchStates.empty());
    // The first drawing shows that pressing the swatch also gave it the focus. The last one has
    // lost the pressed state and kept the focus.
    EXPECT_EQ(swatchStates.front(), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(swatchStates.back(), static_cast<UINT>(ODS_FOCUS));
    EXPECT_EQ(heard[3], (std::vector<UINT>{MAKEWPARAM(ids::startSwatch, BN_CLICKED)}));
    EXPECT_EQ(disabledCheck, static_cast<UINT>(BST_UNCHECKED)) << "the tap did not reach it";
    EXPECT_EQ(enabledCheck, static_cast<UINT>(BST_CHECKED));
    // A single click although the box was tapped twice: the tap on the disabled page left no
    // command behind.
    EXPECT_EQ(heard[4], (std::vector<UINT>{MAKEWPARAM(ids::useCaption, BN_CLICKED)}));
}

TEST(PreferencesSheetTest, TheAboutPagesBannerAndDefaultButtonReportTaps)
{
    PreferencesSheet prefs;
    std::vector<UINT> heard;
    LONG helpType = 0;
    prefs.run({
        [&] { SendMessageW(prefs.sheet(), PSM_SETCURSEL, ids::about, 0); },
        [&] {
            HWND page = prefs.page(ids::about);
            // Drops what the change of page recorded, so the list holds the commands of the two
            // taps alone.
            prefs.events().clear();
            for (HWND child : childrenOf(page))
                prefs.tap(child, POINT{10, 10});
            for (const PageEvent& e : prefs.events(WM_COMMAND))
                heard.push_back(e.code);
            // Read after the taps, so the button must still be the default one once it has been
            // clicked. The mask leaves the type without the style's flags.
            helpType = GetWindowLongW(GetDlgItem(page, ids::helpButton), GWL_STYLE) & 0x0F;
            PostMessageW(prefs.sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        },
    });
    EXPECT_EQ(helpType, BS_DEFPUSHBUTTON);
    // The banner is a notifying static (STN_CLICKED is 0) with the template's id 0xFFFF.
    EXPECT_EQ(heard,
              (std::vector<UINT>{MAKEWPARAM(0xFFFF, 0), MAKEWPARAM(ids::helpButton, BN_CLICKED)}));
}

} // namespace
