// Win32 entry points of menus: thin checks in front of MenuTable and MenuTemplate.
#include "base/entry_point.h"
#include "api_support.h"
#include "base/text.h"
#include "kernel/kernel.h"
#include "menu_table.h"
#include "menu_template.h"
#include "popup_menu.h"
#include "window_manager.h"

#include "winbase.h"
#include "winuser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

using namespace ce;

namespace {

// One flags word carries state, type and instructions such as MF_POPUP and MF_BYPOSITION. These
// masks pick out what an item stores, so the instructions never end up in it.
constexpr UINT stateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;
constexpr UINT typeBits = MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MFT_SEPARATOR;
// Reads as -1 once cast to BOOL, and cannot be mistaken for a previous state, which is masked to a
// few low bits.
constexpr DWORD noSuchItem = 0xFFFFFFFF;

// Null when there is no window manager; no error is set here.
MenuTable* menuTable()
{
    WindowManager* windows = WindowManager::current();
    return windows ? &windows->menus() : nullptr;
}

// The table when `menu` is a live menu; otherwise sets the Win32 error and gives null.
MenuTable* tableWith(HMENU menu)
{
    MenuTable* table = menuTable();
    if (!table || !table->contains(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return table;
}

// The item that AppendMenuW / InsertMenuW describe with their flags; false for a popup
// item whose submenu is not a live menu.
bool itemFromFlags(const MenuTable& table, UINT flags, UINT_PTR idNew, LPCWSTR text, MenuItem& item)
{
    item.state = flags & stateBits;
    item.type = flags & typeBits;
    // With MF_POPUP, `idNew` is a menu handle and not a command id. It is checked before the item
    // goes into any menu, so no item is added with a dead submenu.
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idNew);
        if (!table.contains(item.submenu))
            return false;
    }
    // As on Win32, the id of a submenu item is its submenu's handle.
    item.id = static_cast<UINT>(idNew);
    // For an owner-drawn item the text argument is the program's own value. It is stored as a
    // number and not read as a string; a separator's text is ignored.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(flags & MFT_SEPARATOR))
        item.text = std::u16string(view(text));
    return true;
}

// The previous bits of `mask`, or noSuchItem; replaces them with those of `flags`.
DWORD changeState(HMENU menu, UINT item, UINT flags, UINT mask)
{
    MenuTable* table = tableWith(menu);
    if (!table)
        return noSuchItem;
    // Without MF_BYPOSITION, `item` is a command id. A missing item returns noSuchItem and leaves
    // the last error alone, while a bad menu handle has already set it.
    auto location = table->locate(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!location)
        return noSuchItem;
    // The old bits must be read before the change. With state 0x9 (checked and grayed), unchecking
    // uses mask 0x8: 0x8 is returned and 0x1 is stored, so the grayed bit survives.
    DWORD previous = table->itemAt(*location)->state & mask;
    table->change(*location,
                  [&](MenuItem& item) { item.state = (item.state & ~mask) | (flags & mask); });
    return previous;
}

BOOL takeItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu)
{
    MenuTable* table = tableWith(menu);
    if (!table)
        return FALSE;
    auto location = table->locate(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!location) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The location names its own menu, so the item is taken from that one and not simply from
    // `menu`. It leaves its parent before its submenu is destroyed, so the parent never holds a
    // dead handle.
    MenuItem item = table->find(location->menu)->take(location->position);
    // RemoveMenu passes false here and leaves the submenu alive for the program to use again or
    // destroy.
    if (destroySubmenu && item.submenu)
        table->destroy(item.submenu);
    return TRUE;
}

constexpr UINT appendPosition = 0xFFFFFFFF;

