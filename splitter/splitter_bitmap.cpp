// Renders the splitter bar image (gradient or picture, rules, caption, the five recoloured
// button glyphs) and loads the eye images, each into a memory device context.
#include "splitter/splitter_bitmap.h"

#include "app/environment.h"
#include "panes/layout.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/picture_loader.h"
#include "splitter/splitter_window.h"

namespace {

// Resource bitmaps of imageDCs, in index order.
const WORD IMAGE_RESOURCES[IMAGE_COUNT] = {
    IDB_EYE_OPEN,      IDB_EYE_CLOSED,   IDB_GLYPH_TOP,  IDB_GLYPH_BOTTOM,
    IDB_GLYPH_RESTORE, IDB_GLYPH_MIDDLE, IDB_GLYPH_SWAP,
};

// The shadow is drawn from this x and the caption itself one pixel further left, at 3.
constexpr int CAPTION_LEFT = 4;

// Light upper edge and dark lower edge of a recoloured glyph, per row.
const int GLYPH_LIGHT_STEPS[3] = {32, 34, 36};
// Subtracted in the last three rows, so row 9 darkens by 18 and row 11 by 22.
const int GLYPH_DARK_STEPS[3] = {18, 20, 22};

// Clears the handle after deletion, so freeing twice does nothing. A bitmap cannot be deleted
// while a device context holds it, so the context has to go first.
template <typename Handle> void DeleteGdiObject(Handle* handle)
{
    if (*handle != NULL) {
        DeleteObject(*handle);
        *handle = NULL;
    }
}

void DeleteMemoryDC(HDC* dc)
{
    if (*dc != NULL) {
        DeleteDC(*dc);
        *dc = NULL;
    }
}

// Loads the eye and glyph bitmaps; the first one that cannot be had ends the loading.
void LoadImages(HDC screen)
{
    // One index serves the resource table and both arrays. After an early return the later entries
    // are still NULL, and a bitmap left without its context is freed by FreeSplitterBitmaps.
    for (int i = 0; i < IMAGE_COUNT; i++) {
        renderedImages.imageBitmaps[i] =
            LoadBitmapW(environment.appInstance, MAKEINTRESOURCEW(IMAGE_RESOURCES[i]));
        if (renderedImages.imageBitmaps[i] == NULL) {
            return;
        }
        renderedImages.imageDCs[i] = CreateCompatibleDC(screen);
        if (renderedImages.imageDCs[i] == NULL) {
            return;
        }
        SelectObject(renderedImages.imageDCs[i], renderedImages.imageBitmaps[i]);
    }
}

// A COLORREF keeps red in its lowest byte, so channels 0, 1 and 2 are red, green and blue: RGB(10,
// 20, 30) gives 20 for channel 1.
double ChannelOf(COLORREF colour, int channel)
{
    return static_cast<double>((colour >> (8 * channel)) & 0xFF);
}

// Clamps before the cast, which drops the fraction: 127.9 becomes 127 and 300.0 becomes 255.
BYTE GradientChannel(double value)
{
    if (value > 255.0) {
        value = 255.0;
    }
    if (value < 0.0) {
        value = 0.0;
    }
    return static_cast<BYTE>(static_cast<unsigned int>(value) & 0xFF);
}

// Sets the bar pixel by pixel from startColor towards stopColor along the chosen axis.
void DrawGradient(const Settings* settings)
{
    bool vertical = settings->getColorAxis() == AXIS_VERTICAL;
    // Dividing by the full length leaves the last pixel one step short of the stop colour: from 0
    // to 240 over a width of 240, x = 239 gets 239.
    double steps = static_cast<double>(vertical ? SPLITTER_HEIGHT : environment.screenWidth);
    double start[3];
    double step[3];
    for (int c = 0; c < 3; c++) {
        start[c] = ChannelOf(settings->getStartColor(), c);
        double stop = ChannelOf(settings->getStopColor(), c);
        step[c] = (stop - start[c]) * (1.0 / steps);
    }
    for (int y = 0; y < SPLITTER_HEIGHT; y++) {
        for (int x = 0; x < environment.screenWidth; x++) {
            double t = vertical ? y : x;
            BYTE red = GradientChannel(t * step[0] + start[0]);
            BYTE green = GradientChannel(t * step[1] + start[1]);
            BYTE blue = GradientChannel(t * step[2] + start[2]);
            SetPixel(renderedImages.barDC, x, y, RGB(red, green, blue));
        }
    }
}

// The dark rules along the top and bottom rows of the bar.
void DrawRules()
{
    HGDIOBJ previousPen = SelectObject(renderedImages.barDC, GetStockObject(BLACK_PEN));
    const POINT top[2] = {{0, 0}, {environment.screenWidth, 0}};
    // The end x lies one past the last column, because GDI leaves the end point of a line undrawn.
    const POINT bottom[2] = {{0, SPLITTER_HEIGHT - 1},
                             {environment.screenWidth, SPLITTER_HEIGHT - 1}};
    Polyline(renderedImages.barDC, top, 2);
    Polyline(renderedImages.barDC, bottom, 2);
    if (previousPen != NULL) {
        SelectObject(renderedImages.barDC, previousPen);
    }
}

// Left-aligned; DT_VCENTER alone does not centre, so the shadow lies one pixel right and down.
void DrawCaption(const Settings* settings)
{
    RECT rect = {CAPTION_LEFT, 0, environment.screenWidth, SPLITTER_HEIGHT};
    if (settings->getTextShadow()) {
        SetTextColor(renderedImages.barDC, RGB(0, 0, 0));
        DrawTextW(renderedImages.barDC, settings->getCaption(), -1, &rect, DT_VCENTER);
    }
    // Done with or without a shadow, so switching the shadow on does not move the caption.
    rect.left -= 1;
    rect.top -= 1;
    rect.bottom -= 1;
    SetTextColor(renderedImages.barDC, settings->getTextColor());
    DrawTextW(renderedImages.barDC, settings->getCaption(), -1, &rect, DT_VCENTER);
}

void DrawGlyphs(const Settings* settings)
{
    // Zones count from the right end and their glyphs start at IMAGE_GLYPH_TOP, hence zone + 1:
    // zone 1 takes image 2 and zone 5 takes image 6, the order ZonePreset uses.
    for (int zone = 1; zone <= BUTTON_ZONE_COUNT; zone++) {
        HDC source = renderedImages.imageDCs[zone + 1];
        // A glyph that could not be loaded is left out.
        if (source == NULL) {
            continue;
        }
        // The result is the shared scratch context, so it must be copied to the bar before the
        // next zone overwrites it.
        HDC glyph = RecolourGlyph(source, settings->getControlColor());
        TransparentImage(renderedImages.barDC, environment.screenWidth - BUTTON_ZONE_WIDTH * zone,
                         1, GLYPH_WIDTH, GLYPH_HEIGHT, glyph, 0, 0, GLYPH_WIDTH, GLYPH_HEIGHT,
                         GLYPH_KEY_COLOR);
    }
}

// Expects a row from 0 to GLYPH_HEIGHT - 1. Channel 230 in row 0 would be 262 and becomes 254;
// channel 10 in row 11 would be -12 and becomes 0; row 5 keeps its value. The cap of 254 also
// keeps the light rows apart from GLYPH_KEY_COLOR, whose red is 255.
int ShadeChannel(int channel, int row)
{
    if (row < 3) {
        int light = channel + GLYPH_LIGHT_STEPS[row];
        return light >= 255 ? 254 : light;
    }
    if (row >= GLYPH_HEIGHT - 3) {
        int dark = channel - GLYPH_DARK_STEPS[row - (GLYPH_HEIGHT - 3)];
        return dark < 0 ? 0 : dark;
    }
    return channel;
}

// Makes the bar bitmap: a picture file in picture mode, else a blank screen-wide bar.
HBITMAP MakeBarBitmap(HDC screen, const Settings* settings, bool* pictureFailed)
{
    // Made compatible with the screen, because a fresh memory context would yield a monochrome
    // bitmap.
    if (settings->getColorMode() == COLOR_GRADIENT) {
        return CreateCompatibleBitmap(screen, environment.screenWidth, SPLITTER_HEIGHT);
    }
    PictureLoader loader;
    loader.LoadFromFile(screen, settings->getImagePath());
    HBITMAP bitmap = loader.CopyBitmap();
    if (bitmap == NULL) {
        bitmap = CreateCompatibleBitmap(screen, environment.screenWidth, SPLITTER_HEIGHT);
        *pictureFailed = true;
    }
    return bitmap;
}

// On failure, whatever was already made stays in renderedImages until the next
// FreeSplitterBitmaps.
bool RenderInto(HDC screen, const Settings* settings)
{
    bool pictureFailed = false;
    renderedImages.barBitmap = MakeBarBitmap(screen, settings, &pictureFailed);
    if (renderedImages.barBitmap == NULL) {
        return false;
    }
    renderedImages.barDC = CreateCompatibleDC(screen);
    if (renderedImages.barDC == NULL) {
        return false;
    }
    renderedImages.glyphBitmap = CreateCompatibleBitmap(screen, GLYPH_WIDTH, GLYPH_HEIGHT);
    if (renderedImages.glyphBitmap == NULL) {
        return false;
    }
    renderedImages.glyphDC = CreateCompatibleDC(screen);
    if (renderedImages.glyphDC == NULL) {
        return false;
    }
    // Its outcome is not checked: a missing eye or glyph does not fail the rendering, only a
    // missing bar or scratch image does.
    LoadImages(screen);
    // Must precede all drawing, since a new memory context holds just a one-pixel monochrome
    // bitmap.
    SelectObject(renderedImages.barDC, renderedImages.barBitmap);
    SelectObject(renderedImages.glyphDC, renderedImages.glyphBitmap);

    // A picture that failed to load gets the gradient as well, but not the rules.
    if (settings->getColorMode() == COLOR_GRADIENT || pictureFailed) {
        DrawGradient(settings);
    }
    if (settings->getColorMode() == COLOR_GRADIENT) {
        DrawRules();
    }
    HGDIOBJ previousFont = NULL;
    if (environment.uiBoldFont != NULL) {
        previousFont = SelectObject(renderedImages.barDC, environment.uiBoldFont);
    }
    SetBkMode(renderedImages.barDC, TRANSPARENT);
    if (settings->getUseCaption()) {
        DrawCaption(settings);
    }
    DrawGlyphs(settings);
    // The bar context lives on after rendering, so the shared font is not left selected in it.
    if (previousFont != NULL) {
        SelectObject(renderedImages.barDC, previousFont);
    }
    return true;
}

} // namespace

