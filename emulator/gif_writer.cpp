/*
 * Encodes frames through giflib into a string in memory. The first frame's colours become the
 * global table, written with the screen header and the loop extension; a later frame uses that
 * table when it holds the frame's colours and carries its own otherwise. Frames are laid over what
 * is already shown, so a frame may cover just the changed rectangle. finish closes the stream and
 * hands the bytes out, after which addFrame and finish throw.
 */
#include "gif_writer.h"

#include "gif_palette.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>

namespace ce::emu {

namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// A giflib colour map of `colours`, padded with black to the power of two a GIF table has.
ColourMap makeColourMap(const std::vector<COLORREF>& colours)
{
    // Three colours give a table of 4, one gives 2, 256 stay 256.
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    std::vector<GifColorType> entries(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i)
        entries[i] =
            GifColorType{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i])};
    ColourMap map(GifMakeMapObject(size, entries.data()));
    if (!map)
        throw std::runtime_error("out of memory for a GIF colour table");
    return map;
}

} // namespace

GifWriter::GifWriter(int width, int height) : width_(width), height_(height)
{
    // The GIF format stores width and height in 16 bits.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        throw std::runtime_error("a GIF cannot hold a screen of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    int error = 0;
    // giflib keeps `this` as UserData for appendBytes, so the writer must stay at its address
    // while the GIF is open.
    gif_ = EGifOpen(this, &GifWriter::appendBytes, &error);
    if (gif_ == nullptr)
        throw std::runtime_error(std::string("cannot start a GIF: ") + GifErrorString(error));
    // Selects GIF89a, which the loop and delay extensions need.
    EGifSetGifVersion(gif_, true);
}

GifWriter::~GifWriter()
{
    if (gif_ != nullptr) {
        int error = 0;
        // Closing still writes through appendBytes, which works as the members outlive this body.
        EGifCloseFile(gif_, &error);
    }
}

int GifWriter::appendBytes(GifFileType* gif, const uint8_t* data, int length)
{
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    writer->bytes_.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    // giflib takes a count below `length` as a failed write.
    return length;
}

void GifWriter::check(int result, const char* what) const
{
    if (result != GIF_OK)
        throw std::runtime_error(std::string("cannot write the GIF's ") + what + ": " +
                                 GifErrorString(gif_->Error));
}

void GifWriter::begin(const std::vector<COLORREF>& palette)
{
    globalColours_ = palette;
    ColourMap map = makeColourMap(palette);
    check(EGifPutScreenDesc(gif_, width_, height_, 8, 0, map.get()), "screen");
    // The application extension that makes viewers play the frames over and over.
    static const char kLoopName[] = "NETSCAPE2.0";
    static const uint8_t kLoopForEver[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
    // The length is 11 because the terminating zero is left out.
    check(EGifPutExtensionBlock(gif_, 11, kLoopName), "loop");
    check(EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver), "loop");
    check(EGifPutExtensionTrailer(gif_), "loop");
    begun_ = true;
}

void GifWriter::addFrame(const RECT& rect, const std::vector<COLORREF>& pixels, uint32_t delay)
{
    if (gif_ == nullptr)
        throw std::runtime_error("the GIF is already finished");
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (rect.left < 0 || rect.top < 0 || width < 1 || height < 1 || rect.right > width_ ||
        rect.bottom > height_ || pixels.size() != static_cast<size_t>(width) * height)
        throw std::runtime_error("a GIF frame outside the screen");
    IndexedPixels indexed;
    // The first frame has no global table to try yet and goes on to build one.
    bool global = begun_ && indexInto(globalColours_, pixels, indexed.indices);
    if (!global) {
        indexed = indexPixels(pixels);
        quantisedFrames_ += indexed.exact ? 0 : 1;
    }
    if (!begun_)
        begin(indexed.colours);
    // After begin the tables are equal, so the first frame needs no local copy.
    global = global || indexed.colours == globalColours_;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = static_cast<int>(std::min(delay, kMaxDelay));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
          "frame delay");
    ColourMap local = global ? nullptr : makeColourMap(indexed.colours);
    check(EGifPutImageDesc(gif_, rect.left, rect.top, width, height, false, local.get()), "frame");
    for (int row = 0; row < height; ++row)
        check(EGifPutLine(gif_, indexed.indices.data() + static_cast<size_t>(row) * width, width),
              "pixels");
}

std::string GifWriter::finish()
{
    if (gif_ == nullptr)
        throw std::runtime_error("the GIF is already finished");
    // Without a frame the GIF still gets its screen header, with a table of black.
    if (!begun_)
        begin({0});
    int error = 0;
    int result = EGifCloseFile(gif_, &error);
    // Cleared before the result is checked, so the destructor does not close it again even when
    // this throws.
    gif_ = nullptr;
    if (result != GIF_OK)
        throw std::runtime_error(std::string("cannot end the GIF: ") + GifErrorString(error));
    return std::move(bytes_);
}

} // namespace ce::emu
