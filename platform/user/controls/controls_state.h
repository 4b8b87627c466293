// Per-device state of menus, dialogs and the standard controls: the menu handle table,
// the clipboard, the open popup menus and the dialogs' private data. A new window manager
// gets a fresh state when it registers the standard controls.
#pragma once

#include <memory>

namespace ce {

class WindowManager;
class MenuTable;
class Clipboard;
class PopupMenuStack;
class DialogManager;

class ControlsState {
  public:
    ControlsState();
    ~ControlsState();

    MenuTable& menus() { return *menus_; }
    Clipboard& clipboard() { return *clipboard_; }
    PopupMenuStack& popupMenus() { return *popupMenus_; }
    DialogManager& dialogs() { return *dialogs_; }

    // The state of the current device; null when no device is running.
    static ControlsState* current();
    // Replaces whatever state was kept for this window manager (a new device).
    static void resetFor(const WindowManager& windows);

  private:
    std::unique_ptr<MenuTable> menus_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<PopupMenuStack> popupMenus_;
    std::unique_ptr<DialogManager> dialogs_;
};

} // namespace ce
