// The lines of an edit control's text, kept from one edit to the next: an edit looks only
// at what it inserted and moves the later lines along, so typing costs the keystroke rather
// than the whole text. A line ends before its line break ("\n" or "\r\n"); a single-line
// edit has one line, whatever its text holds.
#pragma once

#include "edit_buffer.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ce {

struct EditLine {
    int start = 0;
    int end = 0; // before its line break
};

class EditLines {
  public:
    // Lays the whole text out afresh.
    void reset(std::u16string_view text, bool multiLine);
    // Follows `change`, after which the text is `text`.
    void apply(std::u16string_view text, const TextChange& change);

    bool multiLine() const { return multiLine_; }
    int count() const { return static_cast<int>(lines_.size()); }
    const EditLine& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
    // The line `position` falls in: the last that starts at or before it.
    int lineOf(int position) const;

  private:
    bool multiLine_ = false;
    std::vector<EditLine> lines_{EditLine{}};
};

// The line holding `position` (start <= position <= end), found by looking at its line only;
// nothing when the position is inside a "\r\n" break.
std::optional<EditLine> lineAround(std::u16string_view text, int position, bool multiLine);

} // namespace ce
