// The edit control: selection, typing, one level of undo (a second undo redoes), the
// device clipboard shared by every edit, Ctrl keys as the characters TranslateMessage
// makes of them, EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS, the text limit, and the window
// text that is the control's text.
#include "controls_test_device.h"
#include "user/controls/edit_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// `selStart` and `selEnd` may be given backwards, and `caret` is where the action must leave the
// caret.
struct BufferCase {
    const char* what;
    std::u16string start;
    int selStart, selEnd;
    std::function<void(ce::EditBuffer&)> action;
    std::u16string text;
    int caret;
};

TEST(EditBufferTest, EditingOperations)
{
    // The backward selection from 4 to 1 covers "bcd", so deleting it leaves "aef" with the caret
    // at 1. The backspace after "\r\n" moves the caret from 3 to 1, as both units go together.
    const BufferCase cases[] = {
        {"type replaces the selection", u"hello", 1, 4, [](auto& b) { b.typeCharacter(u'X'); },
         u"hXo", 2},
        {"backspace at the caret", u"abc", 2, 2, [](auto& b) { b.backspace(); }, u"ac", 1},
        {"backspace at the start", u"abc", 0, 0, [](auto& b) { b.backspace(); }, u"abc", 0},
        {"backspace removes a line break whole", u"a\r\nb", 3, 3, [](auto& b) { b.backspace(); },
         u"ab", 1},
        {"delete after the caret", u"abc", 1, 1, [](auto& b) { b.deleteForward(); }, u"ac", 1},
        {"delete the selection", u"abcdef", 4, 1, [](auto& b) { b.deleteForward(); }, u"aef", 1},
        {"delete at the end", u"abc", 3, 3, [](auto& b) { b.deleteForward(); }, u"abc", 3},
        {"replace selection", u"one two", 4, 7, [](auto& b) { b.replaceSelection(u"2"); }, u"one 2",
         5},
        {"limit cuts what is inserted", u"abc", 3, 3,
         [](auto& b) {
             // Three units are there already, so a limit of 5 leaves room for two: "de" goes in
             // and "fg" is dropped.
             b.setLimit(5);
             b.replaceSelection(u"defg");
         },
         u"abcde", 5},
        {"limit stops typing", u"abc", 3, 3,
         [](auto& b) {
             b.setLimit(3);
             b.typeCharacter(u'd');
         },
         u"abc", 3},
    };
    for (const BufferCase& c : cases) {
        ce::EditBuffer buffer;
        buffer.setText(c.start);
        buffer.setSelection(c.selStart, c.selEnd);
        c.action(buffer);
        EXPECT_EQ(buffer.text(), c.text) << c.what;
        EXPECT_EQ(buffer.caret(), c.caret) << c.what;
        // Whatever the action did, even when it changed nothing, no selection may remain.
        EXPECT_FALSE(buffer.hasSelection()) << c.what;
    }
}

TEST(EditBufferTest, SelectionFollowsEmSetSelRules)
{
    ce::EditBuffer buffer;
    buffer.setText(u"abcdef");
    // An end of -1 stands for the end of the text.
    buffer.setSelection(0, -1);
    EXPECT_EQ(buffer.selectedText(), u"abcdef");
    buffer.setSelection(4, 2);
    EXPECT_EQ(buffer.selectionStart(), 2);
    EXPECT_EQ(buffer.selectionEnd(), 4);
    EXPECT_EQ(buffer.caret(), 2) << "the caret is at the end given last";
    // A start of -1 drops the selection and leaves the caret where it was, at 2 from the backward
    // selection above; the 0 given as the end is ignored.
    buffer.setSelection(-1, 0);
    EXPECT_FALSE(buffer.hasSelection());
    EXPECT_EQ(buffer.caret(), 2);
    // An end beyond the text is cut back to its length, 6.
    buffer.setSelection(1, 99);
    EXPECT_EQ(buffer.selectionEnd(), 6);
}

TEST(EditBufferTest, TypingUndoesAsOneStepAndASecondUndoRedoes)
{
    ce::EditBuffer buffer;
    buffer.setText(u"Hi");
    buffer.moveCaret(2, false);
    // Neither setting the text nor moving the caret counts as a step that can be undone.
    EXPECT_FALSE(buffer.canUndo());
    for (char16_t c : std::u16string(u" there"))
        buffer.typeCharacter(c);
    EXPECT_EQ(buffer.text(), u"Hi there");
    ASSERT_TRUE(buffer.undo());
    EXPECT_EQ(buffer.text(), u"Hi");
    ASSERT_TRUE(buffer.undo());
    EXPECT_EQ(buffer.text(), u"Hi there");

    // Replacing "Hi" puts the caret after "Yo", so the "!" gives "Yo! there". The undo takes back
    // the "!" alone, which shows that typing does not join the replacement before it.
    buffer.setSelection(0, 2);
    buffer.replaceSelection(u"Yo");
    buffer.typeCharacter(u'!');
    ASSERT_TRUE(buffer.undo());
    EXPECT_EQ(buffer.text(), u"Yo there") << "a replacement is a step of its own";
}