// Frees the old images first, so it can be called again after a settings change without leaking; a
// failed call therefore leaves no earlier bar image to fall back on.
bool RenderSplitterBitmap()
{
    FreeSplitterBitmaps();
    HDC screen = GetDC(NULL);
    if (screen == NULL) {
        return false;
    }
    const Settings* settings = GetSettings();
    bool rendered = settings != NULL && RenderInto(screen, settings);
    ReleaseDC(NULL, screen);
    return rendered;
}

// Each context goes before its bitmap, as a selected bitmap cannot be deleted. It may run when
// nothing was made, and it leaves decoderDC alone.
void FreeSplitterBitmaps()
{
    DeleteMemoryDC(&renderedImages.barDC);
    DeleteGdiObject(&renderedImages.barBitmap);
    DeleteMemoryDC(&renderedImages.glyphDC);
    DeleteGdiObject(&renderedImages.glyphBitmap);
    for (int i = 0; i < IMAGE_COUNT; i++) {
        DeleteMemoryDC(&renderedImages.imageDCs[i]);
        DeleteGdiObject(&renderedImages.imageBitmaps[i]);
    }
}

// Needs glyphBitmap selected into glyphDC. The source stays unchanged, so it can be recoloured
// again in another colour, while each call overwrites the previous result.
HDC RecolourGlyph(HDC sourceDC, COLORREF colour)
{
    BitBlt(renderedImages.glyphDC, 0, 0, GLYPH_WIDTH, GLYPH_HEIGHT, sourceDC, 0, 0, SRCCOPY);
    int red = GetRValue(colour);
    int green = GetGValue(colour);
    int blue = GetBValue(colour);
    for (int y = 0; y < GLYPH_HEIGHT; y++) {
        COLORREF shade = RGB(ShadeChannel(red, y), ShadeChannel(green, y), ShadeChannel(blue, y));
        for (int x = 0; x < GLYPH_WIDTH; x++) {
            // Only exact matches are shaded, so the key colour and any outline pixels stay as they
            // were.
            if (GetPixel(renderedImages.glyphDC, x, y) == GLYPH_BODY_COLOR) {
                SetPixel(renderedImages.glyphDC, x, y, shade);
            }
        }
    }
    return renderedImages.glyphDC;
}
