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
            if (i + 1 >= text.size())
                break;
            ++i;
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
        if (index >= from && index < to)
            part.underlined.push_back(index - from);
    }
    return part;
}

} // namespace

TextLayout::TextLayout(const Font& font, std::u16string_view text, UINT format, int width)
    : font_(font), format_(format), width_(width)
{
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
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            addParagraph(text.substr(start, i - start));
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
    TextLine line = withoutPrefixes(paragraph, !(format_ & DT_NOPREFIX));
    if ((format_ & DT_WORDBREAK) && !(format_ & DT_SINGLELINE))
        wrap(std::move(line));
    else
        addLine(std::move(line));
}

void TextLayout::wrap(TextLine line)
{
    const std::u16string& text = line.text;
    size_t lineStart = 0;
    while (true) {
        // Take words while they fit; a word wider than the line goes on a line of its own.
        size_t end = lineStart, lastFit = std::u16string::npos;
        while (end < text.size()) {
            size_t wordEnd = end;
            while (wordEnd < text.size() && text[wordEnd] == u' ')
                ++wordEnd;
            while (wordEnd < text.size() && text[wordEnd] != u' ')
                ++wordEnd;
            int width =
                font_.textWidth(std::u16string_view(text).substr(lineStart, wordEnd - lineStart));
            if (width > width_ && lastFit != std::u16string::npos)
                break;
            lastFit = wordEnd;
            end = wordEnd;
        }
        addLine(slice(line, lineStart, end));
        size_t next = end;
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
    line.width = font_.textWidth(line.text);
    if ((format_ & DT_END_ELLIPSIS) && line.width > width_) {
        const std::u16string ellipsis = u"...";
        while (!line.text.empty() && font_.textWidth(line.text + ellipsis) > width_)
            line.text.pop_back();
        line.underlined.erase(std::remove_if(line.underlined.begin(), line.underlined.end(),
                                             [&](size_t i) { return i >= line.text.size(); }),
                              line.underlined.end());
        line.text += ellipsis;
        line.width = font_.textWidth(line.text);
    }
    lines_.push_back(std::move(line));
}

} // namespace ce
