#include "window_stack.h"

#include "window.h"

#include <algorithm>

namespace ce {

namespace {

void setTopmost(Window& window, bool topmost)
{
    DWORD ex = window.exStyle();
    window.setExStyle(topmost ? (ex | WS_EX_TOPMOST) : (ex & ~DWORD(WS_EX_TOPMOST)));
}

// Index of the first window outside the topmost band.
size_t bandBoundary(const std::vector<Window*>& order)
{
    size_t i = 0;
    while (i < order.size() && order[i]->topmost())
        ++i;
    return i;
}

} // namespace

bool WindowStack::contains(const Window& window) const
{
    return indexOf(window) >= 0;
}

int WindowStack::indexOf(const Window& window) const
{
    auto it = std::find(windows_.begin(), windows_.end(), &window);
    return it == windows_.end() ? -1 : static_cast<int>(it - windows_.begin());
}

void WindowStack::add(Window& window)
{
    size_t at = window.topmost() ? 0 : bandBoundary(windows_);
    windows_.insert(windows_.begin() + static_cast<long>(at), &window);
}

void WindowStack::remove(Window& window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

std::vector<Window*> WindowStack::orderAfterMove(Window& window, int place, Window* after) const
{
    // Works on a copy: the band bits are only read here, the real move sets them.
    std::vector<Window*> order = windows_;
    bool wasTopmost = window.topmost();
    bool becomes = wasTopmost;
    switch (place) {
    case Topmost: becomes = true; break;
    case NotTopmost:
    case Bottom: becomes = false; break;
    case After: becomes = after != nullptr && after->topmost(); break;
    default: break;
    }
    setTopmost(window, becomes);
    apply(window, place, after, order);
    setTopmost(window, wasTopmost);
    return order;
}

void WindowStack::apply(Window& window, int place, Window* after, std::vector<Window*>& order) const
{
    order.erase(std::remove(order.begin(), order.end(), &window), order.end());
    size_t at = 0;
    size_t boundary = bandBoundary(order);
    switch (place) {
    case Top:
    case Topmost:
    case NotTopmost: at = window.topmost() ? 0 : boundary; break;
    case Bottom: at = order.size(); break;
    case After: {
        auto it = std::find(order.begin(), order.end(), after);
        at = it == order.end() ? boundary : static_cast<size_t>(it - order.begin()) + 1;
        break;
    }
    }
    // Never cross into the other band.
    if (window.topmost())
        at = std::min(at, boundary);
    else
        at = std::max(at, boundary);
    order.insert(order.begin() + static_cast<long>(at), &window);
    liftOwned(window, order);
}

void WindowStack::liftOwned(Window& owner, std::vector<Window*>& order)
{
    std::vector<Window*> owned;
    for (Window* w : order) {
        if (w != &owner && w->owner() == &owner && w->topmost() == owner.topmost())
            owned.push_back(w);
    }
    if (owned.empty())
        return;
    for (Window* w : owned)
        order.erase(std::find(order.begin(), order.end(), w));
    auto at = std::find(order.begin(), order.end(), &owner);
    order.insert(at, owned.begin(), owned.end());
    for (Window* w : owned)
        liftOwned(*w, order);
}

void WindowStack::moveToTopOfBand(Window& window)
{
    windows_ = orderAfterMove(window, Top, nullptr);
}

void WindowStack::makeTopmost(Window& window)
{
    setTopmost(window, true);
    apply(window, Topmost, nullptr, windows_);
}

void WindowStack::makeNotTopmost(Window& window)
{
    setTopmost(window, false);
    apply(window, NotTopmost, nullptr, windows_);
}

void WindowStack::moveToBottom(Window& window)
{
    setTopmost(window, false);
    apply(window, Bottom, nullptr, windows_);
}

void WindowStack::moveAfter(Window& window, Window& after)
{
    setTopmost(window, after.topmost());
    apply(window, After, &after, windows_);
}

} // namespace ce
