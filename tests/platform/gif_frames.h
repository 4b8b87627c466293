// Reading an animated GIF back with giflib, frame by frame: where each frame lies, how long it
// shows, and the whole screen as a viewer shows it after that frame.
#pragma once

#include "windows.h"

#include <gif_lib.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace giftest {

struct Frame {
    RECT rect{};
    int delay = 0; // hundredths of a second
    bool ownColours = false;
    std::vector<COLORREF> screen; // the picture after this frame, row after row
};

struct Animation {
    int width = 0;
    int height = 0;
    bool loops = false; // the application extension that plays it for ever
    std::vector<Frame> frames;
    int totalDelay() const
    {
        int total = 0;
        for (const Frame& frame : frames)
            total += frame.delay;
        return total;
    }
};

struct Reader {
    const std::string* bytes;
    size_t offset = 0;
};

inline int readBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    size_t count = std::min(static_cast<size_t>(length), reader->bytes->size() - reader->offset);
    std::memcpy(out, reader->bytes->data() + reader->offset, count);
    reader->offset += count;
    return static_cast<int>(count);
}

inline bool hasLoopExtension(const SavedImage& image)
{
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

// Every frame drawn over the one before (none is disposed), starting from black.
inline std::optional<Animation> decode(const std::string& bytes)
{
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, &readBytes, &error);
    if (gif == nullptr)
        return std::nullopt;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    Animation animation;
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    std::vector<COLORREF> screen(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        animation.loops = animation.loops || hasLoopExtension(image);
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        Frame frame;
        frame.rect = RECT{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height};
        frame.delay = control.DelayTime;
        frame.ownColours = desc.ColorMap != nullptr;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                GifColorType c = colours->Colors[image.RasterBits[y * desc.Width + x]];
                screen[static_cast<size_t>(desc.Top + y) * gif->SWidth + desc.Left + x] =
                    RGB(c.Red, c.Green, c.Blue);
            }
        }
        frame.screen = screen;
        animation.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return animation;
}

} // namespace giftest
