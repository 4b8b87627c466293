/*
 * Keeps the flag beside the text, so an empty string set here still counts as held.
 */
#include "clipboard.h"

namespace ce {

void Clipboard::setText(std::u16string_view text)
{
    text_ = text;
    hasText_ = true;
}

void Clipboard::clear()
{
    text_.clear();
    hasText_ = false;
}

} // namespace ce
