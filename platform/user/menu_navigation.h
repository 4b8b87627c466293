// Moving through a menu's items with the keys, as Win32 popup menus do: the arrows step over
// separators (grayed items can be selected, not chosen) and wrap around; an '&' marks the
// letter that picks an item.
#pragma once

#include "menu.h"

#include <vector>

namespace ce {

enum class MenuStep { Forward, Back };

// The item after (or before) `from`, skipping separators and wrapping around; from -1 (no
// selection) the first (or last) one. -1 when the menu has nothing but separators.
int nextMenuItem(const Menu& menu, int from, MenuStep step);

// The letter after an item's single '&', case folded; 0 when it has none.
char16_t menuMnemonic(const MenuItem& item);

// The items whose mnemonic is `key` (either case), in order.
std::vector<int> itemsWithMnemonic(const Menu& menu, char16_t key);

// The MF_ flags of WM_MENUSELECT for a selected item.
enum class SelectedBy { Keys, Stylus };
UINT menuSelectFlags(const MenuItem& item, SelectedBy by);

} // namespace ce
