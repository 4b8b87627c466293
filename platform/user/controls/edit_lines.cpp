#include "edit_lines.h"

#include <algorithm>

namespace ce {

namespace {

// Where the line holding the "\n" at `newline` ends: before a "\r" that goes with it.
int endBefore(std::u16string_view text, int lineStart, int newline)
{
    return newline > lineStart && text[static_cast<size_t>(newline - 1)] == u'\r' ? newline - 1
                                                                                  : newline;
}

} // namespace

void EditLines::reset(std::u16string_view text, bool multiLine)
{
    multiLine_ = multiLine;
    lines_.clear();
    int length = static_cast<int>(text.size());
    int start = 0;
    if (multiLine) {
        for (int i = 0; i < length; ++i) {
            if (text[static_cast<size_t>(i)] == u'\n') {
                lines_.push_back(EditLine{start, endBefore(text, start, i)});
                start = i + 1;
            }
        }
    }
    lines_.push_back(EditLine{start, length});
}

int EditLines::lineOf(int position) const
{
    auto after = std::upper_bound(lines_.begin(), lines_.end(), position,
                                  [](int p, const EditLine& line) { return p < line.start; });
    return std::max(0, static_cast<int>(after - lines_.begin()) - 1);
}

void EditLines::apply(std::u16string_view text, const TextChange& change)
{
    int length = static_cast<int>(text.size());
    if (!multiLine_) {
        lines_.front() = EditLine{0, length};
        return;
    }
    // The lines from the one the change starts in to the one its removed part ends in give
    // way to new ones. Their breaks are those of the inserted text and the break that closed
    // the last of them (untouched, since the change ended inside that line), so only the
    // inserted text is scanned, however long the lines; the later lines only move.
    int first = lineOf(change.start);
    int last = lineOf(change.start + change.removed);
    int moved = change.inserted - change.removed;
    bool toTheEnd = last + 1 == count();
    std::vector<EditLine> made;
    int start = lines_[static_cast<size_t>(first)].start;
    auto breakAt = [&](int newline) {
        made.push_back(EditLine{start, endBefore(text, start, newline)});
        start = newline + 1;
    };
    for (int i = change.start; i < change.start + change.inserted; ++i) {
        if (text[static_cast<size_t>(i)] == u'\n')
            breakAt(i);
    }
    if (toTheEnd)
        made.push_back(EditLine{start, length});
    else
        breakAt(lines_[static_cast<size_t>(last) + 1].start + moved - 1);
    auto begin = lines_.begin() + first;
    auto end = lines_.begin() + last + 1;
    for (auto later = end; later != lines_.end(); ++later) {
        later->start += moved;
        later->end += moved;
    }
    // Lines first..last take the new ones, in their places as far as they go.
    size_t kept = std::min(made.size(), static_cast<size_t>(end - begin));
    std::copy_n(made.begin(), kept, begin);
    if (made.size() > kept)
        lines_.insert(begin + static_cast<ptrdiff_t>(kept), made.begin() + kept, made.end());
    else
        lines_.erase(begin + static_cast<ptrdiff_t>(kept), end);
}

std::optional<EditLine> lineAround(std::u16string_view text, int position, bool multiLine)
{
    int length = static_cast<int>(text.size());
    if (!multiLine)
        return EditLine{0, length};
    int start = position;
    while (start > 0 && text[static_cast<size_t>(start - 1)] != u'\n')
        --start;
    int newline = position;
    while (newline < length && text[static_cast<size_t>(newline)] != u'\n')
        ++newline;
    int end = newline < length ? endBefore(text, start, newline) : length;
    if (position > end)
        return std::nullopt;
    return EditLine{start, end};
}

} // namespace ce
