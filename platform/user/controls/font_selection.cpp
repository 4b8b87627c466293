/*
 * Fonts and contexts are given back in the reverse order of taking them: members outlive a
 * destructor's body, so the measuring context has to drop its font selection explicitly before
 * releasing.
 */
#include "font_selection.h"

namespace ce {

FontSelection::FontSelection(HDC dc, HFONT font)
    : dc_(dc), previous_(font ? SelectObject(dc, font) : nullptr)
{
}

FontSelection::~FontSelection()
{
    if (previous_)
        SelectObject(dc_, previous_);
}

MeasuringContext::MeasuringContext(HWND window, HFONT font) : window_(window), dc_(GetDC(window))
{
    font_.emplace(dc_, font);
}

MeasuringContext::~MeasuringContext()
{
    font_.reset(); // before the context goes
    ReleaseDC(window_, dc_);
}

} // namespace ce
