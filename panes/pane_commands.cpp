// The pane work of the float button's commands and of a window taking over its pane.
#include "panes/pane_commands.h"

#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "splitter/splitter_window.h"

#include <aygshell.h>

void CaptureForeground(bool isTop, HWND foreground)
{
    SHSipPreference(foreground, SIP_FORCEDOWN);
    const PaneSlot& other = PaneSlotOf(!isTop);
    // A window cannot be in both panes at once.
    if (foreground == NULL || foreground == other.window) {
        return;
    }
    if (!barDrag.splitterMovedByUser && PaneSlotOf(isTop).window == NULL) {
        SplitPreset preset =
            other.window != NULL ? SPLIT_MIDDLE : (isTop ? SPLIT_BOTTOM : SPLIT_TOP);
        ApplySplitPreset(preset, true);
    }
    ReleasePane(isTop, true);
    CapturePane(isTop, foreground);
}

void ReleaseAndFillScreen(bool isTop)
{
    const PaneSlot& other = PaneSlotOf(!isTop);
    if (other.window != NULL) {
        ApplySplitPreset(isTop ? SPLIT_TOP : SPLIT_BOTTOM, true);
        SetForegroundWindow(other.window);
    }
    ReleasePane(isTop, true);
    ForgetSplitterMove();
    RestackPanes();
}

void TakeOverPane(bool isTop, HWND window)
{
    // A window already held by the other pane stays there: capturing it twice would make
    // its replacement procedure its own saved procedure.
    if (window == PaneSlotOf(!isTop).window) {
        return;
    }
    SHSipPreference(window, SIP_FORCEDOWN);
    ReleasePane(isTop, false);
    CapturePane(isTop, window);
}
