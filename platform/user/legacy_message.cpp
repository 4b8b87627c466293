/*
 * Converts message coordinates between screen pixels and the smaller units of a legacy program, in
 * both directions. A queued message is copied and the copy converted. For a procedure call,
 * ScaledMessage supplies a replacement lParam, which may point into the object itself, and its
 * destructor copies WINDOWPOS edits to the sender's structure. The object must therefore outlive
 * the call, and the sender's structure must outlive the object.
 */
#include "legacy_message.h"

namespace ce {

namespace {

bool carriesPoint(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCHITTEST ||
           message == WM_MOVE;
}

MSG convertQueued(const MSG& msg, const LegacyScaling& scaling, bool toLegacy)
{
    MSG converted = msg;
    if (!scaling.scales())
        return converted;
    // `pt` is converted for every message, but lParam only where it packs a point; elsewhere it
    // could be a key's data and must stay intact.
    converted.pt = toLegacy ? scaling.toLegacy(msg.pt) : scaling.toDevice(msg.pt);
    if (carriesPoint(msg.message))
        converted.lParam =
            toLegacy ? scaling.packedToLegacy(msg.lParam) : scaling.packedToDevice(msg.lParam);
    return converted;
}

} // namespace

MSG queuedToLegacy(const MSG& msg, const LegacyScaling& scaling)
{
    return convertQueued(msg, scaling, true);
}

MSG queuedToDevice(const MSG& msg, const LegacyScaling& scaling)
{
    return convertQueued(msg, scaling, false);
}

// The larger scale is the factor and the order gives the direction: from 1 to 2 divides by 2, from
// 2 to 1 multiplies by 2.
ScaledMessage::ScaledMessage(UINT message, WPARAM, LPARAM lParam, int from, int to)
    : scaling_(from > to ? from : to), toLegacy_(to > from), lParam_(lParam)
{
    bool record = message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED ||
                  message == WM_CREATE || message == WM_NCCREATE;
    // The original lParam passes through here, and `position_` stays null, so the destructor
    // writes nothing. A null record must stop here because the branches below dereference it.
    if (from == to || (record && lParam == 0))
        return;
    if (carriesPoint(message)) {
        lParam_ = toLegacy_ ? scaling_.packedToLegacy(lParam) : scaling_.packedToDevice(lParam);
    } else if (message == WM_SIZE) {
        lParam_ =
            toLegacy_ ? scaling_.packedSizeToLegacy(lParam) : scaling_.packedSizeToDevice(lParam);
    } else if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) {
        position_ = reinterpret_cast<WINDOWPOS*>(lParam);
        converted_ = convert(*position_);
        // `seen_` keeps the values as handed out, so the destructor can tell which ones the
        // procedure edited.
        seen_ = converted_;
        lParam_ = reinterpret_cast<LPARAM>(&converted_);
    } else if (message == WM_CREATE || message == WM_NCCREATE) {
        create_ = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The edges are converted and the size is taken from them: x 10 and cx 20 give edges 10
        // and 30, at factor 2 they become 20 and 60, so cx is 40.
        RECT rect{create_.x, create_.y, create_.x + create_.cx, create_.y + create_.cy};
        rect = toLegacy_ ? scaling_.toLegacy(rect) : scaling_.toDevice(rect);
        create_.x = rect.left;
        create_.y = rect.top;
        create_.cx = rect.right - rect.left;
        create_.cy = rect.bottom - rect.top;
        lParam_ = reinterpret_cast<LPARAM>(&create_);
    }
}

ScaledMessage::~ScaledMessage()
{
    if (position_ == nullptr)
        return;
    // Only what the procedure changed goes back, so odd screen values survive.
    WINDOWPOS& target = *position_;
    // These two have no units, so they are copied back without a comparison.
    target.hwndInsertAfter = converted_.hwndInsertAfter;
    target.flags = converted_.flags;
    // At factor 2 a screen x of 101 is no multiple of 2 and could not be rebuilt, so an unedited x
    // must not be written, even when y was.
    if (converted_.x != seen_.x || converted_.y != seen_.y) {
        POINT back = convertBack(POINT{converted_.x, converted_.y});
        if (converted_.x != seen_.x)
            target.x = back.x;
        if (converted_.y != seen_.y)
            target.y = back.y;
    }
    if (converted_.cx != seen_.cx)
        target.cx = lengthBack(converted_.cx);
    if (converted_.cy != seen_.cy)
        target.cy = lengthBack(converted_.cy);
}

WINDOWPOS ScaledMessage::convert(const WINDOWPOS& pos) const
{
    return toLegacy_ ? scaling_.toLegacy(pos) : scaling_.toDevice(pos);
}

POINT ScaledMessage::convertBack(POINT p) const
{
    return toLegacy_ ? scaling_.toDevice(p) : scaling_.toLegacy(p);
}

int ScaledMessage::lengthBack(int value) const
{
    return toLegacy_ ? scaling_.toDevice(value) : scaling_.lengthToLegacy(value);
}

} // namespace ce
