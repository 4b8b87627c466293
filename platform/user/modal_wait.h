// Waiting inside the modal loops of popup menus and dialogs when their thread has nothing
// to retrieve.
#pragma once

#include <functional>

namespace ce {

// On the thread's own fiber: lets the device run until the thread has a message. On the
// device's own stack (a loop started by a test or an event-driven thread): does one unit
// of device work. False when nothing can ever arrive, so the loop must give up.
bool waitForModalInput();

// Replaces the waiting while set: a test that opens a menu or a modal dialog from the
// device's own stack feeds input from here. A hook that returns false ends the loop.
void setModalIdleHook(std::function<bool()> hook);

} // namespace ce
