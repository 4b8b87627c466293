#include "compositor.h"

#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "window.h"
#include "window_manager.h"
#include "window_stack.h"

namespace ce {

Compositor::Compositor(WindowManager& windows) : windows_(windows) {}

void Compositor::compose()
{
    Bitmap& screen = windows_.gdi().screen();
    RECT all{0, 0, screen.width(), screen.height()};
    screen.fill(all, RGB(0, 0, 0));
    const auto& order = windows_.stack().frontToBack();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Window& w = **it;
        if (!w.visibleFlag() || !w.surface())
            continue;
        const Bitmap& surface = *w.surface();
        screen.copyFrom(surface, RECT{0, 0, surface.width(), surface.height()}, w.rect().left,
                        w.rect().top, all);
    }
}

} // namespace ce