// InsertMenuW's work: before the item at a position or with a command; a position past
// the end (or -1) appends.
BOOL insertItem(HMENU menu, UINT position, UINT flags, UINT_PTR idNew, LPCWSTR text)
{
    MenuTable* table = tableWith(menu);
    if (!table)
        return FALSE;
    MenuItem item;
    // The item is built and checked before the menu is touched, so a failure leaves the menu as it
    // was.
    if (!itemFromFlags(*table, flags, idNew, text, item)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // Position -1 stands until a place is found; Menu::insert appends for a negative position.
    MenuTable::Location where{menu, -1};
    // Position 0xFFFFFFFF appends even without MF_BYPOSITION, so it is never looked up as a
    // command id. Other positions are capped to fit an int: 0x80000000 becomes 0x7FFFFFFF, which
    // lies past the end and so appends too.
    if (!(flags & MF_BYPOSITION) && position != appendPosition) {
        auto found = table->findCommand(menu, position);
        if (!found) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        where = *found;
    } else if (position != appendPosition) {
        where.position = static_cast<int>(std::min<UINT>(position, 0x7FFFFFFF));
    }
    // The menu comes from `where`, since a lookup by command replaces both the menu and the
    // position.
    table->find(where.menu)->insert(where.position, std::move(item));
    return TRUE;
}

bool validItemInfo(const MENUITEMINFOW* info)
{
    // A structure larger than the one known here is accepted; a smaller one is refused, because
    // fields beyond its end would be read or written.
    if (!info || info->cbSize < sizeof(MENUITEMINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

} // namespace

namespace ce::entry {

HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    MenuTable* table = menuTable();
    if (!table)
        return nullptr;
    HRSRC found = ::FindResourceW(hInstance, lpMenuName, RT_MENU);
    if (!found)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(hInstance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = ::SizeofResource(hInstance, found);
    // A resource that was found but has no data gets an error of its own; a failed FindResourceW
    // above returns without setting one here.
    if (!data) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    std::string error;
    auto parsed = MenuTemplate::parse(data, size, error);
    if (!parsed) {
        // An integer resource name is a number in a pointer's place and must not be read as a
        // string, so it is printed as digits.
        std::string name = IS_INTRESOURCE(lpMenuName)
                               ? std::to_string(reinterpret_cast<uintptr_t>(lpMenuName))
                               : utf16ToUtf8(view(lpMenuName));
        std::fprintf(stderr, "LoadMenuW: menu resource %s is damaged: %s\n", name.c_str(),
                     error.c_str());
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // The table is handed over only after the whole template has parsed, so a damaged resource
    // leaves no half-built menus in it.
    return parsed->build(*table);
}

HMENU WINAPI CreateMenu(void)
{
    MenuTable* table = menuTable();
    if (!table)
        return nullptr;
    return table->create(false);
}

HMENU WINAPI CreatePopupMenu(void)
{
    MenuTable* table = menuTable();
    if (!table)
        return nullptr;
    return table->create(true);
}

BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    MenuTable* table = tableWith(hMenu);
    if (!table)
        return FALSE;
    return table->destroy(hMenu) ? TRUE : FALSE;
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    MenuTable* table = tableWith(hMenu);
    if (!table)
        return nullptr;
    // `itemAt` checks the range, so a bad position and an item without a submenu both give null.
    const MenuItem* item = table->find(hMenu)->itemAt(nPos);
    return item ? item->submenu : nullptr;
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    MenuTable* table = tableWith(hMenu);
    return table ? table->find(hMenu)->count() : -1;
}

BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    if (!tableWith(hMenu))
        return FALSE;
    // The position already means "append"; MF_BYPOSITION is added so that it is not taken for a
    // command whatever flags the program passed.
    return insertItem(hMenu, appendPosition, uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                        LPCWSTR lpNewItem)
{
    if (!tableWith(hMenu))
        return FALSE;
    return insertItem(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return takeItem(hMenu, uPosition, uFlags, false);
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return takeItem(hMenu, uPosition, uFlags, true);
}

// The previous state, or -1 for a missing item, in the BOOL Win32 declares.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    return static_cast<BOOL>(changeState(hMenu, uIDEnableItem, uEnable, MF_GRAYED | MF_DISABLED));
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    return changeState(hMenu, uIDCheckItem, uCheck, MF_CHECKED);
}

BOOL WINAPI GetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFOW lpmii)
{
    MenuTable* table = tableWith(hMenu);
    if (!table || !validItemInfo(lpmii))
        return FALSE;
    auto location = table->locate(hMenu, uItem, fByPosition != FALSE);
    if (!location) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MenuItem& item = *table->itemAt(*location);
    // Only the fields named in `fMask` are written; the others keep what the program had in them.
    if (lpmii->fMask & MIIM_ID)
        lpmii->wID = item.id;
    if (lpmii->fMask & MIIM_STATE)
        lpmii->fState = item.state;
    if (lpmii->fMask & MIIM_SUBMENU)
        lpmii->hSubMenu = item.submenu;
    if (lpmii->fMask & MIIM_DATA)
        lpmii->dwItemData = item.data;
    // Items store no check mark bitmaps, so both are reported as null.
    if (lpmii->fMask & MIIM_CHECKMARKS) {
        lpmii->hbmpChecked = nullptr;
        lpmii->hbmpUnchecked = nullptr;
    }
    if (lpmii->fMask & MIIM_TYPE) {
        lpmii->fType = item.type;
        // These have no text to give: the length is 0 and the program's buffer is left untouched.
        // An owner-drawn item's value is returned through MIIM_DATA.
        if (item.separator() || (item.type & MF_OWNERDRAW)) {
            lpmii->cch = 0;
        } else if (!lpmii->dwTypeData || lpmii->cch == 0) {
            // Without a buffer this is a query for the length, not counting the terminator: "Open"
            // gives 4, so the program needs room for 5.
            lpmii->cch = static_cast<UINT>(item.text.size());
        } else {
            lpmii->cch = static_cast<UINT>(
                copyToBuffer(item.text, lpmii->dwTypeData,
                             static_cast<int>(std::min<UINT>(lpmii->cch, 0x7FFFFFFF))));
        }
    }
    return TRUE;
}

BOOL WINAPI SetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW lpmii)
{
    MenuTable* table = tableWith(hMenu);
    if (!table || !validItemInfo(lpmii))
        return FALSE;
    auto location = table->locate(hMenu, uItem, fByPosition != FALSE);
    if (!location) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Checked before any field is changed, so a bad handle leaves the whole item as it was. A null
    // submenu is allowed and detaches the present one without destroying it.
    if ((lpmii->fMask & MIIM_SUBMENU) && lpmii->hSubMenu && !table->contains(lpmii->hSubMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The edits run inside `change` because an id or submenu altered directly would leave the
    // command index with an old entry; Menu::change compares both before and after.
    table->change(*location, [lpmii](MenuItem& item) {
        if (lpmii->fMask & MIIM_ID)
            item.id = lpmii->wID;
        if (lpmii->fMask & MIIM_STATE)
            item.state = lpmii->fState & stateBits;
        if (lpmii->fMask & MIIM_SUBMENU)
            item.submenu = lpmii->hSubMenu;
        if (lpmii->fMask & MIIM_DATA)
            item.data = lpmii->dwItemData;
        // This comes after MIIM_DATA, so when both are asked for on an owner-drawn item,
        // `dwTypeData` is the value that stays.
        if (lpmii->fMask & MIIM_TYPE) {
            item.type = lpmii->fType & typeBits;
            if (item.type & MF_OWNERDRAW)
                item.data = reinterpret_cast<ULONG_PTR>(lpmii->dwTypeData);
            else
                item.text =
                    item.separator() ? std::u16string() : std::u16string(view(lpmii->dwTypeData));
        }
    });
    return TRUE;
}

BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    MenuTable* table = tableWith(hMenu);
    if (!table)
        return FALSE;
    if (!::IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The point is the caller's; the menu's windows are the device's own, in screen pixels.
    WindowManager* windows = WindowManager::current();
    // `windows` cannot be null here, since `tableWith` has already found a table through it. The
    // point is converted before the code scope below opens, and that scope lasts until `track`
    // returns.
    POINT at = callerScaling(*windows).toDevice(POINT{x, y});
    Kernel::CodeScope deviceCode(windows->kernel(), nullptr);
    // The result of `track` is passed on as a number and not reduced to TRUE or FALSE.
    return static_cast<BOOL>(windows->popupMenus().track(hMenu, uFlags, at, hWnd));
}

} // namespace ce::entry
