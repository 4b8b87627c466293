/*
 * Draws the device's screen into an SDL window by copying pixels on the CPU. A present clips the
 * changed rectangle, enlarges it into a scratch buffer, converts that into the window's surface
 * and asks SDL to show just that rectangle. A stale flag, set at the start and on invalidation,
 * widens the next present to the whole screen and stays set until one succeeds.
 */
#include "desktop/desktop_window.h"

#include "desktop/sdl_video.h"

#include "base/device_profile.h"
#include "gdi/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace ce::emu {

namespace {

// COLORREF (0x00BBGGRR) to SDL's ARGB8888.
uint32_t toArgb(COLORREF color)
{
    // Red and blue trade places, green stays and alpha is set to opaque: 0x00112233 becomes
    // 0xFF332211.
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

[[noreturn]] void fail(const char* what)
{
    throw DesktopUnavailable(std::string(what) + ": " + SDL_GetError());
}

} // namespace

DesktopWindow::DesktopWindow(const std::string& title, int width, int height, int scale)
    : width_(width), height_(height), scale_(scale)
{
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * scale, height * scale, SDL_WINDOW_SHOWN);
    if (window_ == nullptr)
        fail("cannot open the desktop window");
    // The window's own surface, updated only where the screen changed, and the video
    // driver's own framebuffer under it rather than a texture of a renderer: showing a
    // blinking caret then costs its few pixels, not a frame drawn through a software GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A constructor that throws runs no destructor, so the window is destroyed here by hand.
    if (SDL_GetWindowSurface(window_) == nullptr) {
        SDL_DestroyWindow(window_);
        fail("cannot draw in the desktop window");
    }
}

DesktopWindow::~DesktopWindow()
{
    SDL_DestroyWindow(window_);
}

int DesktopWindow::scaleFor(int width, int height)
{
    // Both limits must hold: 240 x 320 gives 2, while 480 x 640 and 320 x 640 give 1.
    return width < 480 && height < 640 ? 2 : 1;
}

std::string DesktopWindow::titleFor(const DeviceProfile& profile)
{
    return "Tandemo on the simulated Pocket PC (" + profile.name + ", " +
           std::to_string(profile.screenWidth) + " x " + std::to_string(profile.screenHeight) + ")";
}

uint32_t DesktopWindow::id() const
{
    return SDL_GetWindowID(window_);
}

bool DesktopWindow::present(const Bitmap& screen, const RECT& changed)
{
    // Rows are read by the window's own width and height, so a screen of another size is not
    // drawn.
    if (screen.width() != width_ || screen.height() != height_)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return false;
    RECT area = stale_ ? screen.bounds() : changed;
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, width_);
    area.bottom = std::min<LONG>(area.bottom, height_);
    // Right and bottom are exclusive, so equal edges mean empty. A stale window stays stale on
    // this and each later early return.
    if (area.left >= area.right || area.top >= area.bottom)
        return false;
    // The changed part, scaled, as ARGB8888 rows; SDL converts it to the surface's format.
    const int partWidth = static_cast<int>(area.right - area.left) * scale_;
    const int partHeight = static_cast<int>(area.bottom - area.top) * scale_;
    // A change of 3 x 2 device pixels at scale 2 takes 6 x 4 = 24 entries.
    scaled_.resize(static_cast<size_t>(partWidth) * static_cast<size_t>(partHeight));
    uint32_t* to = scaled_.data();
    for (LONG y = area.top; y < area.bottom; ++y) {
        const COLORREF* from = screen.row(y);
        uint32_t* first = to;
        for (LONG x = area.left; x < area.right; ++x)
            to = std::fill_n(to, scale_, toArgb(from[x]));
        // The first scaled row is already written by the loop above, so scale - 1 copies follow;
        // at scale 1 there are none.
        for (int copy = 1; copy < scale_; ++copy)
            to = std::copy(first, first + partWidth, to);
    }
    SDL_Rect part{static_cast<int>(area.left) * scale_, static_cast<int>(area.top) * scale_,
                  partWidth, partHeight};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    // The pitch is in bytes and may exceed the row's pixels, so the start is found by whole
    // pitches plus bytes per pixel.
    auto* target = static_cast<uint8_t*>(surface->pixels) + part.y * surface->pitch +
                   part.x * surface->format->BytesPerPixel;
    int converted =
        SDL_ConvertPixels(partWidth, partHeight, SDL_PIXELFORMAT_ARGB8888, scaled_.data(),
                          partWidth * 4, surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (converted != 0 || SDL_UpdateWindowSurfaceRects(window_, &part, 1) != 0)
        return false;
    stale_ = false;
    ++presentCount_;
    return true;
}

std::vector<uint32_t> DesktopWindow::readPixels() const
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // A surface of another size would break the promised layout, so it yields an empty result.
    if (surface == nullptr || surface->w != width_ * scale_ || surface->h != height_ * scale_)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return {};
    int converted = SDL_ConvertPixels(
        surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
        SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * static_cast<int>(sizeof(uint32_t)));
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (converted != 0)
        return {};
    // Clears the alpha byte of the converted pixels, leaving 0x00RRGGBB.
    for (uint32_t& pixel : pixels)
        pixel &= 0x00FFFFFFu;
    return pixels;
}

} // namespace ce::emu
