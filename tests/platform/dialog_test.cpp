// Dialogs from binary templates: parsing, dialog units from the template font (a face the
// device lacks falls back to the device's own), creation of the controls, the dialog
// procedure's messages and the modal loop.
#include "controls_test_device.h"
#include "user/modal_wait.h"
#include "user/dialog_template.h"

#include "support/resource_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A dialog template under construction.
class DialogBytes : public tandemo::test::ResourceBytes {
  public:
    // The pointer looks straight into the byte buffer, so it holds only while this object lives
    // and nothing more is appended; an append may move the bytes.
    const DLGTEMPLATE* dialog() const { return reinterpret_cast<const DLGTEMPLATE*>(data.data()); }
};

// DS_SETFONT announces that a point size and a typeface follow the title. Without the bit, the
// words written for them would be taken for the start of the first control. WS_VISIBLE has
// creation show the dialog with no ShowWindow call.
constexpr DWORD splashStyle =
    WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_SETFONT;

// The splash in the form a resource compiler writes it: 153 x 26 units, "MS Sans Serif"
// 8 pt, a bitmap static (class by name, text ordinal 124) and a push button.
DialogBytes splashTemplate()
{
    DialogBytes b;
    // The header order is style, extended style, control count, then x, y, width and height. The
    // count must match the controls written below, because the format has no mark for the end of
    // the list.
    b.dword(splashStyle).dword(0).word(2).word(0).word(0).word(153).word(26);
    b.word(0).word(0).text(u""); // no menu, no class, empty title
    b.word(8).text(u"MS Sans Serif");
    // Every control record starts on a four-byte boundary, hence align() before each one: the
    // strings ahead of it can end halfway through a DWORD.
    b.align().dword(SS_BITMAP | WS_VISIBLE | WS_CHILD).dword(0);
    b.word(2).word(2).word(147).word(22).word(1026);
    // A title of 0xFFFF and 124 is a resource ordinal in place of a string. The last word says
    // that no creation data follows.
    b.text(u"Static").word(0xFFFF).word(124).word(0);
    b.align().dword(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_CHILD).dword(0);
    b.word(4).word(4).word(20).word(10).word(IDOK);
    // In the class field, 0xFFFF introduces a predefined atom instead of a name; 0x0080 stands for
    // the button class.
    b.word(0xFFFF).word(0x0080).text(u"OK").word(0);
    return b;
}

