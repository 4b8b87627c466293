/*
 * Decodes the first image of an in-memory GIF into a new bitmap the size of the logical screen.
 * decodeGif lets giflib pull its bytes through readInput, walks the records up to the first image
 * descriptor while readExtension picks up the transparent index, and checks the sizes before it
 * allocates. Rows arrive in file order and are written straight to their final row, so no second
 * pass undoes the interlacing. A failure returns null with a reason in error.
 */
#include "gif_decoder.h"

#include "wingdi.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "gdi/dib.h"

namespace ce {

namespace {

// A borrowed read cursor. position never passes data->size(), which the unsigned subtraction in
// readInput depends on.
struct MemoryInput {
    const std::vector<uint8_t>* data;
    size_t position = 0;
};

int readInput(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    if (length <= 0)
        return 0;
    // Clamped to what is left: with 10 bytes, position 8 and length 5, 2 bytes are copied; at the
    // end the answer is 0 and giflib sees a short read.
    size_t count = std::min(static_cast<size_t>(length), input->data->size() - input->position);
    std::memcpy(buffer, input->data->data() + input->position, count);
    input->position += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Reads the extension blocks of one extension; a graphic control block may name the
// transparent colour index of the next image.
bool readExtension(GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // giflib puts the length of the sub-block in block[0], so the flags are block[1] and the
    // transparent index is block[4]. A control block with flag bit 0 clear resets an earlier index
    // to -1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        transparentIndex = (block[1] & 1) ? block[4] : -1;
    // The remaining sub-blocks have to be drained up to the null terminator, or the next
    // DGifGetRecordType would start inside the extension.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<Bitmap> decodeGif(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                  std::string& error)
{
    // Declared before the giflib handle, so it is destroyed after it; the handle keeps its address
    // in UserData.
    MemoryInput input{&data};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, readInput, &openError));
    if (!gif) {
        error = std::string("damaged GIF file: ") + GifErrorString(openError);
        return nullptr;
    }
    int transparentIndex = -1;
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            error = "damaged GIF file";
            return nullptr;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif.get(), transparentIndex)) {
                error = "damaged GIF extension";
                return nullptr;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) {
            error = "GIF file without an image";
            return nullptr;
        }
        break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        error = "damaged GIF image header";
        return nullptr;
    }
    const GifImageDesc& frame = gif->Image;
    // A screen side of zero falls back to the frame's own side.
    long long width = gif->SWidth > 0 ? gif->SWidth : frame.Width;
    long long height = gif->SHeight > 0 ? gif->SHeight : frame.Height;
    // The frame is held to the limits as well, before its rows are read: a small screen
    // with a huge frame would otherwise cost every pixel of the frame.
    if (!limits.allows(width, height) || !limits.allows(frame.Width, frame.Height)) {
        error = "GIF picture too large or empty";
        return nullptr;
    }
    const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colors) {
        error = "GIF image without colours";
        return nullptr;
    }

    auto bitmap = std::make_shared<Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                           limits.bitsPerPixel);
    // The fill supplies both the area the frame does not cover and the transparent pixels, which
    // the loop below skips.
    bitmap->fill(bitmap->bounds(), limits.transparentColor);
    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    // Interlaced images come in four passes.
    std::vector<int> rows;
    if (frame.Interlace) {
        // For a height of 10 the rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = starts[pass]; y < frame.Height; y += steps[pass])
                rows.push_back(y);
        }
    } else {
        for (int y = 0; y < frame.Height; ++y)
            rows.push_back(y);
    }
    for (int row : rows) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
            error = "damaged or truncated GIF image data";
            return nullptr;
        }
        long long y = static_cast<long long>(frame.Top) + row;
        for (int x = 0; x < frame.Width; ++x) {
            int index = line[static_cast<size_t>(x)];
            if (index == transparentIndex)
                continue;
            COLORREF color = RGB(0, 0, 0);
            // An index beyond the colour table stays black instead of reading past its end.
            if (index < colors->ColorCount) {
                const GifColorType& entry = colors->Colors[index];
                color = RGB(entry.Red, entry.Green, entry.Blue);
            }
            long long px = static_cast<long long>(frame.Left) + x;
            // GIF offsets are unsigned, so just the right and bottom edges need clipping.
            if (px < width && y < height)
                bitmap->setPixel(static_cast<int>(px), static_cast<int>(y), color);
        }
    }
    return bitmap;
}

} // namespace ce
