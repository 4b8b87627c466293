// A stylus press on the page: a tap (which may follow a link) as long as the stylus stays
// within a few pixels of where it came down, a drag of the page once it has gone further.
// A drag never turns back into a tap.
#pragma once

#include "windows.h"

namespace ce::apps::help {

class StylusGesture {
  public:
    // `slop`: how far (screen pixels, each way) the stylus may wander in a tap.
    explicit StylusGesture(int slop) : slop_(slop) {}

    void press(POINT point);
    // Answers whether the press is now a drag.
    bool move(POINT point);
    // Ends the press; true when it was a tap.
    bool release(POINT point);

    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }
    POINT start() const { return start_; }

  private:
    int slop_;
    bool pressed_ = false;
    bool dragging_ = false;
    POINT start_ = {0, 0};
};

} // namespace ce::apps::help
