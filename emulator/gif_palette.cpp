/*
 * Turns a frame's colours into indices of one byte each. Up to 256 distinct colours become a
 * sorted table as they are; with more, the counted colours are cut into boxes over index ranges of
 * one shared array, which each cut re-sorts within its own box, and a box gives one table entry.
 * Both tables end up sorted, since indices are found by binary search. indexInto also serves on
 * its own to test whether a frame fits an existing table.
 */
#include "gif_palette.h"

#include <algorithm>
#include <utility>

namespace ce::emu {

namespace {

struct ColourCount {
    COLORREF colour = 0;
    size_t count = 0;
};

// `which` is 0 for red, 1 for green and 2 for blue, the byte order of COLORREF.
int channel(COLORREF colour, int which)
{
    return static_cast<int>((colour >> (8 * which)) & 0xFF);
}

// The distinct colours of `pixels`, sorted, each with how often it occurs.
std::vector<ColourCount> countColours(const std::vector<COLORREF>& pixels)
{
    std::vector<COLORREF> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    std::vector<ColourCount> counts;
    for (COLORREF colour : sorted) {
        if (counts.empty() || counts.back().colour != colour)
            counts.push_back({colour, 0});
        ++counts.back().count;
    }
    return counts;
}

// A part of the colour space: entries [begin, end) of the colours being cut.
struct Box {
    size_t begin = 0;
    size_t end = 0;
    int widestChannel = 0;
    int width = 0; // the range of that channel
};

Box makeBox(const std::vector<ColourCount>& entries, size_t begin, size_t end)
{
    Box box{begin, end};
    for (int which = 0; which < 3; ++which) {
        auto [low, high] =
            std::minmax_element(entries.begin() + static_cast<std::ptrdiff_t>(begin),
                                entries.begin() + static_cast<std::ptrdiff_t>(end),
                                [which](const ColourCount& a, const ColourCount& b) {
                                    return channel(a.colour, which) < channel(b.colour, which);
                                });
        int width = channel(high->colour, which) - channel(low->colour, which);
        if (width > box.width) {
            box.width = width;
            box.widestChannel = which;
        }
    }
    return box;
}

// Cuts `box` in two along its widest channel where half of its pixels lie on either side.
std::pair<Box, Box> cut(std::vector<ColourCount>& entries, const Box& box)
{
    auto first = entries.begin() + static_cast<std::ptrdiff_t>(box.begin);
    auto last = entries.begin() + static_cast<std::ptrdiff_t>(box.end);
    int which = box.widestChannel;
    std::sort(first, last, [which](const ColourCount& a, const ColourCount& b) {
        return channel(a.colour, which) < channel(b.colour, which);
    });
    size_t total = 0;
    for (auto entry = first; entry != last; ++entry)
        total += entry->count;
    size_t middle = box.begin + 1;
    // Stops once half the pixels are seen or one entry is left for the upper box, so neither is
    // empty: counts 1, 1, 1, 5 split after the third, 5, 1, 1, 1 after the first. This needs two
    // entries or more, which a width above 0 ensures.
    for (size_t seen = entries[box.begin].count; middle + 1 < box.end && seen * 2 < total; ++middle)
        seen += entries[middle].count;
    return {makeBox(entries, box.begin, middle), makeBox(entries, middle, box.end)};
}

// Median cut of `entries` into at most kMaxGifColours boxes.
std::vector<Box> cutIntoBoxes(std::vector<ColourCount>& entries)
{
    std::vector<Box> boxes{makeBox(entries, 0, entries.size())};
    while (boxes.size() < kMaxGifColours) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.width < b.width;
        });
        // No box has a channel left to divide, so fewer than 256 boxes may result.
        if (widest->width == 0)
            break;
        auto [low, high] = cut(entries, *widest);
        *widest = low;
        // Comes after the write through `widest`, as growing the vector may invalidate that
        // iterator.
        boxes.push_back(high);
    }
    return boxes;
}

// For a colour not in the table this is the place it would go, possibly one past the end, so the
// result must be checked unless the colour is known to be there.
size_t indexOf(const std::vector<COLORREF>& sorted, COLORREF colour)
{
    return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), colour) -
                               sorted.begin());
}

} // namespace

IndexedPixels indexPixels(const std::vector<COLORREF>& pixels)
{
    IndexedPixels indexed;
    std::vector<ColourCount> entries = countColours(pixels);
    if (entries.size() <= kMaxGifColours) {
        for (const ColourCount& entry : entries)
            indexed.colours.push_back(entry.colour);
        indexInto(indexed.colours, pixels, indexed.indices);
        return indexed;
    }
    indexed.exact = false;
    std::vector<Box> boxes = cutIntoBoxes(entries);
    // Each box stands for its most frequent colour; every colour of the box maps to it.
    std::vector<std::pair<COLORREF, COLORREF>> chosen; // colour, its stand-in
    for (const Box& box : boxes) {
        auto first = entries.begin() + static_cast<std::ptrdiff_t>(box.begin);
        auto last = entries.begin() + static_cast<std::ptrdiff_t>(box.end);
        // At equal counts the lower colour value wins, so the result does not depend on the order
        // within the box.
        COLORREF standIn =
            std::max_element(first, last, [](const ColourCount& a, const ColourCount& b) {
                return a.count < b.count || (a.count == b.count && a.colour > b.colour);
            })->colour;
        indexed.colours.push_back(standIn);
        for (auto entry = first; entry != last; ++entry)
            chosen.emplace_back(entry->colour, standIn);
    }
    std::sort(indexed.colours.begin(), indexed.colours.end());
    std::sort(chosen.begin(), chosen.end());
    indexed.indices.reserve(pixels.size());
    for (COLORREF colour : pixels) {
        // With 0 as its second half, the searched pair sorts no later than the real one, so the
        // search lands on that colour's entry.
        auto found =
            std::lower_bound(chosen.begin(), chosen.end(), std::make_pair(colour, COLORREF{0}));
        indexed.indices.push_back(static_cast<uint8_t>(indexOf(indexed.colours, found->second)));
    }
    return indexed;
}

bool indexInto(const std::vector<COLORREF>& palette, const std::vector<COLORREF>& pixels,
               std::vector<uint8_t>& indices)
{
    indices.clear();
    indices.reserve(pixels.size());
    // Screens are runs of one colour: a pixel like the one before needs no search.
    size_t index = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i == 0 || pixels[i] != pixels[i - 1]) {
            index = indexOf(palette, pixels[i]);
            // The index may be past the end, so that is tested before reading; the limit of 256
            // keeps it within a byte. On false `indices` holds just the pixels before the miss.
            if (index >= palette.size() || palette[index] != pixels[i] || index >= kMaxGifColours)
                return false;
        }
        indices.push_back(static_cast<uint8_t>(index));
    }
    return true;
}

} // namespace ce::emu
