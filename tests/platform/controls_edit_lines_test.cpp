// The edit control's kept lines and its buffer's account of each edit: lines that follow an
// edit agree with a fresh layout of the new text, each edit reports the part it changed, and
// undo takes back a whole step (and a second undo redoes it) from that part alone.
#include "user/controls/edit_buffer.h"
#include "user/controls/edit_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<int, int>>;

// Flattens the lines to plain pairs, which GoogleTest can compare and print. An end is the
// position before the line's break, so "ab\r\ncd" gives (0, 2) and (4, 6).
Lines linesOf(const ce::EditLines& lines)
{
    Lines result;
    for (int i = 0; i < lines.count(); ++i)
        result.emplace_back(lines[i].start, lines[i].end);
    return result;
}

// The reference the tests compare against: a new EditLines laid out from the whole text, with no
// earlier edits that could have left something stale in it.
Lines freshLines(const std::u16string& text, bool multiLine)
{
    ce::EditLines lines;
    lines.reset(text, multiLine);
    return linesOf(lines);
}

// Replaces `removed` units at `start` of `text` with `inserted`, and says so.
ce::TextChange edit(std::u16string& text, int start, int removed, const std::u16string& inserted)
{
    text.replace(static_cast<size_t>(start), static_cast<size_t>(removed), inserted);
    // `removed` counts units of the old text and `inserted` units of the new one, both from the
    // same `start`.
    return ce::TextChange{start, removed, static_cast<int>(inserted.size())};
}

// `start` and `removed` refer to the text before the edit, in UTF-16 units.
struct LinesCase {
    const char* what;
    std::u16string text;
    int start;
    int removed;
    std::u16string inserted;
};

TEST(EditLinesTest, AnEditLeavesTheLinesAFreshLayoutWouldMake)
{
    // The cases gather around breaks, where an edit can split, join or create lines. Typing "\r\n"
    // at 1 in "ab\r\ncd" gives "a\r\nb\r\ncd" with the lines (0, 1), (3, 4) and (6, 8). Removing
    // the "\n" of the break instead leaves a lone "\r", which ends no line, so one line (0, 5)
    // remains.
    const LinesCase cases[] = {
        {"typing at the end", u"ab\r\ncd", 6, 0, u"e"},
        {"a break typed mid-line", u"ab\r\ncd", 1, 0, u"\r\n"},
        {"a break typed at a line's start", u"ab\r\ncd", 4, 0, u"\r\n"},
        {"a break removed whole", u"ab\r\ncd\r\nef", 2, 2, u""},
        {"the \\r of a break removed", u"ab\r\ncd", 2, 1, u""},
        {"the \\n of a break removed", u"ab\r\ncd", 3, 1, u""},
        {"a \\n after a lone \\r makes a break of both", u"ab\rcd", 3, 0, u"\n"},
        {"a \\r before a lone \\n joins its break", u"ab\ncd", 2, 0, u"\r"},
        {"a selection across lines replaced", u"one\r\ntwo\r\nthree", 2, 9, u"X\r\nY"},
        {"the whole text replaced", u"a\r\nb\r\nc", 0, 7, u"z"},
        {"lines pasted into an empty text", u"", 0, 0, u"1\r\n2\n3\r\n"},
        {"an empty last line removed", u"a\r\n", 1, 2, u""},
        {"a deletion ending at a line's start", u"ab\r\ncd\r\nef", 1, 3, u""},
        {"a deletion ending at a break", u"ab\r\ncd\r\nef", 5, 1, u""},
    };
    for (const LinesCase& c : cases) {
        std::u16string text = c.text;
        ce::EditLines lines;
        // The lines must describe the old text before apply gets the new text and the change
        // between them.
        lines.reset(text, true);
        // The edit first: an argument's view of `text` may be taken before the other runs.
        ce::TextChange change = edit(text, c.start, c.removed, c.inserted);
        lines.apply(text, change);
        EXPECT_EQ(linesOf(lines), freshLines(text, true)) << c.what;
    }
}

