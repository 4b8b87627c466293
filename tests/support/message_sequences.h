// Named expected sequences for MessageRecorder::matches, as Wine's message tests name their
// tables (WmShowVisibleSeq, WmSWP_...Seq): what the window manager sends for one step that
// many scenarios share. Each takes the windows it concerns; join them, and a test's own
// rows, with +.
#pragma once

#include "support/message_recorder.h"
#include "user/shell_position_flags.h"

#include <optional>

namespace tandemo::test::seq {

namespace detail {

// A position message, comparing the WINDOWPOS flags when they are given.
inline ExpectedMessage position(HWND window, UINT message, std::optional<UINT> flags)
{
    if (!flags)
        return {window, message, sent};
    return {window, message, sent | posflags, 0, 0, *flags};
}

inline Sequence positioned(HWND window, std::optional<UINT> flags)
{
    return {position(window, WM_WINDOWPOSCHANGING, flags),
            position(window, WM_WINDOWPOSCHANGED, flags)};
}

inline Sequence visibility(HWND window, BOOL shown, std::optional<UINT> flags)
{
    return Sequence{{window, WM_SHOWWINDOW, sent | wparam, static_cast<WPARAM>(shown)}} +
           positioned(window, flags);
}

} // namespace detail

// CreateWindowExW of a window without a frame at `place` (in its parent's client
// coordinates): WM_CREATE, then its size and its place.
inline Sequence created(HWND window, const RECT& place)
{
    const LPARAM size = MAKELPARAM(place.right - place.left, place.bottom - place.top);
    return {
        {window, WM_CREATE, sent},
        {window, WM_SIZE, sent | lparam, 0, size},
        {window, WM_MOVE, sent | lparam, 0, MAKELPARAM(place.left, place.top)},
    };
}

// A SetWindowPos that changed the window: WM_WINDOWPOSCHANGING, then WM_WINDOWPOSCHANGED;
// with `flags`, both carry those.
inline Sequence positioned(HWND window)
{
    return detail::positioned(window, std::nullopt);
}
inline Sequence positioned(HWND window, UINT flags)
{
    return detail::positioned(window, flags);
}

// A SetWindowPos that found nothing to change: WM_WINDOWPOSCHANGING alone.
inline Sequence unchanged(HWND window, UINT flags)
{
    return {detail::position(window, WM_WINDOWPOSCHANGING, flags)};
}

// ShowWindow showing or hiding the window: WM_SHOWWINDOW, then the position messages.
inline Sequence shown(HWND window)
{
    return detail::visibility(window, TRUE, std::nullopt);
}
inline Sequence shown(HWND window, UINT flags)
{
    return detail::visibility(window, TRUE, flags);
}
inline Sequence hidden(HWND window)
{
    return detail::visibility(window, FALSE, std::nullopt);
}

// SW_MINIMIZE: the window goes to the back, its WM_WINDOWPOSCHANGED marked
// ce::kMinimizedToBackFlag.
inline Sequence minimised(HWND window)
{
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    return {detail::position(window, WM_WINDOWPOSCHANGING, keep),
            detail::position(window, WM_WINDOWPOSCHANGED, keep | ce::kMinimizedToBackFlag)};
}

// The focus passing from one window to another; each names the other only when both belong
// to one thread. `extra` marks both messages (defwinproc when DefWindowProcW moves it).
inline Sequence focusMoved(HWND from, HWND to, bool sameThread = true, unsigned extra = 0)
{
    const WPARAM fromNamed = sameThread ? reinterpret_cast<WPARAM>(from) : 0;
    const WPARAM toNamed = sameThread ? reinterpret_cast<WPARAM>(to) : 0;
    Sequence sequence;
    if (from != nullptr)
        sequence.push_back({from, WM_KILLFOCUS, sent | wparam | extra, toNamed});
    sequence.push_back({to, WM_SETFOCUS, sent | wparam | extra, fromNamed});
    return sequence;
}

// One window taking the activation and the focus over from another.
struct Activation {
    HWND from = nullptr; // the window that had them, if any
    HWND to = nullptr;
    WPARAM state = WA_ACTIVE; // or WA_CLICKACTIVE, for a stylus press
    // Within one thread the messages name the other window; across threads they name none.
    bool sameThread = true;
};

// WM_NCACTIVATE and WM_ACTIVATE to the old window, then to the new one, whose
// DefWindowProcW moves the focus.
inline Sequence activation(const Activation& change)
{
    const LPARAM fromNamed = change.sameThread ? reinterpret_cast<LPARAM>(change.from) : 0;
    const LPARAM toNamed = change.sameThread ? reinterpret_cast<LPARAM>(change.to) : 0;
    Sequence sequence;
    if (change.from != nullptr) {
        sequence.push_back({change.from, WM_NCACTIVATE, sent | wparam, FALSE});
        sequence.push_back(
            {change.from, WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, toNamed});
    }
    sequence.push_back({change.to, WM_NCACTIVATE, sent | wparam, TRUE});
    sequence.push_back({change.to, WM_ACTIVATE, sent | wparam | lparam, change.state, fromNamed});
    return sequence + focusMoved(change.from, change.to, change.sameThread, defwinproc);
}

// SetWindowPos without SWP_NOACTIVATE (ShowWindow of a hidden window): WM_WINDOWPOSCHANGING,
// the activation, then WM_WINDOWPOSCHANGED; each with its flags when given.
inline Sequence activatedWhilePositioned(const Activation& change,
                                         std::optional<UINT> changing = std::nullopt,
                                         std::optional<UINT> changed = std::nullopt)
{
    return Sequence{detail::position(change.to, WM_WINDOWPOSCHANGING, changing)} +
           activation(change) + Sequence{detail::position(change.to, WM_WINDOWPOSCHANGED, changed)};
}

// An activation that first raises the new window to the top of its band.
inline Sequence raisedAndActivated(const Activation& change)
{
    return positioned(change.to) + activation(change);
}

// A stylus tap at a client point of the window that takes it: down and up, posted.
inline Sequence tapped(HWND window, POINT client)
{
    const LPARAM at = MAKELPARAM(client.x, client.y);
    return {
        {window, WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, at},
        {window, WM_LBUTTONUP, posted | wparam | lparam, 0, at},
    };
}

// DestroyWindow of a window (and its one child): WM_DESTROY to the parent first, then
// WM_NCDESTROY to the child first.
inline Sequence destroyed(HWND window, HWND child = nullptr)
{
    if (child == nullptr)
        return {{window, WM_DESTROY, sent}, {window, WM_NCDESTROY, sent}};
    return {
        {window, WM_DESTROY, sent},
        {child, WM_DESTROY, sent},
        {child, WM_NCDESTROY, sent},
        {window, WM_NCDESTROY, sent},
    };
}

} // namespace tandemo::test::seq
