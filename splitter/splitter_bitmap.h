// The images of the splitter bar and of the float button, rendered in advance into memory
// device contexts so that painting is a single bit-block copy.
#pragma once

#include <windows.h>

enum ColorMode {
    COLOR_GRADIENT = 0,
    COLOR_PICTURE = 1,
};

enum ColorAxis {
    AXIS_HORIZONTAL = 0,
    AXIS_VERTICAL = 1,
};

// Indexes of imageDCs and imageBitmaps.
enum SplitterImage {
    IMAGE_EYE_OPEN = 0,
    IMAGE_EYE_CLOSED = 1,
    IMAGE_GLYPH_TOP = 2,
    IMAGE_GLYPH_BOTTOM = 3,
    IMAGE_GLYPH_RESTORE = 4,
    IMAGE_GLYPH_MIDDLE = 5,
    IMAGE_GLYPH_SWAP = 6,
    IMAGE_COUNT = 7,
};

// The glyph pixels TransparentImage leaves out, and the ones RecolourGlyph shades.
constexpr COLORREF GLYPH_KEY_COLOR = RGB(255, 251, 240);
constexpr COLORREF GLYPH_BODY_COLOR = RGB(192, 192, 192);

constexpr int GLYPH_WIDTH = 13;
constexpr int GLYPH_HEIGHT = 12;

// The images painted by the bar and the eye, each selected into a memory device context.
struct RenderedImages {
    // The bar image.
    HDC barDC = NULL;
    HBITMAP barBitmap = NULL;
    // Scratch space in which one glyph at a time is recoloured.
    HDC glyphDC = NULL;
    HBITMAP glyphBitmap = NULL;
    // The eye images and the five glyphs from the resources, each in its own device context.
    HDC imageDCs[IMAGE_COUNT] = {};
    HBITMAP imageBitmaps[IMAGE_COUNT] = {};
    // Used only by PictureLoader; made on first use and kept for the life of the process.
    HDC decoderDC = NULL;
};

extern RenderedImages renderedImages;

// Builds every image from the settings; false when the bar image could not be made.
bool RenderSplitterBitmap();
// Deletes everything RenderSplitterBitmap made.
void FreeSplitterBitmaps();
// Copies a glyph into glyphDC and shades its body in the given colour; returns glyphDC.
HDC RecolourGlyph(HDC sourceDC, COLORREF colour);