TEST(DialogTemplateTest, StandardTemplateGivesHeaderFontAndControls)
{
    DialogBytes b = splashTemplate();
    std::string error;
    auto parsed = ce::DialogTemplate::parse(b.data.data(), b.data.size(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FALSE(parsed->extended);
    EXPECT_EQ(parsed->style, splashStyle);
    EXPECT_EQ(parsed->cx, 153);
    EXPECT_EQ(parsed->cy, 26);
    EXPECT_TRUE(parsed->hasFont);
    EXPECT_EQ(parsed->pointSize, 8);
    EXPECT_EQ(parsed->typeface, u"MS Sans Serif");
    ASSERT_EQ(parsed->items.size(), 2u);
    const auto& picture = parsed->items[0];
    // The template spells this class "Static" and gives the other control only an atom, yet both
    // come out as upper-case names, so one spelling is enough for comparisons.
    EXPECT_EQ(picture.className(), u"STATIC");
    EXPECT_EQ(picture.id, 1026u);
    // An ordinal title is kept in the string as two units, the 0xFFFF mark and the number, which
    // sets it apart from ordinary text.
    EXPECT_EQ(picture.windowName(), (std::u16string{char16_t(0xFFFF), char16_t(124)}));
    EXPECT_EQ(picture.cx, 147);
    const auto& button = parsed->items[1];
    EXPECT_EQ(button.className(), u"BUTTON");
    EXPECT_EQ(button.windowName(), u"OK");
    EXPECT_EQ(button.id, static_cast<DWORD>(IDOK));
}

TEST(DialogTemplateTest, ExtendedTemplateIsRead)
{
    DialogBytes b;
    // Version 1 and the signature 0xFFFF mark the extended form. A help id follows, and the
    // extended style comes before the style, the reverse of the standard header.
    b.word(1).word(0xFFFF).dword(0).dword(0).dword(WS_CHILD | DS_SETFONT);
    b.word(1).word(0).word(0).word(162).word(150);
    // The extended font block adds a weight and two single bytes, italic and character set. They
    // are pushed onto the data directly because word() would write two bytes for each.
    b.word(0).word(0).text(u"Page").word(9).word(FW_BOLD).data.push_back(0);
    b.data.push_back(0);
    b.text(u"Tahoma");
    b.align().dword(0).dword(0).dword(BS_AUTOCHECKBOX | WS_CHILD);
    // Here the control id is a full DWORD, where the standard form has a word.
    b.word(4).word(20).word(145).word(10).dword(1027);
    b.word(0xFFFF).word(0x0080).text(u"Box").word(0);
    std::string error;
    auto parsed = ce::DialogTemplate::parse(b.data.data(), b.data.size(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->extended);
    EXPECT_EQ(parsed->title, u"Page");
    EXPECT_EQ(parsed->weight, FW_BOLD);
    EXPECT_EQ(parsed->typeface, u"Tahoma");
    ASSERT_EQ(parsed->items.size(), 1u);
    EXPECT_EQ(parsed->items[0].id, 1027u);
    EXPECT_EQ(parsed->items[0].windowName(), u"Box");
}

TEST(DialogTemplateTest, TruncatedTemplatesAreRefused)
{
    DialogBytes whole = splashTemplate();
    // The cuts fall in different places: no data at all, inside the 18-byte header, inside the
    // typeface (which starts at byte 26), and inside the terminator of the last title. Each must
    // give no template and a reason in the error text.
    for (size_t cut : {size_t(0), size_t(10), size_t(30), whole.data.size() - 3}) {
        std::string error;
        EXPECT_FALSE(ce::DialogTemplate::parse(whole.data.data(), cut, error)) << cut;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DialogTemplateTest, DialogUnitsRoundLikeMulDiv)
{
    ce::DialogUnits units{6, 13};
    struct Case {
        int units;
        int x;
        int y;
    };
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height, rounded to nearest with halves away from zero. So 153 across is 153 * 6 / 4 = 229.5,
    // giving 230; 26 down is 26 * 13 / 8 = 42.25, giving 42; and -3 across is -4.5, giving -5.
    const Case cases[] = {{0, 0, 0},       {1, 2, 2},    {2, 3, 3},
                          {153, 230, 249}, {26, 39, 42}, {-3, -5, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(units.toPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(units.toPixelsY(c.units), c.y) << c.units;
    }
    // The argument is the total width of the 52 upper- and lower-case letters: 260 / 52 is exactly
    // 5.
    EXPECT_EQ(ce::averageCharWidth(52 * 5), 5);
    EXPECT_EQ(ce::averageCharWidth(287), 6); // 5.52 rounds up
    EXPECT_EQ(ce::averageCharWidth(280), 5); // 5.38 rounds down
}

// What recordingProc has been sent. It is a global because a dialog procedure is a plain function
// with no room for test state; the fixture's SetUp clears it so that nothing carries over between
// tests.
struct Seen {
    std::vector<UINT> messages;
    LPARAM initParam = 0;
    WPARAM initFocus = 0;
    int lastCommand = 0;
};
Seen seen;

BOOL CALLBACK recordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.messages.push_back(message);
    if (message == WM_INITDIALOG) {
        seen.initParam = lParam;
        seen.initFocus = wParam;
        // TRUE lets the dialog manager put the focus on the control passed in wParam.
        return TRUE;
    }
    if (message == WM_COMMAND)
        seen.lastCommand = LOWORD(wParam);
    // Only OK ends the dialog, and 42 becomes the result of a modal call. Any other command is
    // just noted in lastCommand and left unhandled, so Cancel leaves the dialog standing.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 42);
        return TRUE;
    }
    return FALSE;
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override { seen = Seen{}; }
    // A hook set by a test captures that test's locals by reference, so it must not outlive the
    // test body.
    void TearDown() override { ce::setModalIdleHook(nullptr); }

    // Base units measured here with plain GDI calls on the face the device falls back to.
    ce::DialogUnits expectedUnits(const char16_t* face, int pointSize)
    {
        HDC screen = GetDC(nullptr);
        LOGFONTW font{};
        // Points become pixels rounded to nearest, adding half of 72 before the division: 8 pt at
        // 96 dpi is (768 + 36) / 72 = 11. The minus sign asks for character height instead of cell
        // height.
        font.lfHeight = -((pointSize * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72);
        std::u16string name(face);
        // The copy brings no terminator; the zeroed LOGFONTW supplies it, provided the name is
        // shorter than lfFaceName.
        std::copy(name.begin(), name.end(), reinterpret_cast<char16_t*>(font.lfFaceName));
        HFONT created = CreateFontIndirectW(&font);
        HGDIOBJ previous = SelectObject(screen, created);
        SIZE extent{};
        GetTextExtentPoint32W(screen, TEXT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                              52, &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        // The font has to leave the DC before it is deleted, since GDI objects must not be deleted
        // while selected.
        SelectObject(screen, previous);
        DeleteObject(created);
        ReleaseDC(nullptr, screen);
        // Dividing by 26 gives twice the average letter width; adding 1 and halving then rounds
        // it. A total of 287 gives 11, then 12 / 2 = 6.
        return ce::DialogUnits{static_cast<int>((extent.cx / 26 + 1) / 2),
                               static_cast<int>(metrics.tmHeight)};
    }

    controlstest::ControlsDevice device;
};

TEST_F(DialogTest, SplashSizedInUnitsOfTheFallbackFontWithItsControls)
{
    DialogBytes b = splashTemplate();
    HWND dialog =
        CreateDialogIndirectParamW(nullptr, b.dialog(), device.parent(), recordingProc, 77);
    ASSERT_NE(dialog, nullptr);
    // The template asks for "MS Sans Serif", but the expected units are measured with Tahoma, the
    // face this device falls back to.
    ce::DialogUnits units = expectedUnits(u"Tahoma", 8);
    ASSERT_GT(units.baseX, 0);
    RECT client{};
    GetClientRect(dialog, &client);
    // The template's size is that of the client area; the border is added outside it.
    EXPECT_EQ(client.right, units.toPixelsX(153));
    EXPECT_EQ(client.bottom, units.toPixelsY(26));
    RECT mapped{2, 2, 149, 24};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.right, units.toPixelsX(149));

    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(seen.initParam, 77);
    HWND button = GetDlgItem(dialog, IDOK);
    ASSERT_NE(button, nullptr);
    // The picture comes first in the template but lacks WS_TABSTOP, so the button is the control
    // proposed for the focus.
    EXPECT_EQ(seen.initFocus, reinterpret_cast<WPARAM>(button)) << "the first tab stop";
    EXPECT_EQ(GetDlgCtrlID(button), IDOK);
    HWND picture = GetDlgItem(dialog, 1026);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "no such resource";
    EXPECT_NE(SendMessageW(button, WM_GETFONT, 0, 0), 0) << "controls get the dialog font";
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);

    // WM_SETFONT reaches the dialog procedure before WM_INITDIALOG.
    auto setFont = std::find(seen.messages.begin(), seen.messages.end(), WM_SETFONT);
    auto init = std::find(seen.messages.begin(), seen.messages.end(), WM_INITDIALOG);
    // Each iterator marks the first occurrence. Had WM_SETFONT never arrived, its iterator would
    // be the end and the comparison would fail; initParam above already shows that WM_INITDIALOG
    // came.
    EXPECT_LT(setFont, init);
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(MapDialogRect(dialog, &mapped));
}

TEST(DialogFontTest, WithoutTahomaTheUnitsComeFromDejaVuSans)
{
    // This test stands outside the fixture because it needs a device of its own, one without
    // Tahoma.
    controlstest::ControlsDevice device("qvga-notahoma");
    DialogBytes b = splashTemplate();
    // Neither an owner nor a dialog procedure is given; the dialog must still be created and
    // sized.
    HWND dialog = CreateDialogIndirectParamW(nullptr, b.dialog(), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HDC screen = GetDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -((8 * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72);
    std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), reinterpret_cast<char16_t*>(font.lfFaceName));
    HFONT dejaVu = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(screen, dejaVu);
    SIZE extent{};
    GetTextExtentPoint32W(screen, TEXT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), 52,
                          &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    DeleteObject(dejaVu);
    ReleaseDC(nullptr, screen);
    ce::DialogUnits units{static_cast<int>((extent.cx / 26 + 1) / 2),
                          static_cast<int>(metrics.tmHeight)};
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, units.toPixelsX(153));
    EXPECT_EQ(client.bottom, units.toPixelsY(26));
    DestroyWindow(dialog);
}

BOOL CALLBACK answeringProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_NOTIFY) {
        // A dialog procedure returns only whether it handled the message. The value the sender
        // receives is stored here, and TRUE makes the dialog manager pass it on.
        SetWindowLongW(dialog, DWL_MSGRESULT, 1234);
        return TRUE;
    }
    if (message == WM_USER)
        return TRUE; // handled, result left at what DWL_MSGRESULT holds
    return FALSE;
}

TEST_F(DialogTest, HandledMessagesAnswerWithDwlMsgResult)
{
    DialogBytes b = splashTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, b.dialog(), nullptr, answeringProc, 0);
    ASSERT_NE(dialog, nullptr);
    NMHDR header{dialog, 0, 0};
    EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 1234);
    // Written from outside the procedure, so the next answer can come only from the stored value.
    // The WM_USER + 1 after it still gets 0, because the 77 counts only for handled messages.
    SetWindowLongW(dialog, DWL_MSGRESULT, 77);
    EXPECT_EQ(SendMessageW(dialog, WM_USER, 0, 0), 77);
    EXPECT_EQ(SendMessageW(dialog, WM_USER + 1, 0, 0), 0) << "unhandled: the defaults";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerUntilEndDialog)
{
    DialogBytes b = splashTemplate();
    bool ownerEnabledDuring = true;
    HWND during = nullptr;
    // DialogBoxIndirectParamW returns only once the dialog has ended, so the hook does the looking
    // and clicking from within the modal loop. The click travels as WM_COMMAND to recordingProc,
    // whose EndDialog(42) supplies the result checked below.
    ce::setModalIdleHook([&] {
        during = FindWindowW(TEXT("Dialog"), nullptr);
        ownerEnabledDuring = IsWindowEnabled(device.parent()) != FALSE;
        // What a tap on OK does: the button reports BN_CLICKED to the dialog.
        SendMessageW(GetDlgItem(during, IDOK), BM_CLICK, 0, 0);
        return true;
    });
    INT_PTR result =
        DialogBoxIndirectParamW(nullptr, b.dialog(), device.parent(), recordingProc, 0);
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(device.parent()));
    EXPECT_FALSE(IsWindow(during)) << "the dialog is destroyed when the loop ends";
}

