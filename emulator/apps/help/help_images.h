// The pictures of help pages (BMP, GIF, JPEG), decoded by the device's image decompression
// library from files read through its file API, each once, within a budget of pixels.
#pragma once

#include "windows.h"

#include <map>
#include <optional>
#include <string>

namespace ce::apps::help {

struct HelpImage {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

class HelpImages {
  public:
    // Pictures larger than this each way are not shown.
    static constexpr int kMaxSide = 1024;
    // All pictures of the viewer together; later ones are not shown beyond it.
    static constexpr long long kPixelBudget = 8LL * 1024 * 1024;
    // Larger files are not read.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    HelpImages() = default;
    HelpImages(const HelpImages&) = delete;
    HelpImages& operator=(const HelpImages&) = delete;

    // The picture at the device path, decoded on first use; null when it is missing, broken,
    // too large or over the budget (which is remembered as well, so it is not tried again).
    const HelpImage* image(const std::u16string& path);

    // Deletes the bitmaps and the decoder's context (see HelpFonts::release).
    void release();

  private:
    std::optional<HelpImage> decode(const std::u16string& path);

    std::map<std::u16string, std::optional<HelpImage>> images_;
    long long pixelsUsed_ = 0;
    HDC decoderDC_ = nullptr;
};

} // namespace ce::apps::help
