// The windows the screen shows, front first, and where two such lists make the screen differ.
#pragma once

#include "windows.h"

#include <vector>

namespace ce {

class Bitmap;
class WindowStack;

// A visible top-level window with a surface, as the part of the screen its surface lies on.
struct Layer {
    HWND window;
    // The surface's place on the screen, held to the screen; never empty.
    RECT rect;
    // Where the surface's top left pixel lies on the screen.
    POINT origin;
    Bitmap* surface;
};

// The layers from the front, leaving out windows wholly covered by those above them and
// stopping once the screen is covered.
void collectLayers(const WindowStack& stack, const RECT& screen, std::vector<Layer>& layers);

// The bounding rectangle of where the screen composed from `after` may differ from the one
// composed from `before`, the surfaces' pixels aside: the old and new places of layers that
// came, went or moved, and the layers whose order changed.
RECT layerChanges(const std::vector<Layer>& before, const std::vector<Layer>& after);

} // namespace ce
