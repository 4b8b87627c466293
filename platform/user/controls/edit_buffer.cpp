/*
 * Edits the text by replacing one range at a time. The editing methods work out a range and its
 * new text, splice records the undo step and the change, and the calling method then sets the
 * caret. The undo step stores only the replaced part, and last_ tells whether the next edit may
 * extend it; moving the caret or the selection ends that run. Positions from outside are clamped
 * to the text, while splice relies on ranges already inside it.
 */
#include "edit_buffer.h"

#include <algorithm>

namespace ce {

std::u16string EditBuffer::selectedText() const
{
    return text_.substr(static_cast<size_t>(selectionStart()),
                        static_cast<size_t>(selectionEnd() - selectionStart()));
}

int EditBuffer::clamp(int position) const
{
    return std::clamp(position, 0, length());
}

void EditBuffer::setText(std::u16string_view text)
{
    // Taken before the assignment, while length() is still the old length.
    lastChange_ = TextChange{0, length(), static_cast<int>(text.size())};
    text_ = text;
    anchor_ = caret_ = 0;
    undo_.reset();
    last_ = LastEdit::None;
}

void EditBuffer::setSelection(int start, int end)
{
    last_ = LastEdit::None;
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    // Start may lie after end; the anchor then follows the caret in the text, and selectionStart
    // and selectionEnd put the two in order.
    int last = end < 0 ? length() : clamp(end);
    anchor_ = clamp(start);
    caret_ = last;
}

void EditBuffer::moveCaret(int position, bool extend)
{
    last_ = LastEdit::None;
    caret_ = clamp(position);
    if (!extend)
        anchor_ = caret_;
}

void EditBuffer::rememberForUndo(LastEdit kind, int start, int removed, int inserted)
{
    // Consecutive typing (or consecutive backspaces) undo as one step.
    bool continues = (kind == LastEdit::Typing || kind == LastEdit::Backspace) && kind == last_ &&
                     undo_.has_value();
    if (!continues)
        undo_ = UndoStep{start, 0, {}, anchor_, caret_};
    last_ = kind;
    // The step grows to cover this edit too, taking in the text it had not covered yet.
    UndoStep& step = *undo_;
    // Typing at 5 and then at 6 widens the step at 5 from length 1 to length 2, with nothing
    // replaced. Backspacing the c and then the b of "abc" moves start from 2 to 1 and makes
    // replaced "bc".
    int from = std::min(step.start, start);
    int to = std::max(step.start + step.length, start + removed);
    auto part = [this](int a, int b) {
        return std::u16string_view(text_).substr(static_cast<size_t>(a),
                                                 static_cast<size_t>(std::max(0, b - a)));
    };
    std::u16string replaced(part(from, step.start));
    replaced += step.replaced;
    replaced += part(step.start + step.length, to);
    step.replaced = std::move(replaced);
    step.start = from;
    step.length = to - from + inserted - removed;
}

void EditBuffer::splice(int start, int removed, std::u16string_view inserted,
                        std::optional<LastEdit> undoKind)
{
    int count = static_cast<int>(inserted.size());
    // Must run before the replace, as it copies the text about to go.
    if (undoKind)
        rememberForUndo(*undoKind, start, removed, count);
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(removed), inserted);
    lastChange_ = TextChange{start, removed, count};
}

bool EditBuffer::replaceSelection(std::u16string_view text, bool canUndo)
{
    int start = selectionStart();
    int removed = selectionEnd() - start;
    std::u16string_view inserted = text;
    if (limit_ > 0) {
        // With a limit of 10, a length of 9 and 2 units selected, 3 fit; text already over the
        // limit can leave 0.
        int room = std::max(0, limit_ - (length() - removed));
        if (static_cast<int>(inserted.size()) > room)
            inserted = inserted.substr(0, static_cast<size_t>(room));
    }
    if (removed == 0 && inserted.empty())
        return false;
    splice(start, removed, inserted,
           canUndo ? std::optional<LastEdit>(LastEdit::Other) : std::nullopt);
    anchor_ = caret_ = start + static_cast<int>(inserted.size());
    return true;
}

bool EditBuffer::typeCharacter(char16_t c)
{
    bool replacing = hasSelection();
    // A selection gives up at least one unit, so typing over it cannot lengthen the text and skips
    // the limit.
    if (limit_ > 0 && !replacing && length() >= limit_)
        return false;
    int start = selectionStart();
    splice(start, selectionEnd() - start, std::u16string_view(&c, 1),
           replacing ? LastEdit::Other : LastEdit::Typing);
    anchor_ = caret_ = start + 1;
    if (replacing)
        last_ = LastEdit::Typing; // what follows continues this step
    return true;
}

bool EditBuffer::backspace()
{
    if (hasSelection())
        return replaceSelection(u"");
    if (caret_ == 0)
        return false;
    // "\r\n" goes as one line break.
    int count = caret_ >= 2 && text_[static_cast<size_t>(caret_ - 1)] == u'\n' &&
                        text_[static_cast<size_t>(caret_ - 2)] == u'\r'
                    ? 2
                    : 1;
    splice(caret_ - count, count, u"", LastEdit::Backspace);
    anchor_ = caret_ = caret_ - count;
    return true;
}

bool EditBuffer::deleteForward()
{
    if (hasSelection())
        return replaceSelection(u"");
    if (caret_ >= length())
        return false;
    int count = caret_ + 1 < length() && text_[static_cast<size_t>(caret_)] == u'\r' &&
                        text_[static_cast<size_t>(caret_ + 1)] == u'\n'
                    ? 2
                    : 1;
    // Each forward delete is its own undo step, and the caret stays where it is.
    splice(caret_, count, u"", LastEdit::Other);
    return true;
}

bool EditBuffer::undo()
{
    if (!undo_)
        return false;
    UndoStep& step = *undo_;
    // The step turns into its own redo: what it takes out is what a second undo puts back.
    UndoStep redo{step.start, static_cast<int>(step.replaced.size()),
                  text_.substr(static_cast<size_t>(step.start), static_cast<size_t>(step.length)),
                  anchor_, caret_};
    // The redo step is complete before this, since splice overwrites the text it copied; without
    // an undo kind, splice leaves undo_, and so step, alone.
    splice(step.start, step.length, step.replaced, std::nullopt);
    anchor_ = step.anchor;
    caret_ = step.caret;
    undo_ = std::move(redo);
    last_ = LastEdit::None;
    return true;
}

} // namespace ce
