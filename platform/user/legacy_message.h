// A message's parameters as a window procedure of another view of the screen sees them: a
// legacy program's procedure gets its coordinates divided, and what it hands on to another
// process's procedure is multiplied back. The messages that carry coordinates are converted:
// the mouse messages and WM_NCHITTEST (a point), WM_MOVE (a point), WM_SIZE (a size),
// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED (a WINDOWPOS), WM_NCCREATE and WM_CREATE (a
// CREATESTRUCTW). The procedure's edits of a WINDOWPOS are written back when the scope ends,
// each changed field converted back and every other left exactly as it was.
#pragma once

#include "base/legacy_scaling.h"

#include "windows.h"

namespace ce {

class ScaledMessage {
  public:
    // Parameters in units of scale `from` (1 is the screen's) for a procedure of `to`.
    ScaledMessage(UINT message, WPARAM wParam, LPARAM lParam, int from, int to);
    ~ScaledMessage();
    ScaledMessage(const ScaledMessage&) = delete;
    ScaledMessage& operator=(const ScaledMessage&) = delete;

    LPARAM lParam() const { return lParam_; }

  private:
    WINDOWPOS convert(const WINDOWPOS& pos) const;
    POINT convertBack(POINT p) const;
    int lengthBack(int value) const;

    LegacyScaling scaling_;
    bool toLegacy_ = false;
    LPARAM lParam_;
    WINDOWPOS* position_ = nullptr;
    WINDOWPOS seen_{}, converted_{};
    CREATESTRUCTW create_{};
};

// A message taken from a queue as a process of `scaling` reads it (MSG.pt, and the point of
// a mouse message, divided), and such a message on the screen again (multiplied).
MSG queuedToLegacy(const MSG& msg, const LegacyScaling& scaling);
MSG queuedToDevice(const MSG& msg, const LegacyScaling& scaling);

} // namespace ce
