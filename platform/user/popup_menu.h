// Popup menus on the screen: TrackPopupMenuEx's modal loop and the windows of the open
// menu levels (the menu and every submenu opened from it), plus the introspection the
// emulator uses to dump and tap them.
#pragma once

#include "menu_loop_notifier.h"

#include "winuser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

// The window class of a popup menu level.
inline constexpr const char16_t* popupMenuClassName = u"#32768";
LRESULT CALLBACK popupMenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct PopupMenuItemView {
    std::u16string text; // as shown: without '&' marks
    UINT id = 0;
    bool grayed = false;
    bool checked = false;
    bool separator = false;
    bool submenu = false;
    RECT screenRect{};
};

class PopupMenuStack {
  public:
    PopupMenuStack();
    ~PopupMenuStack();

    // TrackPopupMenuEx: shows `menu` at `at` and runs until an item is chosen or the menu is
    // dismissed, telling `owner` of the loop (MenuLoopNotifier). Returns the chosen id with
    // TPM_RETURNCMD (0 for none), else TRUE; the command is posted to `owner` as WM_COMMAND
    // after the menu closed. FALSE when it could not open.
    UINT_PTR track(HMENU menu, UINT flags, POINT at, HWND owner);

    // A menu is open while its windows exist: killing the tracking process destroys them
    // without a word, and its loop never runs again.
    bool isOpen() const;
    // The open levels, outermost first, with their items as the user sees them.
    std::vector<std::vector<PopupMenuItemView>> openLevels() const;
    // A screen point of the item of open level `level` whose shown text is `text` (an exact
    // match, else one that ignores case): its middle, or the nearest point of its row that
    // no deeper level covers. Nullopt when there is no such item or it is all covered.
    std::optional<POINT> itemPoint(size_t level, std::u16string_view text) const;
    // Closes every level without a command (the emulator's reset, a window going away).
    void cancel();

    // For the menu windows' procedure.
    void paint(HWND window, HDC dc) const;

  private:
    struct Level {
        HMENU menu = nullptr;
        HWND window = nullptr;
        RECT screenRect{};
        std::vector<RECT> itemRects; // client coordinates
        int highlighted = -1;
        int parentItem = -1; // the item of the level below that opened this one
    };
    struct Hit {
        size_t level = 0;
        int item = -1;
    };

    void forgetAbandonedLevels();
    bool openLevel(HMENU menu, POINT at, UINT flags, const RECT* besideItem);
    // Closes the levels above `keep`; the item that opened them stays selected.
    void closeLevelsAbove(size_t keep);
    void layout(Level& level, POINT at, UINT flags, const RECT* besideItem) const;
    std::optional<Hit> hitTest(POINT screenPoint) const;
    // The menu of an open level and one of its items; null when there is none.
    const Menu* menuOf(size_t level) const;
    const MenuItem* itemOf(size_t level, int item) const;
    // Makes `item` the selection of `level` (-1 for none; a separator counts as none),
    // drawn at once and told to the owner.
    void select(size_t level, int item, SelectedBy by);
    void onStylus(UINT message, POINT screenPoint);
    // The item is taken: a command ends the loop, a submenu opens. A grayed item or none
    // ends the loop without a command from the keys and does nothing under the stylus.
    void activate(size_t level, int item, SelectedBy by);
    void openSubmenu(size_t level, int item, SelectedBy by);
    // The keys (popup_menu_keys.cpp): the arrows, Enter, Escape and mnemonic letters act on
    // the innermost open level.
    void onKey(const MSG& message);
    void onKeyDown(UINT vk);
    void onLetter(char16_t letter);
    bool runLoop();
    const Level* levelOf(HWND window) const;
    bool coveredAbove(size_t level, POINT point) const;

    std::vector<Level> levels_;
    MenuLoopNotifier notifier_;
    bool done_ = false;
    std::optional<UINT> chosen_;
    bool stylusDown_ = false;
    HFONT font_ = nullptr;
};

} // namespace ce
