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
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        fail("cannot draw in the desktop window");
    }
    // Whole pixels: each device pixel becomes a sharp square.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        fail("cannot make the screen texture");
    }
}

DesktopWindow::~DesktopWindow()
{
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int DesktopWindow::scaleFor(int width, int height)
{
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
    if (screen.width() != width_ || screen.height() != height_)
        return false;
    RECT area = stale_ ? screen.bounds() : changed;
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, width_);
    area.bottom = std::min<LONG>(area.bottom, height_);
    if (area.left >= area.right || area.top >= area.bottom)
        return false;
    shown_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (LONG y = area.top; y < area.bottom; ++y) {
        const COLORREF* from = screen.row(y);
        uint32_t* to = shown_.data() + static_cast<size_t>(y) * width_;
        for (LONG x = area.left; x < area.right; ++x)
            to[x] = toArgb(from[x]);
    }
    stale_ = false;
    SDL_Rect part{area.left, area.top, area.right - area.left, area.bottom - area.top};
    SDL_UpdateTexture(texture_, &part,
                      shown_.data() + static_cast<size_t>(area.top) * width_ + area.left,
                      width_ * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++presentCount_;
    return true;
}

std::vector<uint32_t> DesktopWindow::readPixels() const
{
    int width = width_ * scale_;
    int height = height_ * scale_;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * static_cast<int>(sizeof(uint32_t))) != 0)
        return {};
    for (uint32_t& pixel : pixels)
        pixel &= 0x00FFFFFFu;
    return pixels;
}

} // namespace ce::emu
