// How an edit control shows its text, in a device context with the control's font: each
// line in a row of its own from the top left of the client area, placed as DrawTextW places
// it (a "\r" or "\n" inside a line shows nothing), with the caret and the selection where
// GetTextExtentPoint32W puts them. Measuring and drawing stop a little past the right of the
// area in question, so they cost what the window shows, however long the line.
#pragma once

#include "edit_lines.h"
#include "windows.h"

#include <string>
#include <string_view>

namespace ce {

// The selection as the control shows it: `start` to `end`, the caret at one of them.
struct EditSelection {
    int start = 0;
    int end = 0;
    int caret = 0;
    bool operator==(const EditSelection&) const = default;
};

class EditView {
  public:
    // `text` and `lines` are the control's; a password edit shows a '*' for each unit.
    EditView(HDC dc, std::u16string_view text, bool password, const EditLines& lines,
             const RECT& client);

    // The part of the client area to repaint when what shows from `from` on changed: its row
    // from a little left of it (a glyph may reach left of its place) to the right edge, and
    // the rows below down to `to`'s, or to the bottom with `toBottom`.
    RECT changedFrom(int from, int to, bool toBottom) const;
    // The text position nearest to a client point.
    int positionAt(POINT point) const;
    // Draws the rows that `area` crosses over their background; the selection and the caret
    // only with `focused`.
    void paint(const RECT& area, const EditSelection& selection, bool focused) const;

  private:
    // How far DrawTextW took the pen from a line's start: to `position`, or to where it
    // first passed `limit` pixels.
    struct Pen {
        int position;
        int x;
    };
    Pen penTo(const EditLine& line, int position, int limit) const;
    std::u16string_view shown(int from, int to) const;
    // GetTextExtentPoint32W of the shown text from `from` to `to`.
    int width(int from, int to) const;
    int rowTop(int index) const { return client_.top + margin_ + index * lineHeight_; }
    void paintLine(int index, const RECT& area, const EditSelection& selection, bool focused) const;

    HDC dc_;
    std::u16string_view text_;
    bool password_;
    const EditLines& lines_;
    RECT client_;
    int lineHeight_;
    int margin_;
    // How far a glyph may reach left of its place (italic and kerned faces do).
    int overhang_;
    mutable std::u16string stars_;
};

} // namespace ce
