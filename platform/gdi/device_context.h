// A device context: where drawing goes (a memory bitmap, a window's surface or the screen),
// the objects selected into it and its text and background colours.
#pragma once

#include "bitmap_object.h"
#include "brush.h"
#include "canvas.h"
#include "gdi_object.h"
#include "logical_font.h"
#include "pen.h"

#include <memory>

namespace ce {

class DeviceContext : public GdiObject {
  public:
    enum class Type { Memory, Window, Screen };

    // A window or screen context drawing into `surface` with logical (0, 0) at `origin`
    // and drawing clipped to `clip` (surface coordinates).
    DeviceContext(Type type, std::shared_ptr<Bitmap> surface, POINT origin, const RECT& clip);
    // A memory context; its surface is the bitmap selected into it.
    DeviceContext();
    GdiObjectKind kind() const override { return GdiObjectKind::DeviceContext; }

    Type type() const { return type_; }
    bool isMemory() const { return type_ == Type::Memory; }

    // The bitmap drawn into: the selected bitmap of a memory context.
    Bitmap& surface() const;
    // Where drawing goes, kept up to date as bitmaps are selected, so a call builds none.
    const Canvas& canvas() const { return canvas_; }
    // Where logical (0, 0) lies on the surface.
    POINT origin() const { return isMemory() ? POINT{0, 0} : origin_; }
    // Surface pixels per logical unit: 2 for a legacy program's window context on a
    // high-resolution screen, whose drawing is scaled by it. A memory context's bitmap keeps
    // its own size, so its drawing never is; its scale (taken from the context it is
    // compatible with) only divides what GetDeviceCaps answers.
    int scale() const { return scale_; }
    void setScale(int scale);

    struct Selection {
        HGDIOBJ handle = nullptr;
        std::shared_ptr<GdiObject> object;
    };
    // Puts `object` in the slot of its kind and returns what was there before.
    Selection select(HGDIOBJ handle, std::shared_ptr<GdiObject> object);
    // Releases every selected object (the context is going away).
    void releaseSelections();
    HGDIOBJ selectedHandle(GdiObjectKind kind) const;

    const Pen& pen() const { return static_cast<const Pen&>(*pen_.object); }
    const Brush& brush() const { return static_cast<const Brush&>(*brush_.object); }
    const LogicalFont* font() const { return static_cast<const LogicalFont*>(font_.object.get()); }
    BitmapObject* bitmapObject() const { return static_cast<BitmapObject*>(bitmap_.object.get()); }

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;

  private:
    Selection& slot(GdiObjectKind kind);

    Type type_;
    std::shared_ptr<Bitmap> surface_;
    POINT origin_{0, 0};
    RECT clip_{0, 0, 0, 0};
    int scale_ = 1;
    Selection pen_, brush_, font_, bitmap_;
    Canvas canvas_;
};

// Keeps the DIB memory of the bitmaps a drawing call touches in step with the bitmaps.
class DrawingScope {
  public:
    explicit DrawingScope(const DeviceContext& target, const DeviceContext* source = nullptr)
        : target_(dibSectionOf(target))
    {
        BitmapObject* from = source ? dibSectionOf(*source) : nullptr;
        if (from && from != target_)
            from->loadFromBits();
        if (target_)
            target_->loadFromBits();
    }
    ~DrawingScope()
    {
        if (target_)
            target_->storeToBits();
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

  private:
    // The DIB section a context draws into, or null: only those keep memory of their own.
    static BitmapObject* dibSectionOf(const DeviceContext& context)
    {
        BitmapObject* bitmap = context.isMemory() ? context.bitmapObject() : nullptr;
        return bitmap && bitmap->isDibSection() ? bitmap : nullptr;
    }

    BitmapObject* target_;
};

} // namespace ce