TEST_F(DialogTest, DlgItemHelpersReachTheControls)
{
    DialogBytes b = splashTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, b.dialog(), nullptr, recordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(SetDlgItemTextW(dialog, IDOK, TEXT("Go")));
    WCHAR text[8] = {};
    EXPECT_EQ(GetDlgItemTextW(dialog, IDOK, text, 8), 2u);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), u"Go");
    EXPECT_EQ(GetDlgItemTextW(dialog, 555, text, 8), 0u);
    // The buffer still held "Go", so a zero here shows that a failed read empties it.
    EXPECT_EQ(text[0], 0);
    EXPECT_FALSE(SetDlgItemTextW(dialog, 555, TEXT("x")));
    DestroyWindow(dialog);
}

HBRUSH dialogBrush = nullptr;
BOOL CALLBACK colouringProc(HWND, UINT message, WPARAM, LPARAM)
{
    // Colour messages are the exception to the DWL_MSGRESULT rule: the return value itself is the
    // brush. It passes through a BOOL, so the handle has to fit in 32 bits.
    if (message == WM_CTLCOLORDLG)
        return static_cast<BOOL>(reinterpret_cast<INT_PTR>(dialogBrush));
    return message == WM_INITDIALOG;
}

TEST_F(DialogTest, BackgroundIsTheBrushTheProcedureAnswersForWmCtlColorDlg)
{
    dialogBrush = CreateSolidBrush(RGB(0, 128, 0));
    DialogBytes b = splashTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, b.dialog(), nullptr, colouringProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(dialog)),
              reinterpret_cast<LRESULT>(dialogBrush));
    // Paints at once, so that the pixel read below is the finished background.
    UpdateWindow(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    HDC dc = GetDC(dialog);
    // The picture ends at unit 149 of 153 across and 24 of 26 down, so this corner shows bare
    // dialog background.
    EXPECT_EQ(GetPixel(dc, client.right - 2, client.bottom - 2), RGB(0, 128, 0));
    ReleaseDC(dialog, dc);
    // Left to the defaults, a control's colour message gets a system brush.
    EXPECT_NE(SendMessageW(dialog, WM_CTLCOLORSTATIC, 0, 0), 0);
    // The window goes first, as it may ask for the brush as long as it exists.
    DestroyWindow(dialog);
    DeleteObject(dialogBrush);
}

