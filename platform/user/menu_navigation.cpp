/*
 * Answers the questions a menu loop asks about keys: which item an arrow reaches, which items a
 * letter picks and which flags describe the selection. The functions keep no state and only read
 * the menu, so the caller holds the current position.
 */
#include "menu_navigation.h"

#include "base/text.h"

namespace ce {

int nextMenuItem(const Menu& menu, int from, MenuStep step)
{
    int count = menu.count();
    if (count == 0)
        return -1;
    // Back adds count - 1 instead of subtracting 1, so the sum never goes negative: with 5 items,
    // from 0, (0 + 4) % 5 is 4.
    int direction = step == MenuStep::Forward ? 1 : count - 1;
    int position = from;
    if (position < 0 || position >= count)
        position = step == MenuStep::Forward ? count - 1 : 0;
    // The last try lands on the start again, so a lone selectable item finds itself.
    for (int tried = 0; tried < count; ++tried) {
        position = (position + direction) % count;
        if (!menu.itemAt(position)->separator())
            return position;
    }
    return -1;
}

char16_t menuMnemonic(const MenuItem& item)
{
    if (item.separator())
        return 0;
    const std::u16string& text = item.text;
    // Stopping one short means a trailing '&' marks no letter.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\t')
            return 0; // the accelerator text after a tab has no mnemonic
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i; // "&&" shows one ampersand
            continue;
        }
        return foldCase(text[i + 1]);
    }
    return 0;
}

std::vector<int> itemsWithMnemonic(const Menu& menu, char16_t key)
{
    std::vector<int> found;
    char16_t folded = foldCase(key);
    for (int i = 0; i < menu.count(); ++i) {
        char16_t mnemonic = menuMnemonic(*menu.itemAt(i));
        if (mnemonic != 0 && mnemonic == folded)
            found.push_back(i);
    }
    return found;
}

UINT menuSelectFlags(const MenuItem& item, SelectedBy by)
{
    UINT flags = MF_HILITE | (item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) |
                 (item.type & MF_OWNERDRAW);
    if (item.hasSubmenu())
        flags |= MF_POPUP;
    if (by == SelectedBy::Stylus)
        flags |= MF_MOUSESELECT;
    return flags;
}

} // namespace ce
