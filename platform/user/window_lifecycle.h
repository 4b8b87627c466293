// Creating and destroying windows, and moving them in the window tree (SetParent).
#pragma once

#include "windows.h"

#include <memory>
#include <vector>

namespace ce {

class Process;
class Thread;
class Window;
class WindowManager;

class WindowLifecycle {
  public:
    explicit WindowLifecycle(WindowManager& windows);
    ~WindowLifecycle();

    // CreateWindowExW for the current thread. Null with the last error set on failure.
    HWND create(const CREATESTRUCTW& request);
    // DestroyWindow: activates another window first when this one is active, then
    // WM_DESTROY to the window and its children, WM_NCDESTROY, and destroys owned windows.
    bool destroy(Window& window);
    // Removes a window and its children without any message (a killed process).
    void destroySilently(Window& window);
    void destroyWindowsOf(const Process& process, bool sendMessages);

    // SetParent; a null parent makes the window top-level (its style is kept).
    Window* setParent(Window& window, Window* parent);

    // Frees destroyed windows. Their memory is kept until a message retrieval outside any
    // window procedure, so no caller up the stack is left with a dangling window.
    void freeDestroyed();

    // The frame insets the window's styles give it (border, caption).
    RECT frameFor(DWORD style) const;
    // Pocket PC caption bar height in pixels at scale 1 (a dialog title bar).
    static constexpr int kCaptionHeight = 24;
    int captionHeight() const;

  private:
    void sendDestroy(Window& window);
    void sendNcDestroy(Window& window);
    void unlink(Window& window);
    void release(Window& window);
    void detachFromTree(Window& window);
    void attachToTree(Window& window, Window* parent);

    WindowManager& windows_;
    std::vector<std::unique_ptr<Window>> destroyed_;
};

} // namespace ce
