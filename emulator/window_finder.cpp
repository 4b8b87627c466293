/*
 * Searches the device's windows and computes where they lie on the screen. Each search runs over
 * frontToBack, a flat list built anew from the window tree, so the first match is the front-most
 * one. The searches by control identifier and by class also ask that part of the window overlaps
 * the screen; find does not.
 */
#include "window_finder.h"

#include "device/device.h"
#include "base/text.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include <algorithm>

namespace ce::emu {

namespace {

void appendInDrawingOrder(const Window& window, std::vector<const Window*>& out)
{
    for (const Window* child : window.children())
        appendInDrawingOrder(*child, out);
    out.push_back(&window);
}

} // namespace

std::vector<const Window*> WindowFinder::frontToBack() const
{
    std::vector<const Window*> all;
    for (const Window* top : windows_.topLevelWindows())
        appendInDrawingOrder(*top, all);
    return all;
}

const Window* WindowFinder::find(const std::string& name, bool visibleOnly) const
{
    std::u16string wanted = utf8ToUtf16(name);
    std::vector<const Window*> all = frontToBack();
    // Hidden windows count here too: if the class exists but none of its windows is visible and
    // visibleOnly is set, the answer is null and titles are not tried.
    bool classExists = std::any_of(all.begin(), all.end(), [&](const Window* w) {
        return equalsIgnoreCase(w->windowClass().name(), wanted);
    });
    for (const Window* w : all) {
        bool matches =
            classExists ? equalsIgnoreCase(w->windowClass().name(), wanted) : w->title() == wanted;
        if (matches && (!visibleOnly || w->reallyVisible()))
            return w;
    }
    return nullptr;
}

RECT WindowFinder::onScreen(const RECT& rect) const
{
    const DeviceProfile& profile = windows_.profile();
    RECT screen = {0, 0, profile.screenWidth, profile.screenHeight};
    RECT part{};
    IntersectRect(&part, &rect, &screen);
    return part;
}

bool WindowFinder::showing(const Window& window) const
{
    RECT part = onScreen(window.screenRect());
    return window.reallyVisible() && !IsRectEmpty(&part);
}

const Window* WindowFinder::findByControlId(LONG id) const
{
    for (const Window* w : frontToBack()) {
        if (w->isChild() && w->id() == id && showing(*w))
            return w;
    }
    return nullptr;
}

std::vector<const Window*> WindowFinder::visibleWithClass(std::u16string_view className) const
{
    std::vector<const Window*> found;
    for (const Window* w : frontToBack()) {
        if (equalsIgnoreCase(w->windowClass().name(), className) && showing(*w))
            found.push_back(w);
    }
    return found;
}

// A window spanning x 200 to 280 on a 240-wide screen gives x 220, the middle of 200 to 240. One
// with no part on the screen keeps the centre of its full rectangle.
POINT WindowFinder::centreOf(const Window& window) const
{
    RECT r = window.screenRect();
    RECT part = onScreen(r);
    if (!IsRectEmpty(&part))
        r = part;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace ce::emu
