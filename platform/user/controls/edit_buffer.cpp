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

void EditBuffer::rememberForUndo(LastEdit kind)
{
    // Consecutive typing (or consecutive backspaces) undo as one step.
    bool continues = (kind == LastEdit::Typing || kind == LastEdit::Backspace) && kind == last_ &&
                     undo_.has_value();
    if (!continues)
        undo_ = State{text_, anchor_, caret_};
    last_ = kind;
}

bool EditBuffer::replaceSelection(std::u16string_view text, bool canUndo)
{
    int start = selectionStart();
    int removed = selectionEnd() - start;
    std::u16string_view inserted = text;
    if (limit_ > 0) {
        int room = std::max(0, limit_ - (length() - removed));
        if (static_cast<int>(inserted.size()) > room)
            inserted = inserted.substr(0, static_cast<size_t>(room));
    }
    if (removed == 0 && inserted.empty())
        return false;
    if (canUndo)
        rememberForUndo(LastEdit::Other);
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(removed), inserted);
    anchor_ = caret_ = start + static_cast<int>(inserted.size());
    return true;
}

bool EditBuffer::typeCharacter(char16_t c)
{
    bool replacing = hasSelection();
    if (limit_ > 0 && !replacing && length() >= limit_)
        return false;
    rememberForUndo(replacing ? LastEdit::Other : LastEdit::Typing);
    int start = selectionStart();
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(selectionEnd() - start), 1, c);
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
    rememberForUndo(LastEdit::Backspace);
    // "\r\n" goes as one line break.
    int count = caret_ >= 2 && text_[static_cast<size_t>(caret_ - 1)] == u'\n' &&
                        text_[static_cast<size_t>(caret_ - 2)] == u'\r'
                    ? 2
                    : 1;
    text_.erase(static_cast<size_t>(caret_ - count), static_cast<size_t>(count));
    anchor_ = caret_ = caret_ - count;
    return true;
}

bool EditBuffer::deleteForward()
{
    if (hasSelection())
        return replaceSelection(u"");
    if (caret_ >= length())
        return false;
    rememberForUndo(LastEdit::Other);
    int count = caret_ + 1 < length() && text_[static_cast<size_t>(caret_)] == u'\r' &&
                        text_[static_cast<size_t>(caret_ + 1)] == u'\n'
                    ? 2
                    : 1;
    text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(count));
    return true;
}

bool EditBuffer::undo()
{
    if (!undo_)
        return false;
    State current{text_, anchor_, caret_};
    text_ = std::move(undo_->text);
    anchor_ = undo_->anchor;
    caret_ = undo_->caret;
    undo_ = std::move(current);
    last_ = LastEdit::None;
    return true;
}

} // namespace ce