class EditControlTest : public ::testing::Test {
  protected:
    LRESULT send(HWND to, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageW(to, message, wParam, lParam);
    }
    // Sends WM_CHAR directly, without key messages, so "\r" and "\b" in the text reach the edit as
    // the characters of Enter and Backspace.
    void type(HWND to, std::u16string_view text)
    {
        for (char16_t c : text)
            send(to, WM_CHAR, c);
    }
    std::pair<DWORD, DWORD> selection(HWND of)
    {
        // The starting value 99 gives away a message that writes nothing. EM_GETSEL also packs
        // both ends into its result, 16 bits each, so the two forms are checked against each
        // other.
        DWORD start = 99, end = 99;
        LRESULT packed =
            send(of, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(LOWORD(packed), start);
        EXPECT_EQ(HIWORD(packed), end);
        return {start, end};
    }
    // Counts the EN_CHANGE notes from this id among all the commands the device has recorded, so a
    // test that cares about one action compares with an earlier count.
    int changes(int id)
    {
        int count = 0;
        for (auto [from, code] : device.commands())
            count += from == id && code == EN_CHANGE;
        return count;
    }

    // Must stay above the two edits: members are initialised in the order they are declared, and
    // both edits are created through the device.
    controlstest::ControlsDevice device;
    HWND edit = device.createChild(u"EDIT", u"Hello world", ES_AUTOHSCROLL, 100);
    HWND other = device.createChild(u"EDIT", u"", ES_MULTILINE, 101, RECT{10, 40, 110, 90});
};

TEST_F(EditControlTest, CopyInOneEditPastesInAnother)
{
    ASSERT_TRUE(edit && other);
    send(edit, EM_SETSEL, 6, 11);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{6, 11}));
    send(edit, WM_CHAR, 0x03); // Ctrl+C
    send(other, WM_PASTE);
    EXPECT_EQ(device.textOf(other), u"world");
    // The first paste left the caret after "world", so the second one adds to it instead of
    // replacing it.
    send(other, WM_CHAR, 0x16); // Ctrl+V again
    EXPECT_EQ(device.textOf(other), u"worldworld");
    EXPECT_EQ(changes(101), 2);
}

TEST_F(EditControlTest, CutDeleteUndoAndSelectAllThroughKeysAndMessages)
{
    send(edit, EM_SETSEL, 0, 6);
    send(edit, WM_CHAR, 0x18); // Ctrl+X
    EXPECT_EQ(device.textOf(edit), u"world");
    send(edit, WM_CHAR, 0x1A); // Ctrl+Z
    EXPECT_EQ(device.textOf(edit), u"Hello world");
    // Undo is still possible right after an undo, because the next one would redo the cut.
    EXPECT_TRUE(send(edit, EM_CANUNDO));

    send(edit, WM_CHAR, 0x01); // Ctrl+A
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{0, 11}));
    // Delete is sent as a key, since TranslateMessage makes no character of it, unlike the Ctrl
    // combinations above.
    send(edit, WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(device.textOf(edit), u"");
    EXPECT_EQ(send(edit, WM_GETTEXTLENGTH), 0);
    EXPECT_TRUE(send(edit, WM_UNDO));
    EXPECT_EQ(device.textOf(edit), u"Hello world");

    send(edit, EM_SETSEL, 5, 5);
    // The comma goes in at 5, the backspace removes it, and the "!" takes its place.
    type(edit, u",\b!");
    EXPECT_EQ(device.textOf(edit), u"Hello! world");
    send(edit, EM_SETSEL, 0, 5);
    // TRUE in wParam makes the replacement undoable, which the EM_UNDO below relies on.
    send(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"Bye"));
    EXPECT_EQ(device.textOf(edit), u"Bye! world");
    EXPECT_TRUE(send(edit, EM_UNDO));
    EXPECT_EQ(device.textOf(edit), u"Hello! world");
    // With its history emptied the edit has nothing to undo or redo, so EM_UNDO must report
    // failure.
    send(edit, EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(send(edit, EM_UNDO));
}

TEST_F(EditControlTest, LineBreaksOnlyInMultiLineEdits)
{
    type(edit, u"\r");
    EXPECT_EQ(device.textOf(edit), u"Hello world");
    // Enter arrives as a single "\r" but is stored as "\r\n", so the copy below puts two full
    // lines on the clipboard.
    type(other, u"a\rb");
    EXPECT_EQ(device.textOf(other), u"a\r\nb");
    send(other, EM_SETSEL, 0, -1);
    send(other, WM_COPY);
    send(edit, EM_SETSEL, 0, -1);
    send(edit, WM_PASTE);
    EXPECT_EQ(device.textOf(edit), u"a") << "a single-line edit pastes the first line";
}

