/*
 * Holds the objects selected for drawing and keeps a ready canvas in step with them. A window or
 * screen context draws on the surface it was built with, a memory context on its selected bitmap,
 * so select rebuilds the canvas when that bitmap changes. After releaseSelections the canvas has
 * no bitmap.
 */
#include "device_context.h"

namespace ce {

DeviceContext::DeviceContext(Type type, std::shared_ptr<Bitmap> surface, POINT origin,
                             const RECT& clip)
    : type_(type), surface_(std::move(surface)), origin_(origin), clip_(clip),
      canvas_(*surface_, origin_, clip_)
{
}

void DeviceContext::setScale(int scale)
{
    scale_ = scale < 1 ? 1 : scale;
    if (!isMemory())
        canvas_ = Canvas(*surface_, origin_, clip_, scale_);
}

DeviceContext::DeviceContext() : type_(Type::Memory) {}

// In a memory context this needs a selected bitmap: bitmapObject() is null before the first
// selection.
Bitmap& DeviceContext::surface() const
{
    if (isMemory())
        return *bitmapObject()->bitmap();
    return *surface_;
}

DeviceContext::Selection& DeviceContext::slot(GdiObjectKind kind)
{
    switch (kind) {
    case GdiObjectKind::Pen: return pen_;
    case GdiObjectKind::Brush: return brush_;
    case GdiObjectKind::Font: return font_;
    default: return bitmap_;
    }
}

DeviceContext::Selection DeviceContext::select(HGDIOBJ handle, std::shared_ptr<GdiObject> object)
{
    Selection& current = slot(object->kind());
    // A copy, because the slot is overwritten below and the caller gets the old handle and object
    // back.
    Selection previous = current;
    object->selected();
    if (previous.object)
        previous.object->deselected();
    current = Selection{handle, std::move(object)};
    if (&current == &bitmap_ && isMemory())
        canvas_ = Canvas(surface(), POINT{0, 0}, surface().bounds());
    return previous;
}

void DeviceContext::releaseSelections()
{
    for (Selection* selection : {&pen_, &brush_, &font_, &bitmap_}) {
        if (selection->object)
            selection->object->deselected();
        *selection = Selection{};
    }
    // The canvas keeps a plain pointer to its bitmap, so it must not outlast the selection.
    canvas_ = Canvas();
}

HGDIOBJ DeviceContext::selectedHandle(GdiObjectKind kind) const
{
    return const_cast<DeviceContext*>(this)->slot(kind).handle;
}

} // namespace ce
