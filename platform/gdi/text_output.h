// Text drawing of a device context: runs of glyphs (ExtTextOutW) and formatted text in a
// rectangle (DrawTextW).
#pragma once

#include "device_context.h"

#include <string_view>
#include <vector>

namespace ce {

struct TextRun {
    int x = 0, y = 0; // top left of the text cell
    std::u16string_view text;
    const int* advances = nullptr;  // one per UTF-16 unit, or null
    std::vector<size_t> underlined; // characters a prefix marks
};

// Draws a run in the context's font and text colour; the cell background is filled with
// the background colour in OPAQUE mode.
void drawTextRun(const DeviceContext& context, const Canvas& canvas, const TextRun& run);

// DrawTextW with its DT_ flags: the height of the text, and with DT_CALCRECT the rectangle
// the text needs (nothing is drawn then).
int drawFormattedText(const DeviceContext& context, std::u16string_view text, RECT& rect,
                      UINT format);

} // namespace ce
