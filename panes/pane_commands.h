// The pane work the float button carries out: its Capture and Release commands, and a
// captured application's other window taking over its pane.
#pragma once

#include <windows.h>

// Capture Top or Capture Bottom: the window in front goes into the pane. Unless the user has
// placed the splitter, a capture into an empty pane gives it the whole screen, or half of it
// when the other pane holds a window.
void CaptureForeground(bool isTop, HWND foreground);
// Release Top or Release Bottom: the pane's window gets the whole work area back; the other
// pane's window, if there is one, gets the whole screen and the front.
void ReleaseAndFillScreen(bool isTop);
// A captured application brought another of its windows forward: it takes over the pane, and
// the pane's old window stays where it is.
void TakeOverPane(bool isTop, HWND window);
