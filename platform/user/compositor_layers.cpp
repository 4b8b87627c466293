#include "compositor_layers.h"

#include "compositor_region.h"
#include "gdi/bitmap.h"
#include "window.h"
#include "window_stack.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ce {

namespace {

bool sameLayer(const Layer& a, const Layer& b)
{
    return a.window == b.window && sameRect(a.rect, b.rect) && a.origin.x == b.origin.x &&
           a.origin.y == b.origin.y;
}

// The surface's rectangle on the screen, held to it (in 64 bits: a window may lie anywhere).
RECT placeOnScreen(POINT origin, const Bitmap& surface, const RECT& screen)
{
    long long left = std::max<long long>(origin.x, screen.left);
    long long top = std::max<long long>(origin.y, screen.top);
    long long right =
        std::min<long long>(static_cast<long long>(origin.x) + surface.width(), screen.right);
    long long bottom =
        std::min<long long>(static_cast<long long>(origin.y) + surface.height(), screen.bottom);
    if (left >= right || top >= bottom)
        return RECT{};
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                static_cast<LONG>(bottom)};
}

} // namespace

void collectLayers(const WindowStack& stack, const RECT& screen, std::vector<Layer>& layers)
{
    layers.clear();
    RectangleList uncovered(screen);
    // Once the list of uncovered parts would grow too long, every window counts as showing.
    bool tracking = true;
    for (Window* window : stack.frontToBack()) {
        if (!window->visibleFlag() || !window->surface())
            continue;
        Bitmap& surface = *window->surface();
        POINT origin{window->rect().left, window->rect().top};
        RECT rect = placeOnScreen(origin, surface, screen);
        if (rect.left >= rect.right)
            continue;
        if (tracking) {
            bool shows = false;
            uncovered.forEachPartIn(rect, [&shows](const RECT&) { shows = true; });
            if (!shows)
                continue;
        }
        layers.push_back(Layer{window->handle(), rect, origin, &surface});
        if (tracking) {
            tracking = uncovered.subtract(rect);
            if (uncovered.empty())
                break;
        }
    }
}

RECT layerChanges(const std::vector<Layer>& before, const std::vector<Layer>& after)
{
    size_t same = 0;
    while (same < before.size() && same < after.size() && sameLayer(before[same], after[same]))
        ++same;
    RECT changes{};
    if (same == before.size() && same == after.size())
        return changes;
    // The rest of `before` by window, to find each layer of `after` in it.
    std::vector<std::pair<uintptr_t, size_t>> earlier;
    for (size_t i = same; i < before.size(); ++i)
        earlier.emplace_back(reinterpret_cast<uintptr_t>(before[i].window), i);
    std::sort(earlier.begin(), earlier.end());
    std::vector<bool> kept(before.size(), false);
    // The layers that stayed as they were, by their index in `before`, in the order of `after`.
    std::vector<size_t> stayed;
    std::vector<const Layer*> stayedLayers;
    for (size_t j = same; j < after.size(); ++j) {
        const Layer& layer = after[j];
        uintptr_t window = reinterpret_cast<uintptr_t>(layer.window);
        auto it =
            std::lower_bound(earlier.begin(), earlier.end(), std::make_pair(window, size_t{0}));
        if (it != earlier.end() && it->first == window && sameLayer(before[it->second], layer)) {
            kept[it->second] = true;
            stayed.push_back(it->second);
            stayedLayers.push_back(&layer);
        } else {
            changes = unite(changes, layer.rect);
        }
    }
    for (size_t i = same; i < before.size(); ++i) {
        if (!kept[i])
            changes = unite(changes, before[i].rect);
    }
    // Layers that stayed but changed places in the order: those from the first to the last
    // out of place (before and after them, each layer has the same ones above it).
    std::vector<size_t> inOrder = stayed;
    std::sort(inOrder.begin(), inOrder.end());
    size_t first = 0, end = stayed.size();
    while (first < end && stayed[first] == inOrder[first])
        ++first;
    while (end > first && stayed[end - 1] == inOrder[end - 1])
        --end;
    for (size_t k = first; k < end; ++k)
        changes = unite(changes, stayedLayers[k]->rect);
    return changes;
}

} // namespace ce
