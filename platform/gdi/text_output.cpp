/*
 * Draws text for a device context. drawFormattedText lays the string out with TextLayout, places
 * each line in the rectangle and passes it to drawTextRun. That function picks the font and
 * converts the run to device pixels when the canvas is scaled, and drawRun then paints background,
 * glyphs and underlines in that order. Layout and drawing share the same measured advances, so the
 * text takes up the space that was computed for it.
 */
#include "text_output.h"

#include "text_layout.h"

#include "winuser.h"

namespace ce {

namespace {

void drawRun(const LogicalFont& logical, const Font& font, const DeviceContext& context,
             const Canvas& canvas, const TextRun& run)
{
    const FontMetrics& metrics = font.metrics();
    // Pen position of each UTF-16 unit, and the end; the second unit of a pair lies after
    // the pair, so that underlining its first unit covers the whole character.
    std::vector<int> positions(run.text.size() + 1, 0);
    long pen = run.x;
    for (size_t i = 0; i < run.text.size();) {
        size_t index = i;
        char32_t c = Font::nextCodePoint(run.text, i);
        // With x at 5, a pair advancing 10 and then a letter advancing 8, the positions are 5, 15,
        // 15 and 23; underlining index 0 covers 5 to 15.
        positions[index] = static_cast<int>(pen);
        pen += run.advances ? run.advances[index] : font.advance(c);
        for (size_t unit = index + 1; unit < i; ++unit)
            positions[unit] = static_cast<int>(pen);
    }
    // The extra entry lets the last character find its right edge at index + 1.
    positions.back() = static_cast<int>(pen);
    int end = positions.back();

    // Filled before the glyphs, which it would otherwise cover.
    if (context.bkMode == OPAQUE)
        canvas.fill(RECT{run.x, run.y, end, run.y + metrics.height}, context.bkColor);
    // The glyphs get the same advances as the positions above, so the underlines stay beneath
    // their characters.
    font.draw(canvas, run.x, run.y, run.text, context.textColor, run.advances);

    int underlineTop = run.y + metrics.ascent + font.underlineOffset();
    auto underline = [&](int from, int to, int top, int thickness) {
        canvas.fill(RECT{from, top, to, top + thickness}, context.textColor);
    };
    const LOGFONTW& logFont = logical.logFont();
    if (logFont.lfUnderline)
        underline(run.x, end, underlineTop, font.underlineThickness());
    // The line lies a third of the font's pixel size above the baseline: with an ascent of 16 and
    // a size of 18 it starts 10 pixels below the top.
    if (logFont.lfStrikeOut)
        underline(run.x, end, run.y + metrics.ascent - font.pixelSize() / 3,
                  font.underlineThickness());
    for (size_t index : run.underlined) {
        // An index past the text is skipped, as positions has no right edge for it.
        if (index < run.text.size())
            underline(positions[index], positions[index + 1], underlineTop,
                      font.underlineThickness());
    }
}

} // namespace

void drawTextRun(const DeviceContext& context, const Canvas& canvas, const TextRun& run)
{
    const LogicalFont* logical = context.font();
    if (!logical)
        return;
    int scale = canvas.scale();
    const Font& measured = logical->measuredAt(context.scale());
    if (scale == 1) {
        drawRun(*logical, measured, context, canvas, run);
        return;
    }
    // A scaled context draws its font at `scale` times the height, each character at
    // `scale` times its advance in the program's units, so the text covers exactly the
    // place the program measured for it.
    std::vector<int> advances(run.text.size(), 0);
    for (size_t i = 0; i < run.text.size();) {
        size_t index = i;
        char32_t c = Font::nextCodePoint(run.text, i);
        // Explicit advances are in the program's units as well, so both kinds are multiplied: 7
        // becomes 14 at scale 2, whatever the larger font's own advance is.
        advances[index] = (run.advances ? run.advances[index] : measured.advance(c)) * scale;
    }
    TextRun scaled{run.x * scale, run.y * scale, run.text, advances.data(), run.underlined};
    // The run is already in device pixels, so the unscaled canvas is used; the scaled one would
    // multiply the coordinates again.
    drawRun(*logical, logical->fontAt(scale), context, canvas.unscaled(), scaled);
}

int drawFormattedText(const DeviceContext& context, std::u16string_view text, RECT& rect,
                      UINT format)
{
    const LogicalFont* logical = context.font();
    if (!logical)
        return 0;
    const Font& font = logical->measuredAt(context.scale());
    const FontMetrics& metrics = font.metrics();
    int lineHeight = metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    long rectWidth = static_cast<long>(rect.right) - rect.left;
    // A rectangle with right before left is laid out with width 0, while alignment below still
    // uses its negative width.
    TextLayout layout(font, text, format, static_cast<int>(std::max(0L, rectWidth)));
    const auto& lines = layout.lines();
    int height = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        // The width becomes that of the widest line, wrapped or not.
        rect.right = rect.left + layout.widest();
        rect.bottom = rect.top + height;
        return height;
    }

    // Vertical placement only applies to a single line.
    long top = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect.top + (static_cast<long>(rect.bottom) - rect.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = static_cast<long>(rect.bottom) - lineHeight;
    }
    Canvas canvas = (format & DT_NOCLIP) ? context.canvas() : context.canvas().clippedTo(rect);
    long y = top;
    for (const TextLine& line : lines) {
        long x = rect.left;
        // Each line is placed by its own width, and centring wins over right alignment.
        if (format & DT_CENTER)
            x = rect.left + (rectWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = static_cast<long>(rect.right) - line.width;
        // Passing the layout's advances keeps expanded tabs at the width they were measured with.
        drawTextRun(context, canvas,
                    TextRun{static_cast<int>(x), static_cast<int>(y), line.text,
                            line.advances.data(), line.underlined});
        y += lineHeight;
    }
    // The result runs from the top of the rectangle to the bottom of the text: in the example
    // above, 7 + 16 = 23.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<int>(top - rect.top + height);
    return height;
}

} // namespace ce
