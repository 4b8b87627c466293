/*
 * Draws the hue/saturation field and the luminosity bar and turns stylus points on them into
 * colour values. Both windows run through pictureWindowProc, and a PictureKind supplies the
 * painting and picking that differ. Each window keeps its own PictureData, so the parent has to
 * pass a colour changed in one picture on to the other with pictureSetColor. A stylus press or
 * drag goes through pick, a repaint request and then pictureChanged, after which the parent reads
 * the result with pictureGetColor. Painting and picking share the same area and scale helpers, so
 * a change to one side's geometry must reach the other.
 */
#include "color_picture.h"

#include "user/controls/control_painting.h"
#include "user/control_data.h"

#include <algorithm>

namespace ce {

namespace {

constexpr int scaleMax = HlsColor::scale;
constexpr int middleLuminosity = HlsColor::scale / 2;

struct PictureData : ControlData {
    // A full colour, though a pick changes just part of it: hue and saturation on the rainbow,
    // luminosity on the bar. The rest comes from pictureSetColor.
    HlsColor color{HlsColor::greyHue, 0, 0};
    HFONT font = nullptr;
    // True from WM_LBUTTONDOWN until the button goes up or the capture is lost; moves outside that
    // span pick nothing.
    bool tracking = false;
    HBITMAP cache = nullptr; // the rainbow, drawn once per size
    SIZE cacheSize{0, 0};
};

// How one picture draws itself and what a stylus point picks.
struct PictureKind {
    void (*paint)(HWND window, HDC dc, PictureData& data);
    // Changes data.color alone; the window procedure repaints and tells the parent afterwards.
    void (*pick)(HWND window, PictureData& data, POINT point);
};

RECT clientOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// A value on the 0-240 scale from a position along `length` pixels, `reversed` when the
// scale grows upwards.
int valueAt(int position, int length, bool reversed)
{
    // Clamping lets a drag beyond either end give the end value, and dividing by length - 1 lets
    // the last pixel reach the full scale. With length 121, position 30 gives 30 * 240 / 120 = 60,
    // or 180 when reversed. A length of 1 or less would divide by zero or worse, so it counts as
    // position 0.
    int value = length > 1 ? std::clamp(position, 0, length - 1) * scaleMax / (length - 1) : 0;
    return reversed ? scaleMax - value : value;
}

// The inverse of valueAt, for placing the markers. With length 121, value 60 reversed lies at 180
// * 120 / 240 = 90. Both directions round down, so a value need not survive the round trip
// exactly.
int positionOf(int value, int length, bool reversed)
{
    int along = reversed ? scaleMax - value : value;
    return length > 1 ? along * (length - 1) / scaleMax : 0;
}

void fillRow(HDC dc, RECT row, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &row, brush);
    DeleteObject(brush);
}

// The rainbow inside its one-pixel frame.
RECT rainbowArea(HWND window)
{
    RECT client = clientOf(window);
    // The lower bound of 1 keeps right and bottom from falling below left and top in a tiny
    // window.
    return RECT{1, 1, std::max<LONG>(1, client.right - 1), std::max<LONG>(1, client.bottom - 1)};
}

void drawRainbowInto(HDC dc, SIZE size)
{
    for (int y = 0; y < size.cy; ++y) {
        int saturation = valueAt(y, size.cy, true);
        for (int x = 0; x < size.cx; ++x) {
            // Hue is a circle, so the width is divided into scaleMax equal steps and the last
            // column stops short of scaleMax, which would be the first hue again. At 480 pixels,
            // columns 20 and 21 both show hue 10.
            int hue = std::min(scaleMax - 1, x * scaleMax / std::max(1, static_cast<int>(size.cx)));
            SetPixel(dc, x, y, HlsColor{hue, middleLuminosity, saturation}.toRgb());
        }
    }
}

void paintRainbow(HWND window, HDC dc, PictureData& data)
{
    RECT area = rainbowArea(window);
    SIZE size{area.right - area.left, area.bottom - area.top};
    HDC memory = CreateCompatibleDC(dc);
    // The rainbow does not depend on the current colour, so a new size is the one reason to redraw
    // it pixel by pixel; a moving cross costs just a copy.
    if (!data.cache || data.cacheSize.cx != size.cx || data.cacheSize.cy != size.cy) {
        if (data.cache)
            DeleteObject(data.cache);
        // Made compatible with the window's DC, since a fresh memory DC holds a monochrome bitmap
        // and would yield a monochrome cache.
        data.cache = CreateCompatibleBitmap(dc, size.cx, size.cy);
        data.cacheSize = size;
        HGDIOBJ previous = SelectObject(memory, data.cache);
        drawRainbowInto(memory, size);
        // GDI does not delete a bitmap that is selected into a DC, so the cache is taken out again
        // after each use and can be freed on a resize or at WM_NCDESTROY.
        SelectObject(memory, previous);
    }
    HGDIOBJ previous = SelectObject(memory, data.cache);
    BitBlt(dc, area.left, area.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    drawFrame(dc, clientOf(window), GetSysColor(COLOR_WINDOWFRAME));

    // A cross with an open centre, so the colour under it stays visible.
    int s = controlScale(dc);
    // The middle of the hue's band of columns, hence the half step in (2 * hue + 1) / 2. At 480
    // pixels, hue 10 gives 21 * 480 / 480 = 21, inside the band of columns 20 and 21.
    int x = area.left + (2 * data.color.hue + 1) * size.cx / (2 * scaleMax);
    int y = area.top + positionOf(data.color.saturation, size.cy, true);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Each pass shifts the four arms by one pixel, so they become s pixels thick on a denser
    // screen.
    for (int width = 0; width < s; ++width) {
        drawLine(dc, x - 6 * s, y + width, x - 2 * s, y + width);
        drawLine(dc, x + 2 * s, y + width, x + 6 * s, y + width);
        drawLine(dc, x + width, y - 6 * s, x + width, y - 2 * s);
        drawLine(dc, x + width, y + 2 * s, x + width, y + 6 * s);
    }
    SelectObject(dc, oldPen);
}

void pickOnRainbow(HWND window, PictureData& data, POINT point)
{
    RECT area = rainbowArea(window);
    int width = std::max<LONG>(1, area.right - area.left);
    // Uses the same division by the full width as drawRainbowInto, so the hue picked is the hue
    // drawn under the stylus. Points left or right of the picture clamp to the first or last hue.
    data.color.hue =
        std::clamp(static_cast<int>(point.x - area.left) * scaleMax / width, 0, scaleMax - 1);
    data.color.saturation = valueAt(point.y - area.top, area.bottom - area.top, true);
}

// The bar, left of the arrow's column.
RECT barArea(HWND window)
{
    RECT client = clientOf(window);
    HDC screen = GetDC(nullptr);
    // Taken from the screen DC because picking has no paint DC at hand; painting calls this
    // function too, so both see the same bar.
    int arrow = 6 * controlScale(screen);
    ReleaseDC(nullptr, screen);
    return RECT{0, 0, std::max<LONG>(1, client.right - arrow), client.bottom};
}

void paintLuminosityBar(HWND window, HDC dc, PictureData& data)
{
    RECT client = clientOf(window);
    // Clears the arrow's column as well, or the arrow's earlier positions would stay visible.
    FillRect(dc, &client, parentBrush(window, WM_CTLCOLORSTATIC, dc, COLOR_STATIC));
    RECT bar = barArea(window);
    // The rows between the top and bottom frame lines; pickOnLuminosityBar subtracts the same two
    // pixels.
    int height = bar.bottom - bar.top - 2;
    for (int y = 0; y < height; ++y) {
        HlsColor row = data.color;
        row.luminosity = valueAt(y, height, true);
        fillRow(dc, RECT{bar.left + 1, bar.top + 1 + y, bar.right - 1, bar.top + 2 + y},
                row.toRgb());
    }
    drawFrame(dc, bar, GetSysColor(COLOR_WINDOWFRAME));

    // An arrow in the column right of the bar, pointing at the current luminosity.
    int s = controlScale(dc);
    int y = bar.top + 1 + positionOf(data.color.luminosity, height, true);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int column = 0; column < static_cast<int>(client.right - bar.right); ++column) {
        // The tip touches the bar and the arrow widens to the right: at scale 1 the six columns
        // reach 0, 1, 2, 3, 4 and 4 pixels up and down.
        int reach = std::min(column, 4 * s);
        drawLine(dc, bar.right + column, y - reach, bar.right + column, y + reach + 1);
    }
    SelectObject(dc, oldPen);
}

void pickOnLuminosityBar(HWND window, PictureData& data, POINT point)
{
    RECT bar = barArea(window);
    data.color.luminosity = valueAt(point.y - bar.top - 1, bar.bottom - bar.top - 2, true);
}

LRESULT pictureWindowProc(const PictureKind& kind, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam)
{
    PictureData* found = controlDataFor<PictureData>(window, message);
    if (!found)
        return DefWindowProcW(window, message, wParam, lParam);
    PictureData& data = *found;
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data.font,
                                             [&](HDC dc) { kind.paint(window, dc, data); }))
        return *answered;
    // The coordinates are signed: with the capture held, a drag can go left of or above the
    // window, and -5 read as unsigned would be 65531 and pick the opposite end.
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    switch (message) {
    // Sends no pictureChanged, so a parent that sets the colour while handling a notification does
    // not start a loop.
    case pictureSetColor:
        data.color = unpackHls(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case pictureGetColor: return packHls(data.color);
    case WM_LBUTTONDOWN:
        data.tracking = true;
        // Keeps the moves coming when the stylus leaves the window. The fall-through makes a plain
        // tap pick at once.
        SetCapture(window);
        [[fallthrough]];
    case WM_MOUSEMOVE:
        if (data.tracking) {
            kind.pick(window, data, point);
            InvalidateRect(window, nullptr, TRUE);
            // Sent after the pick, so that pictureGetColor already answers with the new colour.
            notifyParent(window, pictureChanged);
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window)
            ReleaseCapture();
        data.tracking = false;
        return 0;
    // Another window took the capture, so the button-up may never arrive here; without this, later
    // moves would go on picking.
    case WM_CAPTURECHANGED: data.tracking = false; return 0;
    case WM_NCDESTROY:
        // The bitmap goes before the control data, which holds its only handle.
        if (data.cache)
            DeleteObject(data.cache);
        dropControlData(window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

constexpr PictureKind rainbowKind{paintRainbow, pickOnRainbow};
constexpr PictureKind luminosityKind{paintLuminosityBar, pickOnLuminosityBar};

} // namespace

LPARAM packHls(const HlsColor& color)
{
    // Clamping keeps a value out of its neighbour's byte. Hue 160, saturation 240 and luminosity
    // 120 pack to 0x78F0A0.
    auto byte = [](int value) { return static_cast<LPARAM>(std::clamp(value, 0, scaleMax)); };
    return byte(color.hue) | (byte(color.saturation) << 8) | (byte(color.luminosity) << 16);
}

HlsColor unpackHls(LPARAM packed)
{
    HlsColor color;
    color.hue = static_cast<int>(packed & 0xFF);
    color.saturation = static_cast<int>((packed >> 8) & 0xFF);
    color.luminosity = static_cast<int>((packed >> 16) & 0xFF);
    return color;
}

LRESULT CALLBACK colorPictureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return pictureWindowProc(rainbowKind, window, message, wParam, lParam);
}

LRESULT CALLBACK luminosityBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return pictureWindowProc(luminosityKind, window, message, wParam, lParam);
}

} // namespace ce
