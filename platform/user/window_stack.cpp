/*
 * Keeps top-level windows in one front-to-back vector whose leading run is the topmost band. The
 * public move methods all go through move, which sets the band bit, takes the window out,
 * reinserts it, and then repairs its place relative to its owner and the windows it owns. The band
 * bit lives in each window's extended style, not in the stack, so a move changes window state as
 * well as the vector. orderAfterMove runs the same code on a copy to preview the result.
 */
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
    // Counts the leading topmost windows, which is right only while the band is contiguous. The
    // result is order.size() when every window is topmost.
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
    // A window owned by a topmost window is topmost itself.
    if (Window* owner = window.owner(); owner != nullptr && owner->topmost())
        setTopmost(window, true);
    size_t at = window.topmost() ? 0 : bandBoundary(windows_);
    windows_.insert(windows_.begin() + static_cast<long>(at), &window);
}

void WindowStack::remove(Window& window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

std::vector<Window*> WindowStack::orderAfterMove(Window& window, int place, Window* after) const
{
    // Works on a copy; the band bits that the move sets are put back afterwards.
    std::vector<std::pair<Window*, bool>> bands;
    for (Window* w : windows_)
        bands.emplace_back(w, w->topmost());
    std::vector<Window*> order = windows_;
    move(window, place, after, order);
    for (auto [w, topmost] : bands)
        setTopmost(*w, topmost);
    return order;
}

void WindowStack::move(Window& window, int place, Window* after, std::vector<Window*>& order)
{
    // Read before the switch overwrites the bit; liftOwned needs it to tell whether the window has
    // just left the topmost band.
    bool wasTopmost = window.topmost();
    switch (place) {
    case Topmost: setTopmost(window, true); break;
    case NotTopmost:
    case Bottom: setTopmost(window, false); break;
    case After: setTopmost(window, after != nullptr && after->topmost()); break;
    default: break;
    }
    // The window comes out before the boundary is measured, so positions refer to the list without
    // it. Making B not topmost in [A, B, C], where A and B are topmost, leaves [A, C] with
    // boundary 1, and B goes in at index 1.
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
        // If the reference window is not in the list, the window goes to the start of the ordinary
        // band, or to the end of the topmost band if it is topmost.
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
    keepAboveOwner(window, order);
    liftOwned(window, wasTopmost, order);
}

void WindowStack::keepAboveOwner(Window& window, std::vector<Window*>& order)
{
    Window* owner = window.owner();
    // When the two are in different bands, the band order decides and the owner's position is left
    // out of it.
    if (owner == nullptr || owner->topmost() != window.topmost())
        return;
    auto self = std::find(order.begin(), order.end(), &window);
    auto at = std::find(order.begin(), order.end(), owner);
    if (at == order.end() || self < at)
        return;
    // Asked to go below its owner: it goes just above it instead.
    order.erase(self);
    // The owner is looked up again because erase invalidates the earlier iterator. Moving W after
    // X in [W, O, X], with O its owner, first gives [O, X, W] and ends as [W, O, X].
    order.insert(std::find(order.begin(), order.end(), owner), &window);
}

void WindowStack::liftOwned(Window& owner, bool ownerWasTopmost, std::vector<Window*>& order)
{
    std::vector<Window*> owned;
    for (Window* w : order) {
        if (w == &owner || w->owner() != &owner)
            continue;
        // Owned windows of a topmost window are topmost; they leave the band with it.
        bool follows = owner.topmost() ? !w->topmost() : (ownerWasTopmost && w->topmost());
        // A topmost owned window stays where it is if its owner is ordinary and was ordinary
        // before the move too.
        if (w->topmost() == owner.topmost() || follows)
            owned.push_back(w);
    }
    if (owned.empty())
        return;
    // The old bits are saved before being overwritten, since the recursive calls below need them
    // as ownerWasTopmost.
    std::vector<bool> wereTopmost;
    for (Window* w : owned) {
        wereTopmost.push_back(w->topmost());
        setTopmost(*w, owner.topmost());
        order.erase(std::find(order.begin(), order.end(), w));
    }
    auto at = std::find(order.begin(), order.end(), &owner);
    order.insert(at, owned.begin(), owned.end());
    // Windows owned by the lifted ones are raised in turn, so a whole ownership chain ends up
    // stacked in front of its root.
    for (size_t i = 0; i < owned.size(); ++i)
        liftOwned(*owned[i], wereTopmost[i], order);
}

void WindowStack::moveToTopOfBand(Window& window)
{
    move(window, Top, nullptr, windows_);
}

void WindowStack::makeTopmost(Window& window)
{
    move(window, Topmost, nullptr, windows_);
}

void WindowStack::makeNotTopmost(Window& window)
{
    move(window, NotTopmost, nullptr, windows_);
}

void WindowStack::moveToBottom(Window& window)
{
    move(window, Bottom, nullptr, windows_);
}

void WindowStack::moveAfter(Window& window, Window& after)
{
    move(window, After, &after, windows_);
}

} // namespace ce
