// An HBITMAP: a bitmap, and for a DIB section the memory the program writes to directly.
#pragma once

#include "bitmap.h"
#include "gdi_object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ce {

class BitmapObject : public GdiObject {
  public:
    explicit BitmapObject(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}
    // A DIB section of 24 or 32 bits per pixel, bottom-up unless `topDown`.
    static std::shared_ptr<BitmapObject> dibSection(int width, int height, int bitsPerPixel,
                                                    bool topDown);
    GdiObjectKind kind() const override { return GdiObjectKind::Bitmap; }

    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }

    // The device context this bitmap is selected into, or null. A bitmap can be in only
    // one device context at a time (the stock 1x1 bitmap excepted).
    HDC selectedInto() const { return selectedInto_; }
    void setSelectedInto(HDC dc) { selectedInto_ = dc; }

    bool isDibSection() const { return !bits_.empty(); }
    void* bits() { return bits_.empty() ? nullptr : bits_.data(); }
    int stride() const { return stride_; }
    // The DIB memory is what the program writes; GDI works on the bitmap. These bring one
    // up to date with the other around each drawing call.
    void loadFromBits();
    void storeToBits();

  private:
    uint8_t* rowBits(int y);

    std::shared_ptr<Bitmap> bitmap_;
    HDC selectedInto_ = nullptr;
    std::vector<uint8_t> bits_;
    int stride_ = 0;
    int bytesPerPixel_ = 0;
    bool topDown_ = false;
};

} // namespace ce
