// A font: one FreeType face at one pixel size, with its Win32 metrics and rendered glyphs.
#pragma once

#include "canvas.h"
#include "wingdi.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ce {

struct FontMetrics {
    int height = 0; // ascent + descent: the cell height
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// Which face file at which size and style.
struct FontRequest {
    std::string file;
    int faceIndex = 0; // the face within the file (a collection holds several)
    // Win32 sizing: negative is the character (em) height in pixels, positive the cell
    // height, 0 takes `defaultEm`.
    int logicalHeight = 0;
    int defaultEm = 12;
    bool antialiased = false;
    int weight = FW_NORMAL;
    bool italic = false; // slanted here: the families have no italic files

    auto key() const
    {
        return std::tie(file, faceIndex, logicalHeight, antialiased, weight, italic);
    }
    bool operator<(const FontRequest& other) const { return key() < other.key(); }
};

class Font {
  public:
    // Throws std::runtime_error when the file cannot be used.
    Font(std::shared_ptr<FT_LibraryRec_> library, const FontRequest& request);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    int pixelSize() const { return pixelSize_; }
    int weight() const { return weight_; }
    bool antialiased() const { return antialiased_; }
    bool italic() const { return italic_; }
    // Offset of the underline below the baseline and its thickness, in pixels.
    int underlineOffset() const { return underlineOffset_; }
    int underlineThickness() const { return underlineThickness_; }

    int advance(char32_t c) const;
    int textWidth(std::u16string_view text) const;
    // Draws the glyphs of `text` with the top of the cell at y and the pen starting at x;
    // `advances`, when given, replaces the glyphs' own advances (one per UTF-16 unit).
    void draw(const Canvas& canvas, int x, int y, std::u16string_view text, COLORREF color,
              const int* advances = nullptr) const;

    // Splits UTF-16 text into code points (surrogate pairs joined), with the index of the
    // first unit of each.
    static std::vector<std::pair<char32_t, size_t>> codePoints(std::u16string_view text);
    // The code point that starts at unit `index` (index < text.size()); moves `index` past it.
    static char32_t nextCodePoint(std::u16string_view text, size_t& index)
    {
        char32_t c = text[index++];
        if (c >= 0xD800 && c < 0xDC00 && index < text.size() && text[index] >= 0xDC00 &&
            text[index] < 0xE000)
            return 0x10000 + ((c - 0xD800) << 10) + (text[index++] - 0xDC00);
        return c;
    }

  private:
    struct Glyph {
        int left = 0; // from the pen position to the first column
        int top = 0;  // from the baseline up to the first row
        int width = 0;
        int rows = 0;
        int advance = 0;
        std::vector<uint8_t> coverage; // 0..255 per pixel
        // For a glyph with no partial coverage, its fully covered pixels as runs of a row.
        struct Run {
            int row, from, to;
        };
        bool crisp = true;
        std::vector<Run> runs;
    };
    // Fills in the runs of a glyph whose pixels are all either covered or not.
    static void findRuns(Glyph& glyph);
    // Writes the `visible` part (glyph coordinates) of `g` with its top left at (left, top)
    // on the bitmap.
    static void drawGlyph(Bitmap& bitmap, const Glyph& g, long left, long top, const RECT& visible,
                          COLORREF color);
    const Glyph& glyph(char32_t c) const;
    // A bold face whose outlines are drawn light (as some bold files are) is made bold here.
    void checkBoldStems();
    int loadFlags() const;

    std::shared_ptr<FT_LibraryRec_> library_;
    FT_FaceRec_* face_ = nullptr;
    FontMetrics metrics_;
    int pixelSize_ = 0;
    int weight_ = 0;
    bool antialiased_ = true;
    bool italic_ = false;
    int underlineOffset_ = 1;
    int underlineThickness_ = 1;
    bool useStrikes_ = true;    // the face's own bitmaps at this size, when it has some
    long emboldenStrength_ = 0; // 26.6 pixels added to every outline's stems
    mutable std::map<char32_t, Glyph> glyphs_;
    // The ASCII glyphs already rendered, found without a search (map nodes never move).
    static constexpr char32_t kAsciiEnd = 128;
    mutable std::array<const Glyph*, kAsciiEnd> asciiGlyphs_{};
};

} // namespace ce
