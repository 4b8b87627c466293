/*
 * Fills a TEXTMETRICW from the font that a context of the given scale measures with, plus fixed
 * values that are the same for every font.
 */
#include "logical_font.h"

namespace ce {

TEXTMETRICW LogicalFont::textMetrics(int dpi, int scale) const
{
    // The measuring font may differ from the drawn one, so a legacy program gets sizes in its own
    // units.
    const Font& font = measuredAt(scale);
    const FontMetrics& metrics = font.metrics();
    TEXTMETRICW tm{};
    tm.tmHeight = metrics.height;
    tm.tmAscent = metrics.ascent;
    tm.tmDescent = metrics.descent;
    tm.tmInternalLeading = metrics.internalLeading;
    tm.tmExternalLeading = metrics.externalLeading;
    tm.tmAveCharWidth = metrics.aveCharWidth;
    tm.tmMaxCharWidth = metrics.maxCharWidth;
    tm.tmWeight = font.weight();
    tm.tmDigitizedAspectX = dpi;
    tm.tmDigitizedAspectY = dpi;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    // These three flags repeat the request, while the weight above is the mapped font's.
    tm.tmItalic = logFont_.lfItalic;
    tm.tmUnderlined = logFont_.lfUnderline;
    tm.tmStruckOut = logFont_.lfStrikeOut;
    // Variable pitch (the bit named "fixed pitch" means the opposite), outline, TrueType.
    tm.tmPitchAndFamily = 0x01 | 0x02 | 0x04 | FF_SWISS;
    tm.tmCharSet = ANSI_CHARSET;
    return tm;
}

} // namespace ce
