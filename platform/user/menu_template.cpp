/*
 * Turns the bytes of a menu resource into a tree of MenuTemplateItem, then into live menus.
 * MenuTemplate::parse runs a Parser, which picks the standard or extended reader by the version
 * word; both share one ResourceReader, so nested calls go on where the outer one stopped. build
 * later walks the finished tree and creates one menu in the table for each popup, so one template
 * can be built many times.
 */
#include "menu_template.h"

#include "resources/resource_reader.h"
#include "menu_table.h"

namespace ce {

namespace {

constexpr int maxNesting = 16;
constexpr WORD extendedPopup = 0x01; // bResInfo bits of an extended item
constexpr WORD extendedLast = 0x80;
// MF_BITMAP and MF_HELP exist only in templates; the platform shows neither.
constexpr WORD standardKnownFlags = MF_GRAYED | MF_DISABLED | 0x0004 | MF_CHECKED | MF_POPUP |
                                    MF_MENUBARBREAK | MF_MENUBREAK | MF_END | MF_OWNERDRAW |
                                    MF_SEPARATOR | 0x4000;

class Parser {
  public:
    // The error string is held by reference and has to outlive the parser.
    Parser(const void* data, size_t size, std::string& error) : reader_(data, size), error_(error)
    {
    }

    bool parse(std::vector<MenuTemplateItem>& items)
    {
        WORD version = reader_.word();
        WORD headerSize = reader_.word();
        if (reader_.failed())
            return fail("menu resource too short for its header");
        // headerSize counts any extra bytes after the two header words; with 0 the items start at
        // offset 4.
        if (version == 0) {
            reader_.skip(headerSize);
            return standardItems(items, 0) && finished();
        }
        if (version == 1) {
            // The offset counts from the end of the offset field itself.
            reader_.skip(headerSize);
            return extendedItems(items, 0) && finished();
        }
        return fail("unknown menu resource version " + std::to_string(version));
    }

  private:
    bool fail(std::string reason)
    {
        error_ = std::move(reason);
        return false;
    }

    bool finished()
    {
        if (reader_.failed())
            return fail("menu resource ends inside an item");
        return true;
    }

    bool standardItems(std::vector<MenuTemplateItem>& items, int depth)
    {
        // Depth starts at 0, so 17 levels pass and the 18th is refused; this bounds the recursion
        // on damaged data.
        if (depth > maxNesting)
            return fail("menu resource nests too deeply");
        for (;;) {
            // Taken before any read, so an error names where the item starts.
            size_t at = reader_.offset();
            WORD flags = reader_.word();
            MenuTemplateItem item;
            item.popup = (flags & MF_POPUP) != 0;
            // A standard popup has no id word; its text follows the flags directly.
            if (!item.popup)
                item.id = reader_.word();
            item.text = reader_.string();
            if (reader_.failed())
                return fail("menu resource ends inside the item at offset " + std::to_string(at));
            if ((flags & ~standardKnownFlags) != 0)
                return fail("menu item at offset " + std::to_string(at) + " has unknown flags");
            item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR);
            // A resource compiler writes a separator as an item with no flags, id or text.
            if (!item.popup && flags == 0 && item.id == 0 && item.text.empty())
                item.type |= MFT_SEPARATOR;
            // The children lie right after their popup, and the call consumes them up to the one
            // marked MF_END.
            if (item.popup && !standardItems(item.children, depth + 1))
                return false;
            items.push_back(std::move(item));
            // This is the item's own end mark, tested only after its children are read, because
            // the last item of a level may itself be a popup.
            if (flags & MF_END)
                return true;
        }
    }

    bool extendedItems(std::vector<MenuTemplateItem>& items, int depth)
    {
        if (depth > maxNesting)
            return fail("menu resource nests too deeply");
        for (;;) {
            size_t at = reader_.offset();
            MenuTemplateItem item;
            item.type = reader_.dword();
            item.state = reader_.dword();
            item.id = reader_.dword();
            WORD info = reader_.word();
            item.text = reader_.string();
            // Padding follows the text: an item at offset 8 with the text "Abc" has 14 bytes of
            // fields and 8 of text, ends at 30, and reading goes on at 32.
            reader_.align(4);
            item.popup = (info & extendedPopup) != 0;
            if (item.popup)
                reader_.dword(); // help id
            if (reader_.failed())
                return fail("menu resource ends inside the item at offset " + std::to_string(at));
            // Unknown bits are dropped here, whereas the standard format rejects them.
            item.type &= MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MFT_SEPARATOR;
            item.state &= MF_GRAYED | MF_DISABLED | MF_CHECKED;
            if (item.popup && !extendedItems(item.children, depth + 1))
                return false;
            items.push_back(std::move(item));
            if (info & extendedLast)
                return true;
        }
    }

    ResourceReader reader_;
    std::string& error_;
};

// Each submenu is created and filled before the item that opens it is inserted in `menu`, since
// that item needs the handle.
void addItems(MenuTable& table, HMENU menu, const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& source : items) {
        MenuItem item;
        item.text = source.text;
        item.id = source.id;
        item.type = source.type;
        item.state = source.state;
        if (source.popup) {
            item.submenu = table.create(true);
            // As on Win32, the id of a submenu item is its submenu's handle.
            item.id = static_cast<UINT>(reinterpret_cast<uintptr_t>(item.submenu));
            addItems(table, item.submenu, source.children);
        }
        table.find(menu)->insert(-1, std::move(item));
    }
}

} // namespace

std::optional<MenuTemplate> MenuTemplate::parse(const void* data, size_t size, std::string& error)
{
    MenuTemplate result;
    Parser parser(data, size, error);
    // On failure the items read so far go away with `result`; only the error text reaches the
    // caller.
    if (!parser.parse(result.items_))
        return std::nullopt;
    return result;
}

HMENU MenuTemplate::build(MenuTable& table) const
{
    // The caller gets the top handle; MenuTable::destroy on it also takes down the submenus made
    // here.
    HMENU menu = table.create(false);
    addItems(table, menu, items_);
    return menu;
}

} // namespace ce