TEST_F(DialogTest, DialogKeysMoveTheFocusAndPressTheButtons)
{
    // Two tab stops: an edit and the default button "OK"; Cancel is no tab stop.
    DialogBytes b;
    b.dword(WS_POPUP | WS_VISIBLE | DS_SETFONT).dword(0).word(3).word(0).word(0).word(100).word(60);
    b.word(0).word(0).text(u"Keys").word(8).text(u"Tahoma");
    b.align().dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER).dword(0);
    b.word(4).word(4).word(80).word(12).word(300).word(0xFFFF).word(0x0081).text(u"").word(0);
    b.align().dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON).dword(0);
    b.word(4).word(20).word(40).word(14).word(IDOK).word(0xFFFF).word(0x0080).text(u"OK").word(0);
    b.align().dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON).dword(0);
    b.word(50).word(20).word(40).word(14).word(IDCANCEL).word(0xFFFF).word(0x0080).text(u"Cancel");
    b.word(0);
    HWND dialog = CreateDialogIndirectParamW(nullptr, b.dialog(), nullptr, recordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, 300);
    HWND ok = GetDlgItem(dialog, IDOK);
    EXPECT_EQ(GetFocus(), edit) << "WM_INITDIALOG answered TRUE: the first tab stop";
    // Hands a made-up key press straight to IsDialogMessageW, with no queue involved; the result
    // says whether the dialog took it.
    auto press = [&](HWND target, WPARAM key) {
        MSG message{target, WM_KEYDOWN, key, 0, 0, {0, 0}};
        return IsDialogMessageW(dialog, &message);
    };
    EXPECT_TRUE(press(edit, VK_TAB));
    EXPECT_EQ(GetFocus(), ok);
    // Cancel lies after OK in the template but has no WS_TABSTOP, so Tab passes over it and
    // returns to the edit.
    EXPECT_TRUE(press(ok, VK_TAB));
    EXPECT_EQ(GetFocus(), edit) << "the order wraps round";
    EXPECT_TRUE(press(edit, VK_ESCAPE));
    EXPECT_EQ(seen.lastCommand, IDCANCEL);
    MSG foreign{device.parent(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessageW(dialog, &foreign)) << "not a message of the dialog";
    seen.lastCommand = 0;
    // The focus is in the edit, so Enter has to find the default button by itself.
    EXPECT_TRUE(press(edit, VK_RETURN));
    EXPECT_EQ(seen.lastCommand, IDOK) << "Enter presses the default button";
    DestroyWindow(dialog);
}