TEST(EditLinesTest, ThousandsOfEditsInARowKeepTheLinesRight)
{
    // Random edits over an alphabet rich in breaks, lone "\r" and lone "\n" included.
    std::mt19937 random(7);
    // "\r" and "\n" appear twice each, so four draws in six give a break character, and halves of
    // breaks often meet or come apart.
    const std::u16string alphabet = u"ab\r\n\r\n";
    for (bool multiLine : {true, false}) {
        std::u16string text;
        // The same object goes through all 3000 rounds, so an error left by one edit would carry
        // into the next. The assertion stops at the first round that differs, and the fixed seed
        // lets that round be repeated.
        ce::EditLines lines;
        lines.reset(text, multiLine);
        for (int round = 0; round < 3000; ++round) {
            int length = static_cast<int>(text.size());
            // The + 1 allows a start at the very end, and also keeps the modulus from being zero
            // while the text is empty.
            int start = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            // At most 4 units go, and never more than remain after `start`: with a length of 10
            // and a start of 8 the result is 0, 1 or 2.
            int removed =
                static_cast<int>(random() % static_cast<unsigned>(std::min(length - start, 4) + 1));
            std::u16string inserted;
            // Adds 0 to 3 units. That is fewer on average than a removal takes from a long text,
            // so the text stays short and edits keep falling near its ends and breaks.
            for (unsigned n = random() % 4; n > 0; --n)
                inserted += alphabet[random() % alphabet.size()];
            ce::TextChange change = edit(text, start, removed, inserted);
            lines.apply(text, change);
            ASSERT_EQ(linesOf(lines), freshLines(text, multiLine))
                << "round " << round << (multiLine ? " (multi-line)" : " (single-line)");
        }
    }
}

TEST(EditLinesTest, APositionFallsInTheLineThatStartsAtOrBeforeIt)
{
    ce::EditLines lines;
    lines.reset(u"ab\r\n\r\ncd", true);
    const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {8, 2}};
    for (auto [position, line] : cases)
        EXPECT_EQ(lines.lineOf(position), line) << "position " << position;
}

// An empty `line` means that lineAround must give no answer for the position.
struct AroundCase {
    std::u16string text;
    int position;
    bool multiLine;
    std::optional<std::pair<int, int>> line;
};

TEST(EditLinesTest, TheLineAroundAPositionIsFoundFromThatLineAlone)
{
    // Unlike lineOf, lineAround refuses a position inside a "\r\n". A lone "\r" ends no line, a
    // final "\n" opens an empty last line at 6, and a single-line text is one line whatever breaks
    // it holds.
    const AroundCase cases[] = {
        {u"ab\r\ncd", 1, true, std::pair{0, 2}}, {u"ab\r\ncd", 2, true, std::pair{0, 2}},
        {u"ab\r\ncd", 3, true, std::nullopt}, // between the "\r" and the "\n"
        {u"ab\r\ncd", 4, true, std::pair{4, 6}}, {u"ab\ncd\n", 6, true, std::pair{6, 6}},
        {u"ab\rcd", 4, true, std::pair{0, 5}},   {u"ab\r\ncd", 3, false, std::pair{0, 6}},
    };
    for (const AroundCase& c : cases) {
        auto line = ce::lineAround(c.text, c.position, c.multiLine);
        std::optional<std::pair<int, int>> found;
        if (line)
            found = std::pair{line->start, line->end};
        EXPECT_EQ(found, c.line) << "position " << c.position;
    }
}

TEST(EditBufferChangeTest, EachEditReportsThePartItChangedAndUndoesFromIt)
{
    // Whatever the edit, the text before it with the reported part replaced is the text after;
    // an edit after a move of the selection is a step of its own, which undo takes back and a
    // second undo redoes.
    std::mt19937 random(11);
    ce::EditBuffer buffer;
    buffer.setText(u"start\r\ntext");
    // undo has to stay last, because the check further down recognises it by its place in the
    // list.
    const std::vector<std::function<bool(ce::EditBuffer&)>> edits = {
        [](ce::EditBuffer& b) { return b.typeCharacter(u'x'); },
        [](ce::EditBuffer& b) { return b.backspace(); },
        [](ce::EditBuffer& b) { return b.deleteForward(); },
        [](ce::EditBuffer& b) { return b.replaceSelection(u"\r\nnew"); },
        [](ce::EditBuffer& b) { return b.clearSelection(); },
        [](ce::EditBuffer& b) { return b.undo(); },
    };
    for (int round = 0; round < 3000; ++round) {
        bool moved = random() % 2 == 0;
        if (moved) {
            // Any position from 0 to the length, both included. The two picks may come in either
            // order or be equal, which gives backward selections and bare carets too.
            auto anywhere = [&] {
                return static_cast<int>(random() % static_cast<unsigned>(buffer.length() + 1));
            };
            buffer.setSelection(anywhere(), anywhere());
        }
        const std::u16string before = buffer.text();
        size_t which = random() % edits.size();
        // Rounds whose edit returns false, as when there is nothing to delete, are skipped, so
        // lastChange is read only after an edit that reports success.
        if (!edits[which](buffer))
            continue;
        const ce::TextChange& change = buffer.lastChange();
        // Rebuilds the new text from the old one and the report. A backspace at 2 in "abc" may
        // report start 1, removed 1, inserted 0, which gives "ac". A report wider than necessary
        // would pass as well, as this checks that it is right and not that it is minimal.
        std::u16string rebuilt = before;
        rebuilt.replace(static_cast<size_t>(change.start), static_cast<size_t>(change.removed),
                        buffer.text().substr(static_cast<size_t>(change.start),
                                             static_cast<size_t>(change.inserted)));
        ASSERT_EQ(rebuilt, buffer.text()) << "round " << round;
        // Without a move the edit may have joined the step before it, and undo would then go back
        // further than `before`.
        if (moved && which + 1 != edits.size()) {
            // The undo and redo run on a copy, so the main buffer carries its own history into the
            // next round.
            ce::EditBuffer undone = buffer;
            ASSERT_TRUE(undone.undo());
            ASSERT_EQ(undone.text(), before) << "round " << round;
            ASSERT_TRUE(undone.undo());
            ASSERT_EQ(undone.text(), buffer.text()) << "round " << round;
        }
    }
}

