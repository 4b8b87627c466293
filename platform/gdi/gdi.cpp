/*
 * Keeps the device's GDI objects in one handle table and decides which may be selected, released
 * or deleted. The constructor fills the table with permanent stock objects, and every new device
 * context starts by selecting some of them. Selecting keeps two records that deletion relies on:
 * how many contexts hold an object, and which memory context holds a bitmap. Fonts come from the
 * font library and get extra variants when the device scales legacy programs.
 */
#include "gdi.h"

#include "base/legacy_scaling.h"

#include <algorithm>
#include <cstring>

namespace ce {

Gdi::Gdi(const DeviceProfile& profile, const Faults& faults)
    : profile_(profile), fonts_(profile, faults),
      screen_(
          std::make_shared<Bitmap>(profile.screenWidth, profile.screenHeight, profile.bitsPerPixel))
{
    // Stock entries are added as permanent, so deleteObject reports success for them but leaves
    // them in the table.
    auto brush = [this](int index, COLORREF color) {
        stock_[index] = objects_.add(std::make_shared<Brush>(Brush::solid(color)), true);
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, RGB(192, 192, 192));
    brush(GRAY_BRUSH, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, RGB(0, 0, 0));
    stock_[NULL_BRUSH] = objects_.add(std::make_shared<Brush>(Brush::hollow()), true);
    stock_[WHITE_PEN] = objects_.add(std::make_shared<Pen>(PS_SOLID, 1, RGB(255, 255, 255)), true);
    stock_[BLACK_PEN] = objects_.add(std::make_shared<Pen>(PS_SOLID, 1, RGB(0, 0, 0)), true);
    stock_[NULL_PEN] = objects_.add(std::make_shared<Pen>(PS_NULL, 1, RGB(0, 0, 0)), true);

    LOGFONTW system{};
    // A negative height asks for a character height rather than a cell height. The 48 rounds to
    // the nearest pixel: 96 dpi gives -(1200 / 96) = -12, and 192 dpi gives -(2352 / 96) = -24.
    system.lfHeight = -((12 * dpi() + 48) / 96);
    system.lfWeight = FW_NORMAL;
    std::string family;
    // Without a usable font the SYSTEM_FONT slot stays null, which addContext checks before
    // selecting it.
    if (auto font = fonts_.font(system, dpi(), &family)) {
        auto logical = std::make_shared<LogicalFont>(system, std::move(font), family);
        // The system font of the screen a legacy program sees, at 96 dpi.
        LOGFONTW legacy = system;
        legacy.lfHeight = -((12 * 96 + 48) / 96);
        addLegacyView(*logical, legacy);
        stock_[SYSTEM_FONT] = objects_.add(std::move(logical), true);
    }
    // One 1x1 monochrome bitmap serves every memory context at once, so select exempts it from the
    // one-context rule.
    defaultBitmap_ = static_cast<HBITMAP>(
        objects_.add(std::make_shared<BitmapObject>(std::make_shared<Bitmap>(1, 1, 1)), true));
}

Gdi::~Gdi() = default;

int Gdi::dpi() const
{
    return profile_.dpi;
}

int Gdi::bitsPerPixel() const
{
    return profile_.bitsPerPixel;
}

Bitmap& Gdi::screen()
{
    return *screen_;
}

HDC Gdi::addContext(std::shared_ptr<DeviceContext> context)
{
    // The context must be in the table before the defaults go in, because select finds it by its
    // handle.
    HDC handle = static_cast<HDC>(objects_.add(context));
    select(handle, stock_[BLACK_PEN]);
    select(handle, stock_[WHITE_BRUSH]);
    if (stock_[SYSTEM_FONT])
        select(handle, stock_[SYSTEM_FONT]);
    // Only memory contexts take a bitmap; select refuses one for window and screen contexts.
    if (context->isMemory())
        select(handle, defaultBitmap_);
    return handle;
}

HDC Gdi::createWindowDC(std::shared_ptr<Bitmap> surface, POINT origin, const RECT& clip)
{
    if (!surface)
        return nullptr;
    return addContext(std::make_shared<DeviceContext>(DeviceContext::Type::Window,
                                                      std::move(surface), origin, clip));
}

HDC Gdi::createScreenDC()
{
    return addContext(std::make_shared<DeviceContext>(DeviceContext::Type::Screen, screen_,
                                                      POINT{0, 0}, screen_->bounds()));
}

HDC Gdi::createMemoryDC()
{
    return addContext(std::make_shared<DeviceContext>());
}

bool Gdi::releaseDC(HDC dc)
{
    auto context = deviceContext(dc);
    if (!context || context->isMemory())
        return false;
    // deleteObject refuses an object whose selection count is above zero, so the context gives up
    // its selections before its handle goes.
    context->releaseSelections();
    return objects_.remove(dc);
}

bool Gdi::deleteDC(HDC dc)
{
    auto context = deviceContext(dc);
    // Window and screen contexts go back with ReleaseDC.
    if (!context || !context->isMemory())
        return false;
    // A bitmap still naming this context after its handle is gone would be refused by select in
    // every other context. The shared default bitmap never names one.
    if (BitmapObject* bitmap = context->bitmapObject(); bitmap && bitmap->selectedInto() == dc)
        bitmap->setSelectedInto(nullptr);
    context->releaseSelections();
    return objects_.remove(dc);
}

std::shared_ptr<DeviceContext> Gdi::deviceContext(HDC dc) const
{
    return objects_.findAs<DeviceContext>(dc, GdiObjectKind::DeviceContext);
}

std::shared_ptr<Bitmap> Gdi::bitmapOf(HBITMAP bitmap) const
{
    auto object = objects_.findAs<BitmapObject>(bitmap, GdiObjectKind::Bitmap);
    if (!object)
        return nullptr;
    object->loadFromBits();
    return object->bitmap();
}

HBITMAP Gdi::adoptBitmap(std::shared_ptr<Bitmap> bitmap)
{
    if (!bitmap)
        return nullptr;
    return static_cast<HBITMAP>(objects_.add(std::make_shared<BitmapObject>(std::move(bitmap))));
}

HBRUSH Gdi::createPermanentBrush(COLORREF color)
{
    return static_cast<HBRUSH>(objects_.add(std::make_shared<Brush>(Brush::solid(color)), true));
}

// Slots the constructor did not fill answer null, just as an index outside the array does.
HGDIOBJ Gdi::stockObject(int index) const
{
    if (index < 0 || index >= static_cast<int>(stock_.size()))
        return nullptr;
    return stock_[index];
}

HGDIOBJ Gdi::select(HDC dc, HGDIOBJ handle)
{
    auto context = deviceContext(dc);
    auto object = objects_.find(handle);
    if (!context || !object || object->kind() == GdiObjectKind::DeviceContext)
        return nullptr;
    if (object->kind() == GdiObjectKind::Bitmap) {
        if (!context->isMemory())
            return nullptr;
        auto bitmap = std::static_pointer_cast<BitmapObject>(object);
        bool shared = handle == defaultBitmap_;
        // A bitmap may sit in one memory context at a time; selecting it again into the same
        // context is allowed. All refusals come before the first change, so a failed call leaves
        // both records as they were.
        if (!shared && bitmap->selectedInto() && bitmap->selectedInto() != dc)
            return nullptr;
        // The bitmap being replaced becomes free for other contexts. When it is the same bitmap,
        // its mark stays.
        if (BitmapObject* previous = context->bitmapObject(); previous && previous != bitmap.get())
            previous->setSelectedInto(nullptr);
        if (!shared)
            bitmap->setSelectedInto(dc);
    }
    return context->select(handle, std::move(object)).handle;
}

bool Gdi::deleteObject(HGDIOBJ handle)
{
    auto object = objects_.find(handle);
    if (!object || object->kind() == GdiObjectKind::DeviceContext)
        return false;
    // Tested before the selection count, so deleting a stock object succeeds even while contexts
    // have it selected.
    if (objects_.isPermanent(handle))
        return true;
    if (object->selections() > 0)
        return false;
    return objects_.remove(handle);
}

HFONT Gdi::createFont(const LOGFONTW& logFont)
{
    std::string family;
    auto font = fonts_.font(logFont, dpi(), &family);
    if (!font)
        return nullptr;
    auto logical = std::make_shared<LogicalFont>(logFont, std::move(font), family);
    addLegacyView(*logical, logFont);
    // A legacy program's record is in its units: the device's own contexts (its controls,
    // given the font with WM_SETFONT) draw it at the size it has on the program's windows.
    logical->setMadeInLegacyUnits(LegacyScaling::callerScale() > 1);
    return static_cast<HFONT>(objects_.add(std::move(logical)));
}

void Gdi::addLegacyView(LogicalFont& logical, const LOGFONTW& legacy)
{
    int scale = LegacyScaling::legacyScaleOf(profile_);
    if (scale <= 1)
        return;
    // Width and height grow together: -12 at scale 2 is drawn at -24. For height 0 the default is
    // rounded in the program's pixels first and multiplied afterwards: 192 dpi at scale 2 gives
    // (1152 + 48) / 96 = 12, so -24. The minimum of 1 keeps the result from being 0, which would
    // ask for the default again.
    LOGFONTW drawn = legacy;
    drawn.lfHeight *= scale;
    drawn.lfWidth *= scale;
    // A height of 0 is the default size of the screen the program sees.
    if (legacy.lfHeight == 0)
        drawn.lfHeight = -std::max(1, (12 * dpi() / scale + 48) / 96) * scale;
    logical.setScaledFont(fonts_.font(drawn, dpi(), nullptr));
    // A separate measuring font is needed only where the record's own font has another size:
    // height 0, or the stock font, whose record is -24 at 192 dpi while the program sees -12.
    // Otherwise measuredAt falls back to the record's font.
    if (legacy.lfHeight == 0 || legacy.lfHeight != logical.logFont().lfHeight)
        logical.setLegacyFont(fonts_.font(legacy, dpi() / scale, nullptr));
}

} // namespace ce
