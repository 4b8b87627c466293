/*
 * Opens an outline font through FreeType at one pixel size and draws UTF-16 text with it. The
 * constructor derives the size and the metrics, then sets up an artificial bold or slant where
 * asked for. glyph renders a character on first use and keeps it, so measuring and drawing share
 * the same advances and pixels. draw walks the text, clips each glyph's box and hands the visible
 * part to drawGlyph, which writes straight into the bitmap's rows.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace ce {

namespace {

// Sizes beyond this are refused as nonsense (and would make huge glyph bitmaps).
constexpr int maxPixelSize = 1024;

// Adding half the divisor rounds to nearest for values of zero or more: 7 by 2 gives (7 + 1) / 2 =
// 4.
int roundDiv(long long value, long long divisor)
{
    return static_cast<int>((value + divisor / 2) / divisor);
}

// `fore` over `back` at alpha/255, each channel rounded.
COLORREF blend(COLORREF fore, COLORREF back, unsigned alpha)
{
    auto mix = [alpha](unsigned f, unsigned b) {
        // The 127 rounds the division by 255: 255 over 0 at alpha 128 gives (32640 + 127) / 255 =
        // 128. Alpha 0 returns the back channel and 255 the fore channel exactly.
        return (f * alpha + b * (255 - alpha) + 127) / 255;
    };
    return RGB(mix(GetRValue(fore), GetRValue(back)), mix(GetGValue(fore), GetGValue(back)),
               mix(GetBValue(fore), GetBValue(back)));
}

} // namespace

Font::Font(std::shared_ptr<FT_LibraryRec_> library, const FontRequest& request)
    : library_(std::move(library)), weight_(request.weight), antialiased_(request.antialiased),
      italic_(request.italic)
{
    const std::string& file = request.file;
    const int logicalHeight = request.logicalHeight, defaultEm = request.defaultEm;
    if (FT_New_Face(library_.get(), file.c_str(), request.faceIndex, &face_) != 0 || !face_)
        throw std::runtime_error("cannot open the font file " + file);
    // The destructor does not run when a constructor throws, so from here on each failure must
    // free the face itself.
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        throw std::runtime_error("the font file " + file + " is not an outline font");
    }
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    long long unitsPerEm = std::max<long long>(face_->units_per_EM, 1);
    // FreeType's descender is negative below the baseline, hence the sign change; the OS/2 value
    // is already a positive distance.
    long long winAscent = os2 ? os2->usWinAscent : face_->ascender;
    long long winDescent = os2 ? os2->usWinDescent : -face_->descender;
    // Keeps the division by their sum below from dividing by zero.
    if (winAscent + winDescent <= 0) {
        winAscent = unitsPerEm;
        winDescent = 0;
    }

    // A negative height is the em size, a positive one the height of the whole cell, and zero
    // takes the default em. With 2048 units per em and ascent plus descent of 2400, a cell height
    // of 20 gives an em of 20 * 2048 / 2400, rounded to 17.
    long long requested = logicalHeight == 0 ? -static_cast<long long>(defaultEm) : logicalHeight;
    long long em =
        requested < 0 ? -requested : roundDiv(requested * unitsPerEm, winAscent + winDescent);
    // Out-of-range sizes are pulled in, not rejected: an em of 5000 becomes 1024.
    pixelSize_ = static_cast<int>(std::clamp<long long>(em, 1, maxPixelSize));
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_)) != 0) {
        FT_Done_Face(face_);
        throw std::runtime_error("cannot size the font " + file);
    }

    metrics_.ascent = roundDiv(winAscent * pixelSize_, unitsPerEm);
    metrics_.descent = roundDiv(winDescent * pixelSize_, unitsPerEm);
    // Summed from the rounded parts, so ascent and descent fill the height exactly; rounding the
    // sum by itself could differ by a pixel.
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize_);
    if (const TT_HoriHeader* hhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA))) {
        // The line gap the face asks for beyond its ascent and descent, less what the Windows cell
        // already covers. A negative rest counts as none.
        long long gap =
            hhea->Ascender - hhea->Descender + hhea->Line_Gap - (winAscent + winDescent);
        metrics_.externalLeading =
            std::max(0, roundDiv(std::max(0LL, gap) * pixelSize_, unitsPerEm));
    }
    if (os2 && os2->xAvgCharWidth > 0)
        metrics_.aveCharWidth = roundDiv(os2->xAvgCharWidth * pixelSize_, unitsPerEm);
    else
        metrics_.aveCharWidth = advance(U'x');
    metrics_.maxCharWidth =
        roundDiv(static_cast<long long>(face_->max_advance_width) * pixelSize_, unitsPerEm);
    if (face_->underline_thickness > 0)
        underlineThickness_ =
            std::max(1, roundDiv(face_->underline_thickness * pixelSize_, unitsPerEm));
    // The face gives the position as negative below the baseline; here it becomes a distance
    // downwards of at least 1. The next line limits it to one less than the descent, so a descent
    // of 4 allows at most 3.
    underlineOffset_ = std::max(
        1, roundDiv(-static_cast<long long>(face_->underline_position) * pixelSize_, unitsPerEm));
    underlineOffset_ = std::min(underlineOffset_, std::max(1, metrics_.descent - 1));
    // A slanted font cannot use the face's upright bitmaps.
    if (italic_)
        useStrikes_ = false;
    // Must run before the slant is set: a slanted "l" has a wider box and would pass for a bold
    // stem.
    if (weight_ >= FW_SEMIBOLD)
        checkBoldStems();
    if (italic_) {
        // A slant of about 12 degrees.
        FT_Matrix slant{0x10000, 0x3800, 0, 0x10000};
        // The transform stays with the face and applies to outlines loaded later. The factor
        // 0x3800 / 0x10000 is 0.21875, so a point 16 pixels above the baseline moves 3.5 pixels to
        // the right.
        FT_Set_Transform(face_, &slant, nullptr);
    }
}

void Font::checkBoldStems()
{
    // Stems of a bold face are about 0.17 em wide, of a regular one about 0.09 em. The
    // stem of "l" tells them apart.
    constexpr double boldStem = 0.17, thinStem = 0.13;
    FT_UInt index = FT_Get_Char_Index(face_, U'l');
    // Without a usable "l" nothing can be measured, and the face is drawn as it is.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    // Outline units are 1/64 pixel, turned here into a share of the em. At size 20 a box 128 units
    // wide is 2 pixels or 0.1 em, which counts as thin.
    double stem = (box.xMax - box.xMin) / 64.0 / pixelSize_;
    if (stem >= thinStem)
        return;
    // The face's own bitmaps at this size may be bold all the same: keep them if so.
    if (FT_Load_Glyph(face_, index, loadFlags()) == 0 &&
        face_->glyph->format == FT_GLYPH_FORMAT_BITMAP &&
        face_->glyph->bitmap.width >= static_cast<unsigned>(std::max(2.0, boldStem * pixelSize_)))
        return;
    // Bitmaps must be off because only outlines are emboldened. The strength is in 1/64 pixel: a
    // stem of 0.1 em at size 20 lacks 0.07 * 20 * 64 = 89.6, rounded to 90.
    useStrikes_ = false;
    emboldenStrength_ = std::lround((boldStem - stem) * pixelSize_ * 64);
}

// Shared by glyph and checkBoldStems, so the bold test sees the same kind of glyph that is drawn
// later. The hinting target must match the render mode in glyph.
int Font::loadFlags() const
{
    return FT_LOAD_DEFAULT | (antialiased_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO) |
           (useStrikes_ ? 0 : FT_LOAD_NO_BITMAP);
}

Font::~Font()
{
    // This body runs before the members are destroyed, so library_ still holds the library the
    // face belongs to.
    if (face_)
        FT_Done_Face(face_);
}

const Font::Glyph& Font::glyph(char32_t c) const
{
    // A shortcut past the map for low code points. The array points at entries of glyphs_, so
    // those must not move or be erased while the font lives.
    if (c < kAsciiEnd && asciiGlyphs_[c])
        return *asciiGlyphs_[c];
    auto found = glyphs_.find(c);
    if (found != glyphs_.end())
        return found->second;
    Glyph result;
    // A character the face lacks has index 0, which loads the face's substitute glyph.
    FT_UInt index = FT_Get_Char_Index(face_, c);
    bool loaded = FT_Load_Glyph(face_, index, loadFlags()) == 0;
    // The advances of such a face are already those of a bold face: only stems grow.
    if (loaded && emboldenStrength_ > 0 && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_EmboldenXY(&face_->glyph->outline, emboldenStrength_, emboldenStrength_ / 2);
    if (loaded && FT_Render_Glyph(face_->glyph, antialiased_ ? FT_RENDER_MODE_NORMAL
                                                             : FT_RENDER_MODE_MONO) == 0) {
        FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        result.left = slot->bitmap_left;
        result.top = slot->bitmap_top;
        result.width = static_cast<int>(bitmap.width);
        result.rows = static_cast<int>(bitmap.rows);
        // The advance is in 1/64 pixel and is rounded to whole pixels: 610 gives 642 >> 6 = 10.
        result.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        result.coverage.resize(static_cast<size_t>(result.width) * result.rows);
        for (int y = 0; y < result.rows; ++y) {
            // Rows are pitch bytes apart, which need not equal the width.
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < result.width; ++x) {
                // One-bit pixels, highest bit first, become 0 or 255, so the drawing code handles
                // a single format.
                uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                    : row[x];
                result.coverage[static_cast<size_t>(y) * result.width + x] = value;
            }
        }
        findRuns(result);
    }
    // A glyph that failed to load or render is kept too, without pixels, and is not tried again.
    const Glyph& kept = glyphs_.emplace(c, std::move(result)).first->second;
    if (c < kAsciiEnd)
        asciiGlyphs_[c] = &kept;
    return kept;
}

// Lists the solid stretches of a glyph without grey pixels, with the end exclusive: a row 0, 255,
// 255, 0, 255 gives 1 to 3 and 4 to 5. Runs come out in row order, which drawGlyph relies on. A
// glyph without pixels is crisp with no runs.
void Font::findRuns(Glyph& glyph)
{
    glyph.crisp = std::all_of(glyph.coverage.begin(), glyph.coverage.end(),
                              [](uint8_t alpha) { return alpha == 0 || alpha == 255; });
    if (!glyph.crisp)
        return;
    for (int y = 0; y < glyph.rows; ++y) {
        const uint8_t* row = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int from = x;
            while (x < glyph.width && row[x] != 0)
                ++x;
            glyph.runs.push_back({y, from, x});
        }
    }
}

std::vector<std::pair<char32_t, size_t>> Font::codePoints(std::u16string_view text)
{
    std::vector<std::pair<char32_t, size_t>> result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // nextCodePoint moves i past the character, so its start is saved first. After a surrogate
        // pair at 0 the next entry has index 2.
        size_t first = i;
        result.emplace_back(nextCodePoint(text, i), first);
    }
    return result;
}

int Font::advance(char32_t c) const
{
    return glyph(c).advance;
}

int Font::textWidth(std::u16string_view text) const
{
    int width = 0;
    for (size_t i = 0; i < text.size();)
        width += advance(nextCodePoint(text, i));
    return width;
}

// The point (x, y) is the top left of the text cell, and glyphs hang from the baseline one ascent
// lower. The canvas's scale is not applied: positions are just added to its origin, which fits the
// bitmap at scale 1.
void Font::draw(const Canvas& canvas, int x, int y, std::u16string_view text, COLORREF color,
                const int* advances) const
{
    RECT clip = canvas.logicalClip();
    if (isEmpty(clip))
        return;
    Bitmap& bitmap = canvas.bitmap();
    POINT origin = canvas.origin();
    long penX = x;
    long baseline = static_cast<long>(y) + metrics_.ascent;
    for (size_t i = 0; i < text.size();) {
        size_t index = i;
        const Glyph& g = glyph(nextCodePoint(text, i));
        long left = penX + g.left, top = baseline - g.top;
        // The glyph's columns and rows inside the clip, cut once for the whole glyph.
        auto within = [](long value, int size) {
            return static_cast<LONG>(std::clamp<long>(value, 0, size));
        };
        // In the glyph's own coordinates: a glyph 8 wide at 7 under a clip from 10 to 100 shows
        // columns 3 to 8. A glyph wholly outside gets an empty rectangle.
        RECT visible{within(clip.left - left, g.width), within(clip.top - top, g.rows),
                     within(clip.right - left, g.width), within(clip.bottom - top, g.rows)};
        if (!isEmpty(visible))
            drawGlyph(bitmap, g, left + origin.x, top + origin.y, visible, color);
        // Given advances are indexed by UTF-16 unit, so a surrogate pair uses the entry of its
        // first unit. The pen moves on for hidden glyphs too.
        penX += advances ? advances[index] : g.advance;
    }
}

// Needs a visible part that is not empty and lies inside the bitmap, since it writes without
// further bounds checks. Whole crisp glyphs are filled run by run, cut ones have their runs
// trimmed, and grey ones are blended pixel by pixel.
void Font::drawGlyph(Bitmap& bitmap, const Glyph& g, long left, long top, const RECT& visible,
                     COLORREF color)
{
    COLORREF solid = bitmap.quantise(color);
    // Rows lie one bitmap width apart; asking for the first and the last visible row marks
    // those between as changed too.
    const long stride = bitmap.width();
    bitmap.row(static_cast<int>(top + visible.bottom - 1));
    // The first visible pixel of the glyph's box.
    COLORREF* corner = bitmap.row(static_cast<int>(top + visible.top)) + (left + visible.left);
    bool whole = visible.left == 0 && visible.top == 0 && visible.right == g.width &&
                 visible.bottom == g.rows;
    if (g.crisp && whole) {
        for (const Glyph::Run& run : g.runs)
            std::fill_n(corner + run.row * stride + run.from, run.to - run.from, solid);
        return;
    }
    if (g.crisp) {
        for (const Glyph::Run& run : g.runs) {
            // Runs are in row order, so none after this one can be visible.
            if (run.row >= visible.bottom)
                break;
            int from = std::max<int>(run.from, visible.left);
            int to = std::min<int>(run.to, visible.right);
            if (run.row < visible.top || from >= to)
                continue;
            // The corner is already the first visible pixel, so the cut rows and columns are
            // subtracted again.
            COLORREF* pixel = corner + (run.row - visible.top) * stride + (from - visible.left);
            for (int count = to - from; count > 0; --count)
                *pixel++ = solid;
        }
        return;
    }
    for (long gy = visible.top; gy < visible.bottom; ++gy) {
        const uint8_t* coverage = g.coverage.data() + gy * g.width + visible.left;
        COLORREF* row = corner + (gy - visible.top) * stride;
        for (long i = 0; i < visible.right - visible.left; ++i) {
            // Full coverage needs no blending and zero leaves the pixel alone. In between, the
            // unquantised colour is mixed and the result quantised once, so rounding to the
            // bitmap's depth does not add up.
            unsigned alpha = coverage[i];
            if (alpha == 255)
                row[i] = solid;
            else if (alpha != 0)
                row[i] = bitmap.quantise(blend(color, row[i], alpha));
        }
    }
}

} // namespace ce
