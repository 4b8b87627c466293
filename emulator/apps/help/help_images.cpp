/*
 * Loads pictures for help pages and keeps the results, good or bad, by case-folded path. A first
 * request reads the file, feeds it to the decoder through a callback in small pieces, measures the
 * bitmap and charges its pixels to a shared budget; later requests are answered from the map. The
 * class owns the bitmaps, so callers must not delete them, and pointers it returned are dead after
 * release.
 */
#include "help_images.h"

#include "device_file.h"

#include "base/text.h"
#include "imgdecmp.h"

#include <algorithm>
#include <cstring>

namespace ce::apps::help {

namespace {

// The size of the decoder's parameter record on the device.
constexpr DWORD kDecompressInfoSize = 60;
constexpr int kFullScale = 100;
// Transparent parts of a GIF show the page's white.
constexpr COLORREF kTransparentColor = RGB(255, 255, 255);
constexpr DWORD kReadBufferSize = 4096;

// The read position in the file's bytes. It borrows the string, which must outlive the decoder
// call.
struct PictureBytes {
    const std::string* bytes;
    size_t offset;
};

// Hands out the next piece and moves on. A file of 10000 bytes goes out as 4096, 4096 and 1808,
// then 0 for the end.
DWORD CALLBACK readPictureBytes(LPSTR buffer, DWORD maxBytes, LPARAM context)
{
    auto* source = reinterpret_cast<PictureBytes*>(context);
    size_t left = source->bytes->size() - source->offset;
    size_t count = std::min<size_t>(left, maxBytes);
    std::memcpy(buffer, source->bytes->data() + source->offset, count);
    source->offset += count;
    return static_cast<DWORD>(count);
}

void CALLBACK pictureProgress(IImageRender*, BOOL, LPARAM) {}

// Paths name the same file whatever the case of their letters.
std::u16string keyOf(const std::u16string& path)
{
    std::u16string key = path;
    for (char16_t& c : key)
        c = foldCase(c);
    return key;
}

} // namespace

const HelpImage* HelpImages::image(const std::u16string& path)
{
    std::u16string key = keyOf(path);
    auto found = images_.find(key);
    if (found == images_.end())
        found = images_.emplace(key, decode(path)).first;
    // Map nodes do not move, so the pointer stays valid while other pictures are added.
    return found->second ? &*found->second : nullptr;
}

std::optional<HelpImage> HelpImages::decode(const std::u16string& path)
{
    // A spent budget is noticed before the file is read.
    if (pixelsUsed_ >= kPixelBudget)
        return std::nullopt;
    std::string bytes;
    if (readDeviceFile(path, kMaxFileBytes, bytes) != FileReadResult::Read || bytes.empty())
        return std::nullopt;
    HDC screen = GetDC(nullptr);
    // The context is made once and reused for later pictures; the screen's own is given back
    // straight away.
    if (decoderDC_ == nullptr)
        decoderDC_ = CreateCompatibleDC(screen);
    int depth = screen != nullptr ? GetDeviceCaps(screen, BITSPIXEL) : 24;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    if (decoderDC_ == nullptr)
        return std::nullopt;

    BYTE buffer[kReadBufferSize] = {};
    PictureBytes source = {&bytes, 0};
    HBITMAP bitmap = nullptr;
    DecompressImageInfo info = {};
    info.dwSize = kDecompressInfoSize;
    info.pbBuffer = buffer;
    info.dwBufferMax = kReadBufferSize;
    info.phBM = &bitmap;
    info.iBitDepth = depth;
    info.lParam = reinterpret_cast<LPARAM>(&source);
    info.hdc = decoderDC_;
    info.iScale = kFullScale;
    info.iMaxWidth = kMaxSide;
    info.iMaxHeight = kMaxSide;
    info.pfnGetData = readPictureBytes;
    info.pfnImageProgress = pictureProgress;
    info.crTransparentOverride = kTransparentColor;
    HRESULT result = DecompressImageIndirect(&info);

    BITMAP picture = {};
    // A success code alone is not enough: there must be a bitmap with a real size, and one that
    // fails is deleted here because nothing else holds it.
    if (FAILED(result) || bitmap == nullptr || GetObjectW(bitmap, sizeof(picture), &picture) == 0 ||
        picture.bmWidth <= 0 || picture.bmHeight <= 0) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        return std::nullopt;
    }
    // Multiplied as long long so that large sides cannot overflow. Eight pictures of 1024 by 1024
    // fill the budget exactly; a ninth is refused.
    long long pixels = static_cast<long long>(picture.bmWidth) * picture.bmHeight;
    if (pixelsUsed_ + pixels > kPixelBudget) {
        DeleteObject(bitmap);
        return std::nullopt;
    }
    pixelsUsed_ += pixels;
    return HelpImage{bitmap, static_cast<int>(picture.bmWidth), static_cast<int>(picture.bmHeight)};
}

// Also forgets the failures and resets the budget, so pictures can be decoded afresh afterwards.
void HelpImages::release()
{
    for (auto& [path, image] : images_) {
        if (image)
            DeleteObject(image->bitmap);
    }
    images_.clear();
    pixelsUsed_ = 0;
    if (decoderDC_ != nullptr)
        DeleteDC(decoderDC_);
    decoderDC_ = nullptr;
}

} // namespace ce::apps::help
