#include "window_finder.h"

#include "core/device.h"
#include "core/text.h"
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

POINT WindowFinder::centreOf(const Window& window) const
{
    RECT r = window.screenRect();
    const DeviceProfile& profile = windows_.device().profile();
    RECT screen = {0, 0, profile.screenWidth, profile.screenHeight};
    RECT onScreen;
    if (IntersectRect(&onScreen, &r, &screen))
        r = onScreen;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace ce::emu
