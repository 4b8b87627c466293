#include "menu_item.h"

namespace ce {

std::u16string MenuItem::displayText() const
{
    std::u16string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\t')
            break;
        if (c == u'&') {
            // "&&" shows one ampersand; a single one marks the mnemonic.
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                shown.push_back(u'&');
                ++i;
            }
            continue;
        }
        shown.push_back(c);
    }
    return shown;
}

} // namespace ce
