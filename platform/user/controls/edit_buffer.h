// The text of an edit control with its selection and one level of undo, as the Win32 edit
// control keeps them. Positions are UTF-16 units; the caret is the active end of the
// selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce {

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

    bool canUndo() const { return undo_.has_value(); }
    // Swaps the text with the undo state, so a second undo redoes.
    bool undo();
    void emptyUndo() { undo_.reset(); }

  private:
    struct State {
        std::u16string text;
        int anchor = 0;
        int caret = 0;
    };
    enum class LastEdit { None, Typing, Backspace, Other };

    void rememberForUndo(LastEdit kind);
    int clamp(int position) const;

    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    int limit_ = 0;
    std::optional<State> undo_;
    LastEdit last_ = LastEdit::None;
};

} // namespace ce
