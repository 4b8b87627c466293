// Registers the system window classes of the standard controls and dialogs
// ("STATIC", "BUTTON", "EDIT", "COMBOBOX", "LISTBOX", the dialog class) with a new window manager.
#pragma once

namespace ce {

class WindowManager;

void registerStandardControls(WindowManager& windows);

} // namespace ce