TEST_F(EditControlTest, SetTextResetsCaretAndReportsChangeForSingleLineOnly)
{
    int before = changes(100);
    ASSERT_TRUE(SetWindowTextW(edit, TEXT("New")));
    EXPECT_EQ(changes(100), before + 1);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
    ASSERT_TRUE(SetWindowTextW(other, TEXT("Multi")));
    // Zero since the window was created, so neither its creation nor the new text reported a
    // change.
    EXPECT_EQ(changes(101), 0);
    // "New" takes 3 of the 4 units, so "a" still fits and "b" is refused.
    send(edit, EM_LIMITTEXT, 4);
    send(edit, EM_SETSEL, 3, 3);
    type(edit, u"ab");
    EXPECT_EQ(device.textOf(edit), u"Newa");
}

TEST_F(EditControlTest, FocusComesAndGoesWithEnSetfocusAndEnKillfocus)
{
    // Each step moves the focus; the parent hears of it as WM_COMMAND with the edit's id and
    // handle.
    struct Step {
        const char* what;
        HWND focus;
        std::vector<std::pair<HWND, WORD>> expected;
    };
    HWND push = device.createChild(u"BUTTON", u"OK", BS_PUSHBUTTON, IDOK, RECT{120, 10, 160, 30});
    // The rows form a chain: each starts with the focus where the row before left it, so their
    // order matters. The edit losing the focus must be heard before the one gaining it.
    const Step steps[] = {
        {"into the edit", edit, {{edit, EN_SETFOCUS}}},
        {"to the other edit", other, {{edit, EN_KILLFOCUS}, {other, EN_SETFOCUS}}},
        {"to a button", push, {{other, EN_KILLFOCUS}}},
        {"back into the edit", edit, {{edit, EN_SETFOCUS}}},
        {"to no window", nullptr, {{edit, EN_KILLFOCUS}}},
    };
    for (const Step& step : steps) {
        // Forgets what earlier steps and the creation of the windows sent, so that only this focus
        // change is counted.
        device.notifications().clear();
        SetFocus(step.focus);
        EXPECT_EQ(GetFocus(), step.focus) << step.what;
        std::vector<std::pair<HWND, WORD>> heard;
        for (const auto& n : device.notifications()) {
            // The parent also records other messages, and clicks of the button are not focus news.
            if (n.message != WM_COMMAND || HIWORD(n.wParam) == BN_CLICKED)
                continue;
            auto from = reinterpret_cast<HWND>(n.lParam);
            // In a control's WM_COMMAND lParam is its window, the low word of wParam its id and
            // the high word the notification code. The id must belong to the same window as the
            // handle.
            EXPECT_EQ(LOWORD(n.wParam), GetDlgCtrlID(from)) << step.what;
            heard.emplace_back(from, HIWORD(n.wParam));
        }
        EXPECT_EQ(heard, step.expected) << step.what;
    }
}

TEST_F(EditControlTest, LimitRefusesTypingPastItButNotTextSetFromOutside)
{
    send(edit, EM_LIMITTEXT, 15);
    send(edit, EM_SETSEL, 0, -1);
    // The first character replaces the selected text. The string has 17 characters, so "f" and "g"
    // are the two refused.
    type(edit, u"0123456789abcdefg");
    EXPECT_EQ(device.textOf(edit), u"0123456789abcde") << "the 16th character is refused";
    send(edit, EM_SETSEL, 0, -1);
    // The whole text is selected and will be replaced, so all 15 places are free and the first 15
    // of the 18 characters go in.
    send(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"0123456789ABCDEFGH"));
    EXPECT_EQ(device.textOf(edit), u"0123456789ABCDE");
    // As on Win32, the limit holds what the user enters only.
    ASSERT_TRUE(SetWindowTextW(edit, TEXT("A caption of twenty")));
    EXPECT_EQ(device.textOf(edit), u"A caption of twenty");
    // The text is 19 units long, already past the limit of 15, so nothing can be added at its end.
    send(edit, EM_SETSEL, 19, 19);
    type(edit, u"!");
    EXPECT_EQ(device.textOf(edit), u"A caption of twenty");
    // Taking out "A cap" and adding "x" makes 19 - 5 + 1 = 15 units, which just fits the limit.
    send(edit, EM_SETSEL, 0, 5);
    type(edit, u"x");
    EXPECT_EQ(device.textOf(edit), u"xtion of twenty") << "a replacement that shortens it";
}

} // namespace
