/*
 * Breaks a string into measured lines, all within the constructor; afterwards the layout is only
 * read. The text is split at line breaks, and addParagraph strips the prefixes from each piece and
 * hands it to wrap or straight to addLine. Each line ends in addLine, which trims, measures,
 * expands tabs, adds the ellipsis and stores it. Through every cut the underline indexes and
 * advances must stay in step with the text.
 */
#include "text_layout.h"

#include "winuser.h"

#include <algorithm>

namespace ce {

namespace {

// Removes & prefixes: "&x" shows x underlined, "&&" shows one &.
TextLine withoutPrefixes(std::u16string_view text, bool handlePrefixes)
{
    TextLine line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (handlePrefixes && text[i] == u'&') {
            // A lone & at the very end marks nothing and is dropped.
            if (i + 1 >= text.size())
                break;
            ++i;
            // The size before the push is the index the character will get: "&File && x" becomes
            // "File & x" with index 0 underlined.
            if (text[i] != u'&')
                line.underlined.push_back(line.text.size());
        }
        line.text.push_back(text[i]);
    }
    return line;
}

// The part [from, to) of a line, with its underlines.
TextLine slice(const TextLine& line, size_t from, size_t to)
{
    TextLine part;
    part.text = line.text.substr(from, to - from);
    for (size_t index : line.underlined) {
        // Marks are counted from the start of the slice: a mark at 5 in a slice from 5 becomes 0.
        if (index >= from && index < to)
            part.underlined.push_back(index - from);
    }
    return part;
}

} // namespace

TextLayout::TextLayout(const Font& font, std::u16string_view text, UINT format, int width)
    : font_(font), format_(format), width_(width)
{
    // Line breaks are removed, not replaced by spaces: "a", CR, LF, "b" gives "ab".
    if (format & DT_SINGLELINE) {
        std::u16string joined;
        for (char16_t c : text) {
            if (c != u'\r' && c != u'\n')
                joined.push_back(c);
        }
        addParagraph(joined);
        return;
    }
    size_t start = 0;
    // The loop runs one past the last unit so that the final paragraph is added as well. Empty
    // text gives one empty line, and a break at the end adds an empty line after it.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            addParagraph(text.substr(start, i - start));
            // CR followed by LF is one break, so the LF is skipped.
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
}

int TextLayout::widest() const
{
    int widest = 0;
    for (const TextLine& line : lines_)
        widest = std::max(widest, line.width);
    return widest;
}

void TextLayout::addParagraph(std::u16string_view paragraph)
{
    // Prefixes go before wrapping, so that an & takes up no width.
    TextLine line = withoutPrefixes(paragraph, !(format_ & DT_NOPREFIX));
    if ((format_ & DT_WORDBREAK) && !(format_ & DT_SINGLELINE))
        wrap(std::move(line));
    else
        addLine(std::move(line));
}

std::vector<int> TextLayout::advancesOf(std::u16string_view text) const
{
    std::vector<int> advances(text.size(), 0);
    for (size_t i = 0; i < text.size();) {
        size_t index = i;
        // nextCodePoint moves i past the whole character, so the second unit of a pair keeps its
        // 0.
        advances[index] = font_.advance(Font::nextCodePoint(text, i));
    }
    return advances;
}

// Fills lines greedily. With every advance 10 and a width of 50, "one two three" gives "one",
// "two" and "three": "one two" would need 70 and "two three" 90. An empty paragraph still yields
// one empty line.
void TextLayout::wrap(TextLine line)
{
    const std::u16string& text = line.text;
    std::vector<int> advances = advancesOf(text);
    size_t lineStart = 0;
    while (true) {
        // Take words while they fit; a word wider than the line goes on a line of its own.
        size_t end = lineStart;
        long width = 0;
        bool any = false;
        while (end < text.size()) {
            // A word is taken together with the spaces before it, so they count towards the width
            // only if the word joins the line.
            size_t wordEnd = end;
            long wordWidth = 0;
            while (wordEnd < text.size() && text[wordEnd] == u' ')
                wordWidth += advances[wordEnd++];
            while (wordEnd < text.size() && text[wordEnd] != u' ')
                wordWidth += advances[wordEnd++];
            // The first word is accepted whatever its width; without that, a word that is too wide
            // would never be consumed and the loop would not end.
            if (width + wordWidth > width_ && any)
                break;
            width += wordWidth;
            any = true;
            end = wordEnd;
        }
        addLine(slice(line, lineStart, end));
        size_t next = end;
        // Spaces at the break are dropped so that the next line starts with a word; if nothing
        // else is left, no further line is made.
        while (next < text.size() && text[next] == u' ')
            ++next;
        if (next >= text.size())
            return;
        lineStart = next;
    }
}

void TextLayout::addLine(TextLine line)
{
    // Trailing spaces of a wrapped line do not count.
    while ((format_ & DT_WORDBREAK) && !line.text.empty() && line.text.back() == u' ')
        line.text.pop_back();
    // Measured after trimming, so there is exactly one advance per remaining unit.
    line.advances = advancesOf(line.text);
    if (format_ & DT_EXPANDTABS) {
        // Tab stops every eight average characters from the start of the line.
        int stop = std::max(1, 8 * font_.metrics().aveCharWidth);
        long pen = 0;
        for (size_t i = 0; i < line.text.size(); ++i) {
            // With an average width of 7 the stops are 56 apart: a tab at 20 advances 36, and one
            // exactly on a stop advances the full 56.
            if (line.text[i] == u'\t')
                line.advances[i] = static_cast<int>(stop - pen % stop);
            pen += line.advances[i];
        }
    }
    long width = 0;
    for (int advance : line.advances)
        width += advance;
    if ((format_ & DT_END_ELLIPSIS) && width > width_) {
        const std::u16string ellipsis = u"...";
        // For a width of 100 and dots 15 wide the room is 85: eight characters of 10 are kept and
        // the line becomes 95 wide. If the dots alone do not fit, they are still shown, with no
        // text before them.
        long room = static_cast<long>(width_) - font_.textWidth(ellipsis);
        size_t keep = 0;
        long kept = 0;
        while (keep < line.text.size() && kept + line.advances[keep] <= room)
            kept += line.advances[keep++];
        // Never split a surrogate pair.
        if (keep > 0 && keep < line.text.size() && line.text[keep] >= 0xDC00 &&
            line.text[keep] < 0xE000)
            kept -= line.advances[--keep];
        line.text.resize(keep);
        line.advances.resize(keep);
        // Marks on characters that were cut off would otherwise point into the dots or past the
        // end.
        line.underlined.erase(std::remove_if(line.underlined.begin(), line.underlined.end(),
                                             [&](size_t i) { return i >= keep; }),
                              line.underlined.end());
        std::vector<int> dots = advancesOf(ellipsis);
        line.text += ellipsis;
        // The dots need advances too, because drawing looks them up by text index.
        line.advances.insert(line.advances.end(), dots.begin(), dots.end());
        width = kept + font_.textWidth(ellipsis);
    }
    line.width = static_cast<int>(std::min<long>(width, INT32_MAX));
    lines_.push_back(std::move(line));
}

} // namespace ce
