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

int roundDiv(long long value, long long divisor)
{
    return static_cast<int>((value + divisor / 2) / divisor);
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
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        throw std::runtime_error("the font file " + file + " is not an outline font");
    }
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    long long unitsPerEm = std::max<long long>(face_->units_per_EM, 1);
    long long winAscent = os2 ? os2->usWinAscent : face_->ascender;
    long long winDescent = os2 ? os2->usWinDescent : -face_->descender;
    if (winAscent + winDescent <= 0) {
        winAscent = unitsPerEm;
        winDescent = 0;
    }

    long long requested = logicalHeight == 0 ? -static_cast<long long>(defaultEm) : logicalHeight;
    long long em =
        requested < 0 ? -requested : roundDiv(requested * unitsPerEm, winAscent + winDescent);
    pixelSize_ = static_cast<int>(std::clamp<long long>(em, 1, maxPixelSize));
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_)) != 0) {
        FT_Done_Face(face_);
        throw std::runtime_error("cannot size the font " + file);
    }

    metrics_.ascent = roundDiv(winAscent * pixelSize_, unitsPerEm);
    metrics_.descent = roundDiv(winDescent * pixelSize_, unitsPerEm);
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize_);
    if (const TT_HoriHeader* hhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA))) {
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
    underlineOffset_ = std::max(
        1, roundDiv(-static_cast<long long>(face_->underline_position) * pixelSize_, unitsPerEm));
    underlineOffset_ = std::min(underlineOffset_, std::max(1, metrics_.descent - 1));
    // A slanted font cannot use the face's upright bitmaps.
    if (italic_)
        useStrikes_ = false;
    if (weight_ >= FW_SEMIBOLD)
        checkBoldStems();
    if (italic_) {
        // A slant of about 12 degrees.
        FT_Matrix slant{0x10000, 0x3800, 0, 0x10000};
        FT_Set_Transform(face_, &slant, nullptr);
    }
}

void Font::checkBoldStems()
{
    // Stems of a bold face are about 0.17 em wide, of a regular one about 0.09 em. The
    // stem of "l" tells them apart.
    constexpr double boldStem = 0.17, thinStem = 0.13;
    FT_UInt index = FT_Get_Char_Index(face_, U'l');
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    double stem = (box.xMax - box.xMin) / 64.0 / pixelSize_;
    if (stem >= thinStem)
        return;
    // The face's own bitmaps at this size may be bold all the same: keep them if so.
    if (FT_Load_Glyph(face_, index, loadFlags()) == 0 &&
        face_->glyph->format == FT_GLYPH_FORMAT_BITMAP &&
        face_->glyph->bitmap.width >= static_cast<unsigned>(std::max(2.0, boldStem * pixelSize_)))
        return;
    useStrikes_ = false;
    emboldenStrength_ = std::lround((boldStem - stem) * pixelSize_ * 64);
}

int Font::loadFlags() const
{
    return FT_LOAD_DEFAULT | (antialiased_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO) |
           (useStrikes_ ? 0 : FT_LOAD_NO_BITMAP);
}

Font::~Font()
{
    if (face_)
        FT_Done_Face(face_);
}

const Font::Glyph& Font::glyph(char32_t c) const
{
    auto found = glyphs_.find(c);
    if (found != glyphs_.end())
        return found->second;
    Glyph result;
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
        result.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        result.coverage.resize(static_cast<size_t>(result.width) * result.rows);
        for (int y = 0; y < result.rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < result.width; ++x) {
                uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                    : row[x];
                result.coverage[static_cast<size_t>(y) * result.width + x] = value;
            }
        }
    }
    return glyphs_.emplace(c, std::move(result)).first->second;
}

std::vector<std::pair<char32_t, size_t>> Font::codePoints(std::u16string_view text)
{
    std::vector<std::pair<char32_t, size_t>> result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            result.emplace_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00), i);
            ++i;
        } else {
            result.emplace_back(c, i);
        }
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
    for (auto [c, index] : codePoints(text))
        width += advance(c);
    return width;
}

void Font::draw(const Canvas& canvas, int x, int y, std::u16string_view text, COLORREF color,
                const int* advances) const
{
    RECT clip = canvas.logicalClip();
    long penX = x;
    long baseline = static_cast<long>(y) + metrics_.ascent;
    for (auto [c, index] : codePoints(text)) {
        const Glyph& g = glyph(c);
        long left = penX + g.left, top = baseline - g.top;
        if (left + g.width > clip.left && left < clip.right && top + g.rows > clip.top &&
            top < clip.bottom) {
            for (int gy = 0; gy < g.rows; ++gy) {
                for (int gx = 0; gx < g.width; ++gx) {
                    unsigned alpha = g.coverage[static_cast<size_t>(gy) * g.width + gx];
                    if (alpha == 0)
                        continue;
                    int px = static_cast<int>(left + gx), py = static_cast<int>(top + gy);
                    if (alpha == 255) {
                        canvas.plot(px, py, color);
                        continue;
                    }
                    COLORREF under = canvas.read(px, py);
                    if (under == CLR_INVALID)
                        continue;
                    auto mix = [alpha](unsigned fore, unsigned back) {
                        return (fore * alpha + back * (255 - alpha) + 127) / 255;
                    };
                    canvas.plot(px, py,
                                RGB(mix(GetRValue(color), GetRValue(under)),
                                    mix(GetGValue(color), GetGValue(under)),
                                    mix(GetBValue(color), GetBValue(under))));
                }
            }
        }
        penX += advances ? advances[index] : g.advance;
    }
}

} // namespace ce
