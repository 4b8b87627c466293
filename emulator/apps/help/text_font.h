// A font as the page draws text with it: the GDI font and the lines drawn along the text.
// The lines are drawn by the page itself, across the whole width the layout gives a word or
// a space, so that a link's underline runs on between its words.
#pragma once

#include "windows.h"

namespace ce::apps::help {

struct TextFont {
    HFONT font = nullptr;
    bool underline = false;
    bool strikeOut = false;
    int pixels = 0; // em, screen pixels
    int ascent = 0; // screen pixels
    int height = 0; // screen pixels
    // How far slanted letters lean past their advance (screen pixels), added to widths so
    // that an italic word does not run into the space after it.
    int overhang = 0;
};

} // namespace ce::apps::help
