// The text of an edit control with its selection and one level of undo, as the Win32 edit
// control keeps them. Positions are UTF-16 units; the caret is the active end of the
// selection. Each edit costs what it changes: the undo step keeps only the part of the text
// it replaced, and the edit is told (lastChange) so the control can follow it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace ce {

// One edit of the text: the `removed` units at `start` gave way to `inserted` new ones.
struct TextChange {
    int start = 0;
    int removed = 0;
    int inserted = 0;
};

class EditBuffer {
  public:
    const std::u16string& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    int caret() const { return caret_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::u16string selectedText() const;

    // A limit of 0 means none.
    void setLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }
    int limit() const { return limit_; }

    // Replaces everything (WM_SETTEXT): caret at the start, undo emptied.
    void setText(std::u16string_view text);
    // EM_SETSEL: start -1 removes the selection, end -1 means the end of the text; the
    // caret goes to `end`.
    void setSelection(int start, int end);
    void selectAll() { setSelection(0, -1); }
    // Moves the caret; with `extend` the anchor stays.
    void moveCaret(int position, bool extend);

    // Editing; each returns true when the text changed. Typed characters that follow one
    // another form one undo step, as on Win32.
    bool replaceSelection(std::u16string_view text, bool canUndo = true);
    bool typeCharacter(char16_t c);
    bool backspace();
    bool deleteForward();
    bool clearSelection() { return hasSelection() && replaceSelection(u""); }

    // The last edit of the text (setText replaces all of it).
    const TextChange& lastChange() const { return lastChange_; }

    bool canUndo() const { return undo_.has_value(); }
    // Swaps the text with the undo state, so a second undo redoes.
    bool undo();
    void emptyUndo() { undo_.reset(); }

  private:
    // What undo puts back: the text from `start` for `length` units came in place of
    // `replaced`, when the selection was `anchor` to `caret`.
    struct UndoStep {
        int start = 0;
        int length = 0;
        std::u16string replaced;
        int anchor = 0;
        int caret = 0;
    };
    enum class LastEdit { None, Typing, Backspace, Other };

    // Replaces `removed` units at `start` with `inserted`; the undo step takes it in when
    // `undoKind` is given.
    void splice(int start, int removed, std::u16string_view inserted,
                std::optional<LastEdit> undoKind);
    void rememberForUndo(LastEdit kind, int start, int removed, int inserted);
    int clamp(int position) const;

    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    int limit_ = 0;
    std::optional<UndoStep> undo_;
    LastEdit last_ = LastEdit::None;
    TextChange lastChange_;
};

} // namespace ce
