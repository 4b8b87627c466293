// One window: its class, texts, styles, longs, place in the window tree, geometry and the
// state the painter keeps for it. Geometry is kept relative to the parent's client area
// (screen coordinates for a top-level window).
#pragma once

#include "control_data.h"
#include "windows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ce {

class Bitmap;
class Thread;
class WindowClass;

class Window {
  public:
    Window(HWND handle, std::shared_ptr<WindowClass> windowClass, Thread& thread);
    ~Window();

    HWND handle() const { return handle_; }
    const WindowClass& windowClass() const { return *class_; }
    Thread& thread() const { return *thread_; }
    DWORD threadId() const;
    DWORD processId() const;

    const std::u16string& title() const { return title_; }
    void setTitle(std::u16string title) { title_ = std::move(title); }
    // Replaces `count` units at `position` (both held to the title): an edit control's text
    // changes a little at a time and need not be copied whole.
    void replaceInTitle(size_t position, size_t count, std::u16string_view text)
    {
        position = std::min(position, title_.size());
        title_.replace(position, std::min(count, title_.size() - position), text);
    }

    DWORD style() const { return style_; }
    void setStyle(DWORD style) { style_ = style; }
    DWORD exStyle() const { return exStyle_; }
    void setExStyle(DWORD exStyle) { exStyle_ = exStyle; }
    bool visibleFlag() const { return (style_ & WS_VISIBLE) != 0; }
    bool enabled() const { return (style_ & WS_DISABLED) == 0; }
    bool topmost() const { return (exStyle_ & WS_EX_TOPMOST) != 0; }
    bool isChild() const { return parent_ != nullptr; }

    LONG procToken() const { return procToken_; }
    void setProcToken(LONG token) { procToken_ = token; }
    LONG id() const { return id_; }
    void setId(LONG id) { id_ = id; }
    LONG userData() const { return userData_; }
    void setUserData(LONG data) { userData_ = data; }
    HINSTANCE instance() const { return instance_; }
    void setInstance(HINSTANCE instance) { instance_ = instance; }
    HMENU menu() const { return menu_; }
    void setMenu(HMENU menu) { menu_ = menu; }

    // The cbWndExtra bytes, read and written as 32-bit values at byte offsets.
    bool readExtra(int offset, LONG& value) const;
    bool writeExtra(int offset, LONG value, LONG& previous);

    // Tree. Children are kept front (top of the sibling z-order) first.
    Window* parent() const { return parent_; }
    void setParent(Window* parent) { parent_ = parent; }
    Window* owner() const { return owner_; }
    void setOwner(Window* owner) { owner_ = owner; }
    const std::vector<Window*>& children() const { return children_; }
    std::vector<Window*>& children() { return children_; }
    Window& root();
    bool isDescendantOf(const Window& ancestor) const;

    // Geometry. rect() is relative to the parent's client origin.
    const RECT& rect() const { return rect_; }
    void setRect(const RECT& rect) { rect_ = rect; }
    int width() const { return rect_.right - rect_.left; }
    int height() const { return rect_.bottom - rect_.top; }
    // The frame around the client area: left, top (border and caption), right, bottom.
    const RECT& frame() const { return frame_; }
    void setFrame(const RECT& frame) { frame_ = frame; }
    RECT screenRect() const;
    // The client area in client coordinates (0, 0, cx, cy).
    RECT clientRect() const;
    // The client origin in screen coordinates and in the coordinates of the root's surface.
    POINT clientOriginOnScreen() const;
    POINT clientOriginInRoot() const;
    // The window rectangle in the coordinates of its root's surface.
    RECT rectInRoot() const;

    // Visible with all its ancestors.
    bool reallyVisible() const;

    // Painting state: the invalid part of the client area (client coordinates).
    const RECT& updateRect() const { return update_; }
    bool hasUpdate() const;
    bool erasePending() const { return erase_; }
    void invalidate(const RECT& clientPart, bool erase);
    void validate();
    bool frameDirty() const { return frameDirty_; }
    void setFrameDirty(bool dirty)
    {
        frameDirty_ = dirty;
        if (dirty)
            mayNeedPaint();
    }
    // The windows of `thread` that may have something to paint, in no order: every window
    // with an update area or a dirty frame is among them (those that no longer have either
    // leave the list as it is read).
    static const std::vector<Window*>& paintCandidates(const Thread& thread);

    // The surface a top-level window draws into (its children draw into their root's).
    const std::shared_ptr<Bitmap>& surface() const { return surface_; }
    void setSurface(std::shared_ptr<Bitmap> surface) { surface_ = std::move(surface); }

    // Lifecycle.
    bool destroying() const { return destroying_; }
    void setDestroying() { destroying_ = true; }

    // The private data of the device's own window classes (see control_data.h).
    ControlData* controlData() const { return controlData_.get(); }
    void setControlData(std::unique_ptr<ControlData> data) { controlData_ = std::move(data); }

  private:
    void mayNeedPaint();

    // Per host thread: the device's threads are fibers of one host thread.
    static thread_local std::unordered_map<const Thread*, std::vector<Window*>> paintCandidates_;

    HWND handle_;
    std::shared_ptr<WindowClass> class_;
    Thread* thread_;
    std::u16string title_;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    LONG procToken_ = 0;
    LONG id_ = 0;
    LONG userData_ = 0;
    HINSTANCE instance_ = nullptr;
    HMENU menu_ = nullptr;
    std::vector<unsigned char> extra_;
    Window* parent_ = nullptr;
    Window* owner_ = nullptr;
    std::vector<Window*> children_;
    RECT rect_{};
    RECT frame_{};
    RECT update_{};
    bool erase_ = false;
    bool frameDirty_ = false;
    bool paintCandidate_ = false;
    std::shared_ptr<Bitmap> surface_;
    bool destroying_ = false;
    std::unique_ptr<ControlData> controlData_;
};

} // namespace ce
