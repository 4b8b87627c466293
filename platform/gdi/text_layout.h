// Line layout of DrawTextW: line breaks, word wrapping, & prefixes, tabs and end ellipses.
#pragma once

#include "font.h"

#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct TextLine {
    std::u16string text;            // as shown: prefixes removed, ellipsis added
    std::vector<size_t> underlined; // indexes in text of the characters a prefix marks
    std::vector<int> advances;      // per UTF-16 unit, tabs expanded
    int width = 0;
};

class TextLayout {
  public:
    // Lays `text` out for a rectangle `width` pixels wide with the DT_ flags of `format`.
    TextLayout(const Font& font, std::u16string_view text, UINT format, int width);

    const std::vector<TextLine>& lines() const { return lines_; }
    int widest() const;

  private:
    void addParagraph(std::u16string_view paragraph);
    void wrap(TextLine line);
    void addLine(TextLine line);
    // The advance of each UTF-16 unit (the second unit of a pair advances 0).
    std::vector<int> advancesOf(std::u16string_view text) const;

    const Font& font_;
    UINT format_;
    int width_;
    std::vector<TextLine> lines_;
};

} // namespace ce
