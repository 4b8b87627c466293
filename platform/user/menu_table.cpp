/*
 * Owns the menus behind HMENU handles and walks the trees they form through their items' submenu
 * handles. Items hold handles rather than pointers, so each step down goes through find or take,
 * and a submenu already destroyed simply ends that branch. The public destroy and findCommand
 * start recursive overloads that carry the depth.
 */
#include "menu_table.h"

namespace ce {

namespace {
// Menus nest a few levels; the bound keeps a menu that contains itself from looping.
constexpr int maxDepth = 32;

uintptr_t key(HMENU menu)
{
    return reinterpret_cast<uintptr_t>(menu);
}
} // namespace

HMENU MenuTable::create(bool popup)
{
    return reinterpret_cast<HMENU>(menus_.add(std::make_unique<Menu>(popup)));
}

Menu* MenuTable::find(HMENU menu) const
{
    const auto* found = menus_.find(key(menu));
    return found ? found->get() : nullptr;
}

bool MenuTable::destroy(HMENU menu)
{
    if (!contains(menu))
        return false;
    destroy(menu, 0);
    return true;
}

void MenuTable::destroy(HMENU menu, int depth)
{
    if (depth > maxDepth)
        return;
    // The menu leaves the table before its submenus are visited, so a menu that contains itself is
    // not found a second time.
    auto owned = menus_.take(key(menu));
    if (!owned)
        return;
    for (const MenuItem& item : (*owned)->items()) {
        if (item.submenu)
            destroy(item.submenu, depth + 1);
    }
}

std::optional<MenuTable::Location> MenuTable::findCommand(HMENU menu, UINT id) const
{
    return findCommand(menu, id, 0);
}

// Only the items that open submenus are walked, and only up to the first plain item with
// the id, which the menu's index names.
std::optional<MenuTable::Location> MenuTable::findCommand(HMENU menu, UINT id, int depth) const
{
    const Menu* found = find(menu);
    if (!found || depth > maxDepth)
        return std::nullopt;
    // This index stops the walk early: with the plain item at 1, a submenu at 0 is searched but
    // one at 2 is not, since item 1 comes first.
    int plain = found->firstPlainItem(id);
    std::optional<Location> fallback;
    for (int i = 0; i < found->submenuItemCount(); ++i) {
        int position = found->submenuItemPosition(i);
        if (plain >= 0 && position > plain)
            break;
        const MenuItem& item = *found->itemAt(position);
        if (auto inner = findCommand(item.submenu, id, depth + 1))
            return inner;
        if (item.id == id && !fallback)
            fallback = Location{menu, position};
    }
    if (plain >= 0)
        return Location{menu, plain};
    return fallback;
}

std::optional<MenuTable::Location> MenuTable::locate(HMENU menu, UINT item, bool byPosition) const
{
    const Menu* found = find(menu);
    if (!found)
        return std::nullopt;
    if (!byPosition)
        return findCommand(menu, item);
    // The unsigned comparison also turns away a negative position passed as UINT, which becomes a
    // huge number.
    if (item >= static_cast<UINT>(found->count()))
        return std::nullopt;
    return Location{menu, static_cast<int>(item)};
}

const MenuItem* MenuTable::itemAt(const Location& location) const
{
    const Menu* menu = find(location.menu);
    return menu ? menu->itemAt(location.position) : nullptr;
}

} // namespace ce
