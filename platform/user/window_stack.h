// The z-order of the top-level windows, front first: the topmost band, then the rest.
// A window's band is its WS_EX_TOPMOST bit; the stack keeps the bands apart. Owned windows
// stay just above their owner: they move with it, never go below it, and follow it into
// the topmost band and out of it, as Win32 does.
#pragma once

#include <vector>

namespace ce {

class Window;

class WindowStack {
  public:
    const std::vector<Window*>& frontToBack() const { return windows_; }
    bool contains(const Window& window) const;
    // Position from the front; -1 when not in the stack.
    int indexOf(const Window& window) const;

    // Adds a new window at the top of its band.
    void add(Window& window);
    void remove(Window& window);

    // The places a window can be moved to. The band follows the move: moving to the top
    // of the topmost band makes a window topmost, HWND_BOTTOM and HWND_NOTOPMOST make it
    // an ordinary window, inserting after a window joins that window's band.
    void moveToTopOfBand(Window& window);
    void makeTopmost(Window& window);
    void makeNotTopmost(Window& window);
    void moveToBottom(Window& window);
    void moveAfter(Window& window, Window& after);

    // The order that a move would give, without making it (to tell whether anything
    // changes).
    std::vector<Window*> orderAfterMove(Window& window, int place, Window* after) const;
    enum Place { Top, Topmost, NotTopmost, Bottom, After };

  private:
    // Makes the move in `order`, setting the band bits of the window and of its owned windows.
    static void move(Window& window, int place, Window* after, std::vector<Window*>& order);
    static void keepAboveOwner(Window& window, std::vector<Window*>& order);
    static void liftOwned(Window& owner, bool ownerWasTopmost, std::vector<Window*>& order);
    std::vector<Window*> windows_;
};

} // namespace ce
