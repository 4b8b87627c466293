// The edit control repaints what an edit changed and no more: after each edit its pixels
// are those of a repaint of the whole control, an edit invalidates only the rows it touched
// (from about the change on), and the window text follows every edit.
#include "controls_test_device.h"
#include "user/window.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Act = std::function<void(HWND)>;

constexpr DWORD password = 0x0020; // ES_PASSWORD

struct RepaintStep {
    const char* what;
    Act act;
};

void send(HWND edit, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    SendMessageW(edit, message, wParam, lParam);
}

Act typed(std::u16string text)
{
    return [text](HWND edit) {
        for (char16_t c : text)
            send(edit, WM_CHAR, c);
    };
}

Act key(WPARAM vk, int times = 1)
{
    return [vk, times](HWND edit) {
        for (int i = 0; i < times; ++i)
            send(edit, WM_KEYDOWN, vk);
    };
}

Act selected(int start, int end)
{
    return [start, end](HWND edit) { send(edit, EM_SETSEL, start, end); };
}

Act replaced(std::u16string text)
{
    return [text](HWND edit) {
        send(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    };
}

Act setText(std::u16string text)
{
    return [text](HWND edit) { SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(text.c_str())); };
}

std::u16string manyLines()
{
    std::u16string text;
    for (int i = 0; i < 12; ++i)
        text += u"row " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" gjpqy\r\n";
    return text;
}

// The first pixel where two pictures of the same window differ.
std::optional<POINT> firstDifference(const controlstest::Drawn& a, const controlstest::Drawn& b)
{
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) != b.at(x, y))
                return POINT{x, y};
        }
    }
    return std::nullopt;
}

class EditRepaintTest : public ::testing::Test {
  protected:
    // Runs the steps on `edit`, which has the focus: after each, what the edit repainted of
    // itself must be what a repaint of all of it shows, and its window text its text.
    void expectWholeRepaintsAfter(HWND edit, const std::vector<RepaintStep>& steps)
    {
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        for (const RepaintStep& step : steps) {
            step.act(edit);
            controlstest::Drawn shown = device.drawn(edit);
            InvalidateRect(edit, nullptr, TRUE);
            controlstest::Drawn whole = device.drawn(edit);
            auto differs = firstDifference(shown, whole);
            EXPECT_FALSE(differs.has_value())
                << step.what << ": first differs at (" << (differs ? differs->x : 0) << ", "
                << (differs ? differs->y : 0) << ")";
            EXPECT_EQ(titleOf(edit), textOf(edit)) << step.what;
        }
    }

