/*
 * Converts a DIB section's pixels between its padded byte rows and its Bitmap. Each direction
 * overwrites every pixel of the other side, so a load without a prior store loses what was drawn.
 */
#include "bitmap_object.h"

#include "wingdi.h"

namespace ce {

std::shared_ptr<BitmapObject> BitmapObject::dibSection(int width, int height, int bitsPerPixel,
                                                       bool topDown)
{
    auto object =
        std::make_shared<BitmapObject>(std::make_shared<Bitmap>(width, height, bitsPerPixel));
    object->bytesPerPixel_ = bitsPerPixel / 8;
    // Rows are padded to whole 32-bit units: 3 pixels at 24 bits take 72 bits, so 12 bytes.
    object->stride_ = ((width * bitsPerPixel + 31) / 32) * 4;
    object->topDown_ = topDown;
    object->bits_.assign(static_cast<size_t>(object->stride_) * height, 0);
    return object;
}

uint8_t* BitmapObject::rowBits(int y)
{
    int row = topDown_ ? y : bitmap_->height() - 1 - y;
    return bits_.data() + static_cast<size_t>(row) * stride_;
}

// Goes through setPixel, so a load counts the whole bitmap as changed even when no byte differs.
void BitmapObject::loadFromBits()
{
    if (bits_.empty())
        return;
    for (int y = 0; y < bitmap_->height(); ++y) {
        const uint8_t* p = rowBits(y);
        for (int x = 0; x < bitmap_->width(); ++x, p += bytesPerPixel_)
            bitmap_->setPixel(x, y, RGB(p[2], p[1], p[0]));
    }
}

void BitmapObject::storeToBits()
{
    if (bits_.empty())
        return;
    for (int y = 0; y < bitmap_->height(); ++y) {
        uint8_t* p = rowBits(y);
        for (int x = 0; x < bitmap_->width(); ++x, p += bytesPerPixel_) {
            COLORREF color = bitmap_->pixel(x, y);
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
            // The bitmap keeps no fourth byte, so a store clears whatever the program put there.
            if (bytesPerPixel_ == 4)
                p[3] = 0;
        }
    }
}

} // namespace ce
