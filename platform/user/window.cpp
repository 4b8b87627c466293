/*
 * Holds one window's place in the tree and works out its geometry, extra bytes and paint state
 * from it. Coordinates are found by walking up the parents, adding each frame on the way.
 * Invalidating a window or dirtying its frame puts it on its thread's candidate list; it leaves
 * that list when the list is next read with nothing left to paint, or in the destructor.
 */
#include "window.h"

#include "gdi/bitmap.h"
#include "kernel/process.h"
#include "window_class.h"

#include <algorithm>
#include <cstring>

namespace ce {

// Members are initialised in the order they are declared, so class_ is set before procToken_ and
// extra_ read through it; by then the parameter has been moved from.
Window::Window(HWND handle, std::shared_ptr<WindowClass> windowClass, Thread& thread)
    : handle_(handle), class_(std::move(windowClass)), thread_(&thread),
      procToken_(class_->procToken()), extra_(class_->windowExtraBytes(), 0)
{
}

Window::~Window()
{
    // Without this the list would keep a dangling pointer to the window.
    if (paintCandidate_) {
        std::vector<Window*>& candidates = paintCandidates_[thread_];
        candidates.erase(std::remove(candidates.begin(), candidates.end(), this), candidates.end());
    }
}

thread_local std::unordered_map<const Thread*, std::vector<Window*>> Window::paintCandidates_;

const std::vector<Window*>& Window::paintCandidates(const Thread& thread)
{
    // The result is the live list: invalidating a window of this thread may append to it, so
    // iterators do not survive that.
    std::vector<Window*>& candidates = paintCandidates_[&thread];
    auto done = std::remove_if(candidates.begin(), candidates.end(), [](Window* w) {
        if (w->hasUpdate() || w->frameDirty_)
            return false;
        // Clearing the flag lets mayNeedPaint add the window again later.
        w->paintCandidate_ = false;
        return true;
    });
    candidates.erase(done, candidates.end());
    return candidates;
}

void Window::mayNeedPaint()
{
    // The flag keeps a window from being listed twice.
    if (!paintCandidate_) {
        paintCandidate_ = true;
        paintCandidates_[thread_].push_back(this);
    }
}

DWORD Window::threadId() const
{
    return thread_->id();
}

DWORD Window::processId() const
{
    return thread_->process().id();
}

bool Window::readExtra(int offset, LONG& value) const
{
    // The whole value must fit: with 8 extra bytes, offset 4 is accepted and 5 is not. Offsets may
    // be unaligned, hence memcpy.
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG) > extra_.size())
        return false;
    std::memcpy(&value, extra_.data() + offset, sizeof(LONG));
    return true;
}

bool Window::writeExtra(int offset, LONG value, LONG& previous)
{
    // Checks the range and saves the old value before it is overwritten.
    if (!readExtra(offset, previous))
        return false;
    std::memcpy(extra_.data() + offset, &value, sizeof(LONG));
    return true;
}

Window& Window::root()
{
    Window* w = this;
    while (w->parent_ != nullptr)
        w = w->parent_;
    return *w;
}

bool Window::isDescendantOf(const Window& ancestor) const
{
    // Starts at the parent, so a window is not its own descendant.
    for (const Window* w = parent_; w != nullptr; w = w->parent_) {
        if (w == &ancestor)
            return true;
    }
    return false;
}

POINT Window::clientOriginOnScreen() const
{
    // A child at left 10 with a 1 pixel frame, in a top-level window at left 100 with a 3 pixel
    // frame, has its origin at 11 + 103 = 114.
    POINT origin{rect_.left + frame_.left, rect_.top + frame_.top};
    if (parent_ != nullptr) {
        POINT p = parent_->clientOriginOnScreen();
        origin.x += p.x;
        origin.y += p.y;
    }
    return origin;
}

RECT Window::screenRect() const
{
    RECT r = rect_;
    if (parent_ != nullptr) {
        POINT p = parent_->clientOriginOnScreen();
        r.left += p.x;
        r.right += p.x;
        r.top += p.y;
        r.bottom += p.y;
    }
    return r;
}

RECT Window::clientRect() const
{
    LONG cx = width() - frame_.left - frame_.right;
    LONG cy = height() - frame_.top - frame_.bottom;
    return RECT{0, 0, cx > 0 ? cx : 0, cy > 0 ? cy : 0};
}

RECT Window::rectInRoot() const
{
    // The root's surface includes its frame and starts at 0, 0 wherever the window is on screen.
    // This and clientOriginInRoot call each other up the tree until they end here.
    if (parent_ == nullptr)
        return RECT{0, 0, width(), height()};
    POINT p = parent_->clientOriginInRoot();
    return RECT{rect_.left + p.x, rect_.top + p.y, rect_.right + p.x, rect_.bottom + p.y};
}

POINT Window::clientOriginInRoot() const
{
    RECT r = rectInRoot();
    return POINT{r.left + frame_.left, r.top + frame_.top};
}

bool Window::reallyVisible() const
{
    for (const Window* w = this; w != nullptr; w = w->parent_) {
        if (!w->visibleFlag())
            return false;
    }
    return true;
}

bool Window::hasUpdate() const
{
    return update_.right > update_.left && update_.bottom > update_.top;
}

void Window::invalidate(const RECT& clientPart, bool erase)
{
    RECT client = clientRect();
    RECT part{std::max(clientPart.left, client.left), std::max(clientPart.top, client.top),
              std::min(clientPart.right, client.right), std::min(clientPart.bottom, client.bottom)};
    if (part.right <= part.left || part.bottom <= part.top)
        return;
    mayNeedPaint();
    if (!hasUpdate()) {
        update_ = part;
    } else {
        // One bounding rectangle is kept: parts (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0,
        // 60, 60), including the area between them.
        update_.left = std::min(update_.left, part.left);
        update_.top = std::min(update_.top, part.top);
        update_.right = std::max(update_.right, part.right);
        update_.bottom = std::max(update_.bottom, part.bottom);
    }
    // Once asked for, erasing stays pending until validate, even if later calls do not want it.
    erase_ = erase_ || erase;
}

void Window::validate()
{
    // A dirty frame is left as it is, so the window may remain a paint candidate.
    update_ = RECT{};
    erase_ = false;
}

} // namespace ce