// Faults are aimed at the caller: the calls the dialog manager and the controls make for
// themselves (measuring the font, making the controls) neither fail nor count.
TEST_F(DialogTest, CallsTheDeviceMakesForItselfNeitherFailNorCount)
{
    // Each line arms a single failure for the next call of that name. Creating the dialog needs
    // both functions internally, so a failure used up there would break the creation or leave a
    // control out.
    device.device().faults().failNext("GetDC");
    device.device().faults().failNext("CreateWindowExW");
    DialogBytes b = splashTemplate();
    HWND dialog =
        CreateDialogIndirectParamW(nullptr, b.dialog(), device.parent(), recordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, IDOK), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 1026), nullptr);
    // The caller's own next calls are the ones that fail.
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(CreateWindowExW(0, TEXT("STATIC"), TEXT(""), WS_CHILD, 0, 0, 1, 1, dialog, nullptr,
                              nullptr, nullptr),
              nullptr);
    // The armed failure was spent by the previous GetDC, so this one works.
    HDC screen = GetDC(nullptr);
    EXPECT_NE(screen, nullptr);
    ReleaseDC(nullptr, screen);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, BadTemplatesAndHandlesFailCleanly)
{
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, recordingProc, 0), nullptr);
    DialogBytes b = splashTemplate();
    // The template is good, so the failure comes from the owner handle, which names no window.
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, b.dialog(), reinterpret_cast<HWND>(0x7777),
                                         recordingProc, 0),
              nullptr);
    EXPECT_FALSE(EndDialog(device.parent(), 1)) << "not a dialog";
    // A modal call reports failure as -1, not null, since 0 is a result that EndDialog can
    // deliver.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, nullptr, recordingProc, 0), -1);
}

} // namespace
