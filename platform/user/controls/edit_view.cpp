/*
 * Positions in the text and pixels on the screen are turned into each other by measuring runs of
 * text, a line being walked in steps only as far as needed. One walk follows DrawTextW and bounds
 * what is painted or repainted; plain extents place the caret, the selection and stylus hits. Text
 * is read through one accessor, so a password is measured and drawn as its stars. The font must be
 * in the context before a view is built, and the text and lines must outlive the view.
 */
#include "edit_view.h"

#include "control_painting.h"

#include <algorithm>

namespace ce {

namespace {

constexpr UINT lineFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
// Units measured at a time while walking along a line.
constexpr int walkStep = 64;

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

// The height is positive even when the metrics fail, since rows are found by dividing by it.
int lineHeightOf(HDC dc)
{
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

int extent(HDC dc, std::u16string_view text)
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()),
                          &size);
    return size.cx;
}

} // namespace

// overhang_ is set from lineHeight_ and must stay declared after it: members are initialised in
// the order of their declaration.
EditView::EditView(HDC dc, std::u16string_view text, bool password, const EditLines& lines,
                   const RECT& client)
    : dc_(dc), text_(text), password_(password), lines_(lines), client_(client),
      lineHeight_(lineHeightOf(dc)), margin_(controlScale(dc)), overhang_(lineHeight_)
{
}

// The stars live in one buffer that grows to the longest run asked for, so a password's view has
// to be used before a later call asks for a longer one. A `to` before `from` gives an empty run.
std::u16string_view EditView::shown(int from, int to) const
{
    size_t length = static_cast<size_t>(std::max(0, to - from));
    if (!password_)
        return text_.substr(static_cast<size_t>(from), length);
    if (stars_.size() < length)
        stars_.resize(length, u'*');
    return std::u16string_view(stars_).substr(0, length);
}

int EditView::width(int from, int to) const
{
    return extent(dc_, shown(from, to));
}

// Each step measures all the text kept so far from the line's start, rather than adding up step
// widths. For 200 plain units the walk stops at 64, 128, 192 and 200; if x first passes the limit
// at 128, it returns there, a little too far rather than too short.
EditView::Pen EditView::penTo(const EditLine& line, int position, int limit) const
{
    // DrawTextW leaves the line breaks out and measures a surrogate pair whole, so the walk
    // keeps what it keeps and ends a step after a pair rather than inside one.
    std::u16string kept;
    int at = line.start;
    int x = 0;
    auto keep = [&](char16_t c) {
        if (c != u'\r' && c != u'\n')
            kept.push_back(c);
    };
    while (at < position && x <= limit) {
        std::u16string_view step = shown(at, std::min(position, at + walkStep));
        for (char16_t c : step)
            keep(c);
        at += static_cast<int>(step.size());
        while (at < position && !kept.empty() && isHighSurrogate(kept.back())) {
            keep(shown(at, at + 1)[0]);
            ++at;
        }
        x = extent(dc_, kept);
    }
    return Pen{at, x};
}

RECT EditView::changedFrom(int from, int to, bool toBottom) const
{
    int first = lines_.lineOf(from);
    int last = toBottom ? lines_.count() - 1 : std::max(first, lines_.lineOf(to));
    const EditLine& line = lines_[first];
    int at = std::clamp(from, line.start, line.end);
    // A position inside a surrogate pair repaints from the pair.
    if (at > line.start && isHighSurrogate(shown(at - 1, at)[0]))
        --at;
    int x = client_.left + margin_;
    // With x at 1, a change 50 pixels along and an overhang of 13, repainting starts at 38. A walk
    // cut off by the limit puts `left` past the client's right edge, and a one-row area then comes
    // out empty.
    int left = x + penTo(line, at, client_.right - x + overhang_).x - overhang_;
    RECT area{toBottom || last > first ? client_.left
                                       : std::clamp(left, client_.left, client_.right),
              rowTop(first), client_.right, toBottom ? client_.bottom : rowTop(last) + lineHeight_};
    RECT visible{};
    IntersectRect(&visible, &area, &client_);
    return visible;
}

int EditView::positionAt(POINT point) const
{
    int row =
        std::clamp((static_cast<int>(point.y) - margin_) / lineHeight_, 0, lines_.count() - 1);
    const EditLine& line = lines_[row];
    // Whole steps left of the point are passed over; within the step that reaches it, each
    // position is measured from the step's start (a code point boundary), which is what
    // measuring from the line's start gives.
    int stepStart = line.start;
    int stepX = margin_;
    while (stepStart < line.end) {
        int stepEnd = std::min(line.end, stepStart + walkStep);
        if (stepEnd < line.end && isHighSurrogate(shown(stepEnd - 1, stepEnd)[0]))
            ++stepEnd;
        int endX = stepX + width(stepStart, stepEnd);
        if (endX > point.x || stepEnd == line.end)
            break;
        stepStart = stepEnd;
        stepX = endX;
    }
    int best = stepStart;
    int bestX = stepX;
    // The first position right of the point wins only when strictly nearer: between 10 and 18, a
    // point at 15 takes the right one, while 14 is a tie and takes the left. A point before the
    // text gives the line's start, one past it the line's end.
    for (int i = stepStart; i <= line.end; ++i) {
        int x = stepX + width(stepStart, i);
        if (x <= point.x) {
            best = i;
            bestX = x;
        }
        if (x - point.x > 0) {
            if (x - point.x < point.x - bestX)
                best = i;
            break;
        }
    }
    return best;
}

void EditView::paint(const RECT& area, const EditSelection& selection, bool focused) const
{
    int top = client_.top + margin_;
    int first = std::max(0, (static_cast<int>(area.top) - top) / lineHeight_);
    // The area's bottom is exclusive, hence the 1 taken off: with rows of 13 starting at 1, an
    // area from 14 to 27 crosses row 1 alone.
    int last =
        std::min(lines_.count() - 1, (static_cast<int>(area.bottom) - 1 - top) / lineHeight_);
    for (int index = first; index <= last; ++index)
        paintLine(index, area, selection, focused);
}

void EditView::paintLine(int index, const RECT& area, const EditSelection& selection,
                         bool focused) const
{
    const EditLine& line = lines_[index];
    int x = client_.left + margin_;
    int y = rowTop(index);
    // What lies past the area's right (and past what a glyph there could reach back) is
    // neither drawn nor measured.
    int end = penTo(line, line.end, static_cast<int>(area.right) + overhang_ - x).position;
    RECT row{x, y, client_.right, y + lineHeight_};
    drawText(dc_, shown(line.start, end), row, lineFormat);
    int from = std::max(selection.start, line.start);
    int to = std::min({selection.end, line.end, end});
    // The selected part is drawn a second time over its highlight, so this has to follow the plain
    // text. The colour is put back for the rows still to come.
    if (focused && from < to) {
        RECT selected{x + width(line.start, from), y, x + width(line.start, to), y + lineHeight_};
        FillRect(dc_, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        COLORREF previous = SetTextColor(dc_, GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawText(dc_, shown(from, to), selected, lineFormat);
        SetTextColor(dc_, previous);
    }
    int caret = selection.caret;
    if (focused && caret >= line.start && caret <= line.end && caret <= end) {
        int caretX = x + width(line.start, caret);
        RECT bar{caretX, y, caretX + margin_, y + lineHeight_};
        FillRect(dc_, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

} // namespace ce
