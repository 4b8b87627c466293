/*
 * Gathers what changed since the last compose into one bounding rectangle and paints only that
 * again. pendingChanges() refills current_ and compares it with shown_, so it must run before
 * composeArea(), which reads current_. After painting, compose() clears the change records and
 * makes current_ the list that the next comparison starts from.
 */
#include "compositor.h"

#include "compositor_region.h"
#include "gdi/bitmap.h"
#include "gdi/canvas.h"
#include "gdi/gdi.h"
#include "window_manager.h"
#include "window_stack.h"

namespace ce {

namespace {

constexpr COLORREF kDesktopBackground = RGB(0, 0, 0);

void copyLayerPart(Bitmap& screen, const Layer& layer, const RECT& part)
{
    // The surface is read in its own coordinates: with the origin at x 100, a part starting at
    // screen x 120 comes from column 20.
    screen.copyFrom(*layer.surface, offsetRect(part, -layer.origin.x, -layer.origin.y), part.left,
                    part.top, part);
}

} // namespace

Compositor::Compositor(WindowManager& windows) : windows_(windows) {}

void Compositor::invalidate(const RECT& area)
{
    invalid_ = unite(invalid_, area);
}

RECT Compositor::pendingChanges()
{
    Bitmap& screen = windows_.gdi().screen();
    RECT bounds = screen.bounds();
    collectLayers(windows_.stack(), bounds, current_);
    RECT changes = unite(layerChanges(shown_, current_), invalid_);
    for (const Layer& layer : current_) {
        RECT painted = layer.surface->changedArea();
        if (painted.left < painted.right)
            changes = unite(changes, intersect(offsetRect(painted, layer.origin.x, layer.origin.y),
                                               layer.rect));
    }
    // Drawing on the screen's own device context lasts until the windows are composed again.
    changes = unite(changes, screen.changedArea());
    return intersect(changes, bounds);
}

bool Compositor::needsCompose()
{
    return !isEmpty(pendingChanges());
}

bool Compositor::compose()
{
    RECT changes = pendingChanges();
    if (isEmpty(changes)) {
        lastChange_ = RECT{};
        return false;
    }
    composeArea(changes);
    // Cleared only after painting, so that what the copies above record as changed does not call
    // for another compose.
    windows_.gdi().screen().clearChanges();
    for (const Layer& layer : current_)
        layer.surface->clearChanges();
    // The old list ends up in current_, where collectLayers() clears and refills it.
    shown_.swap(current_);
    invalid_ = RECT{};
    lastChange_ = changes;
    ++changeCount_;
    return true;
}

void Compositor::composeArea(const RECT& area)
{
    Bitmap& screen = windows_.gdi().screen();
    RectangleList uncovered(area);
    for (const Layer& layer : current_) {
        if (uncovered.empty())
            break;
        uncovered.forEachPartIn(layer.rect,
                                [&](const RECT& part) { copyLayerPart(screen, layer, part); });
        // Parts already copied do no harm when the list gets too long: the fallback paints the
        // whole area again.
        if (!uncovered.subtract(layer.rect)) {
            composeBackToFront(area);
            return;
        }
    }
    for (const RECT& rest : uncovered.rectangles())
        screen.fill(rest, kDesktopBackground);
}

void Compositor::composeBackToFront(const RECT& area)
{
    // Too scattered to track what is uncovered: every layer in the area, the front one last.
    Bitmap& screen = windows_.gdi().screen();
    screen.fill(area, kDesktopBackground);
    // current_ runs front to back, so walking it in reverse lets nearer windows overwrite those
    // behind.
    for (auto it = current_.rbegin(); it != current_.rend(); ++it) {
        RECT part = intersect(it->rect, area);
        if (!isEmpty(part))
            copyLayerPart(screen, *it, part);
    }
}

} // namespace ce