// `undone` is the text after one undo. It differs from `text` where the edits form two steps,
// since only the later step is taken back.
struct UndoCase {
    const char* what;
    std::u16string text;
    int selStart, selEnd;
    std::function<void(ce::EditBuffer&)> edits;
    std::u16string undone;
    int undoneStart, undoneEnd; // the selection undo brings back
};

TEST(EditBufferChangeTest, UndoTakesBackTheWholeStepAndASecondUndoRedoesIt)
{
    auto type = [](ce::EditBuffer& b, std::u16string_view text) {
        for (char16_t c : text)
            b.typeCharacter(c);
    };
    const UndoCase cases[] = {
        {"typing at the end", u"Hi", 2, 2, [&](auto& b) { type(b, u" there"); }, u"Hi", 2, 2},
        {"typing in the middle", u"Hi!", 2, 2, [&](auto& b) { type(b, u" you"); }, u"Hi!", 2, 2},
        {"typing over a selection", u"one two", 4, 7, [&](auto& b) { type(b, u"2!"); }, u"one two",
         4, 7},
        {"backspaces in a row, a line break among them", u"ab\r\ncd", 5, 5,
         [](auto& b) {
             // From caret 5 the backspaces remove "c", then the whole "\r\n", then "b", leaving
             // "ad". One undo must bring all three back.
             for (int i = 0; i < 3; ++i)
                 b.backspace();
         },
         u"ab\r\ncd", 5, 5},
        {"typing after backspaces is a step of its own", u"abc", 3, 3,
         [&](auto& b) {
             // "abc" becomes "ab" and then "abXY". Undo removes just the typing, so it stops at
             // "ab" with the caret at 2.
             b.backspace();
             type(b, u"XY");
         },
         u"ab", 2, 2},
        {"a paste", u"ab", 1, 1, [](auto& b) { b.replaceSelection(u"\r\n--\r\n"); }, u"ab", 1, 1},
        {"a delete after the caret", u"a\r\nb", 1, 1, [](auto& b) { b.deleteForward(); }, u"a\r\nb",
         1, 1},
        {"typing after a caret move is a step of its own", u"abc", 3, 3,
         [&](auto& b) {
             type(b, u"d");
             b.moveCaret(0, false);
             type(b, u">>");
         },
         u"abcd", 0, 0},
    };
    for (const UndoCase& c : cases) {
        ce::EditBuffer buffer;
        buffer.setText(c.text);
        buffer.setSelection(c.selStart, c.selEnd);
        c.edits(buffer);
        // Text and caret are saved before the first undo, to be what the second one has to
        // restore.
        std::u16string edited = buffer.text();
        int caret = buffer.caret();
        ASSERT_TRUE(buffer.undo()) << c.what;
        EXPECT_EQ(buffer.text(), c.undone) << c.what;
        EXPECT_EQ(buffer.selectionStart(), c.undoneStart) << c.what;
        EXPECT_EQ(buffer.selectionEnd(), c.undoneEnd) << c.what;
        ASSERT_TRUE(buffer.undo()) << c.what;
        EXPECT_EQ(buffer.text(), edited) << c.what << ": the second undo redoes";
        EXPECT_EQ(buffer.caret(), caret) << c.what;
    }
}

} // namespace