    // The window text as the window manager keeps it (what another process reads and the
    // dump shows), and the control's own text.
    std::u16string titleOf(HWND edit)
    {
        const ce::Window* window = device.device().windows().find(edit);
        return window ? window->title() : u"(no window)";
    }
    std::u16string textOf(HWND edit)
    {
        std::u16string text(static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1,
                            u'\0');
        text.resize(static_cast<size_t>(
            SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }

    controlstest::ControlsDevice device;
};

// One action a step, so that what one invalidates does not hide what the next leaves out.
std::vector<RepaintStep> multiLineSteps()
{
    return {
        {"typing", typed(u"Hello, world")},
        {"a line past the right edge",
         typed(u" and on and on, well past the right edge of the edit control")},
        {"enter", typed(u"\r")},
        {"a second line", typed(u"second gjpqy \u00c5\u00c9\u00ce")},
        {"the caret moved left", key(VK_LEFT, 3)},
        {"typing in the middle", typed(u"XY")},
        {"backspaces in the middle", typed(u"\b\b")},
        {"home", key(VK_HOME)},
        {"the last row joined to the one above", typed(u"\b")},
        {"and parted again", typed(u"\r")},
        {"a break at a line's start", typed(u"\r")},
        {"that break taken back", typed(u"\b")},
        {"a selection across lines", selected(3, 20)},
        {"the selection turned round", selected(25, 5)},
        {"lines pasted over it", replaced(u"one\r\ntwo\r\nthree")},
        {"undo", [](HWND e) { send(e, WM_UNDO); }},
        {"redo", [](HWND e) { send(e, WM_UNDO); }},
        {"all selected", selected(0, -1)},
        {"more lines than the edit shows", replaced(manyLines())},
        {"the caret at the second row's start", selected(13, 13)},
        {"that row joined to the one above, the rows below moving up", typed(u"\b")},
        {"the caret at the first row's end", selected(22, 22)},
        {"the break there deleted forward", key(VK_DELETE)},
        {"a character typed there", typed(u"!")},
        {"the caret at the top", selected(0, 0)},
        {"a break typed at the top moves every row", typed(u"\r")},
        {"end of the line", key(VK_END)},
        {"a tab typed", typed(u"\t>")},
        {"a lone \\r that shows nothing but takes room", setText(u"ab\rcd\r\nef")},
        {"the caret after it", selected(4, 4)},
        {"typing after it", typed(u"xyz")},
        {"a surrogate pair typed", typed(u"\U0001F600!")},
        {"the focus lost", [](HWND) { SetFocus(nullptr); }},
        {"the focus back", [](HWND e) { SetFocus(e); }},
        {"select all", typed(u"\x01")},
        {"typed over it all", typed(u"Z")},
    };
}

TEST_F(EditRepaintTest, AMultiLineEditRepaintsWhatEachEditChanged)
{
    HWND edit = device.createChild(u"EDIT", u"", ES_MULTILINE, 100, RECT{0, 0, 200, 110});
    expectWholeRepaintsAfter(edit, multiLineSteps());
}

TEST_F(EditRepaintTest, FontsWhoseGlyphsReachPastTheirPlaceRepaintAsWell)
{
    // Slanted faces, and a "j" that reaches back under the letter before it.
    struct Face {
        std::u16string name;
        LONG height;
        LONG weight;
    };
    for (const Face& face : {Face{u"Tahoma", -17, FW_BOLD}, Face{u"DejaVu Sans", -23, FW_NORMAL}}) {
        SCOPED_TRACE(std::string(face.name.begin(), face.name.end()));
        LOGFONTW logFont{};
        logFont.lfHeight = face.height;
        logFont.lfWeight = face.weight;
        logFont.lfItalic = TRUE;
        face.name.copy(reinterpret_cast<char16_t*>(logFont.lfFaceName), face.name.size());
        HFONT font = CreateFontIndirectW(&logFont);
        HWND edit = device.createChild(u"EDIT", u"", ES_MULTILINE, 100, RECT{0, 0, 200, 110});
        send(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        std::vector<RepaintStep> steps = {{"a letter", typed(u"A")},
                                          {"a j after it", typed(u"j")},
                                          {"an f", typed(u"f")},
                                          {"a letter after it", typed(u"i")}};
        for (const RepaintStep& step : multiLineSteps())
            steps.push_back(step);
        expectWholeRepaintsAfter(edit, steps);
        DestroyWindow(edit);
        DeleteObject(font);
    }
}

TEST_F(EditRepaintTest, SingleLineAndPasswordEditsRepaintWhatEachEditChanged)
{
    const std::vector<RepaintStep> steps = {
        {"typing", typed(u"A single line")},
        {"past the right edge", typed(u" that goes on past the right edge of the box")},
        {"home", key(VK_HOME)},
        {"typing at the start", typed(u">> ")},
        {"a selection", selected(2, 9)},
        {"deleted", key(VK_DELETE)},
        {"undo", [](HWND e) { send(e, WM_UNDO); }},
        {"breaks set from outside show nothing", setText(u"one\r\ntwo\nthree")},
        {"the caret after a break", selected(5, 5)},
        {"typing after it", typed(u"-")},
        {"a backspace over a break", typed(u"\b\b")},
    };
    for (DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_AUTOHSCROLL | password},
                        DWORD{ES_MULTILINE | password}}) {
        SCOPED_TRACE(style);
        HWND edit = device.createChild(u"EDIT", u"", style, 100, RECT{0, 0, 150, 20});
        expectWholeRepaintsAfter(edit, steps);
        DestroyWindow(edit);
    }
}

TEST_F(EditRepaintTest, TheWindowTextFollowsEditsWhereverItWasSet)
{
    // A captioned edit shows its text in the caption; a window text set past the control
    // (straight through DefWindowProcW) is put right by the next edit.
    HWND captioned = device.createChild(u"EDIT", u"Title", WS_CAPTION, 100, RECT{0, 0, 200, 60});
    HWND bypassed = device.createChild(u"EDIT", u"Text", ES_MULTILINE, 101, RECT{0, 70, 200, 130});
    DefWindowProcW(bypassed, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"something else entirely"));
    for (HWND edit : {captioned, bypassed}) {
        int end = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
        send(edit, EM_SETSEL, end, end);
        typed(u"s!")(edit);
        EXPECT_EQ(titleOf(edit), textOf(edit));
        EXPECT_EQ(textOf(edit), edit == captioned ? u"Titles!" : u"Texts!");
    }
}

struct InvalidationCase {
    const char* what;
    int caret; // where the caret is first put
    Act act;
    int firstRow;
    int lastRow; // -1: down to the bottom of the edit
};

TEST_F(EditRepaintTest, AnEditInvalidatesTheRowsItChangedFromTheChangeOn)
{
    // Three lines: "first", "second", "third"; the caret is on "second" unless put elsewhere.
    const InvalidationCase cases[] = {
        {"a character typed at a line's end", 13, typed(u"x"), 1, 1},
        {"a character typed mid-line", 10, typed(u"x"), 1, 1},
        {"a backspace", 13, typed(u"\b"), 1, 1},
        {"the caret moved", 13, key(VK_LEFT), 1, 1},
        {"enter moves the rows below", 13, typed(u"\r"), 1, -1},
        {"a joined line moves the rows below", 7, typed(u"\b"), 0, -1},
        {"a character typed on the last line", 20, typed(u"x"), 2, 2},
    };
    HWND edit = device.createChild(u"EDIT", u"", ES_MULTILINE, 100, RECT{0, 0, 200, 100});
    SetFocus(edit);
    HDC dc = GetDC(edit);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(edit, dc);
    const int top = 1, height = metrics.tmHeight; // rows start one margin down
    RECT client{};
    GetClientRect(edit, &client);
    for (const InvalidationCase& c : cases) {
        SetWindowTextW(edit, TEXT("first\r\nsecond\r\nthird"));
        send(edit, EM_SETSEL, c.caret, c.caret);
        device.drawn(edit);
        c.act(edit);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(edit, &update, FALSE)) << c.what;
        EXPECT_EQ(update.top, top + c.firstRow * height) << c.what;
        EXPECT_EQ(update.bottom, c.lastRow < 0 ? client.bottom : top + (c.lastRow + 1) * height)
            << c.what;
        EXPECT_EQ(update.right, client.right) << c.what;
        if (c.lastRow == c.firstRow) {
            EXPECT_GT(update.left, client.left) << c.what << ": the start of the row is kept";
        }
    }
}

} // namespace
