// Lines and filled shapes with a pen outline and a brush fill, Win32 style: right and
// bottom edges are exclusive and a line leaves out its end pixel.
#pragma once

#include "brush.h"
#include "canvas.h"
#include "pen.h"

namespace ce {

void drawPolyline(const Canvas& canvas, const Pen& pen, const POINT* points, int count);
void drawRectangle(const Canvas& canvas, const Pen& pen, const Brush& brush, RECT rect);
void drawEllipse(const Canvas& canvas, const Pen& pen, const Brush& brush, RECT rect);
// The dotted outline of DrawFocusRect, drawn by inverting: drawing it twice removes it.
void drawFocusRect(const Canvas& canvas, const RECT& rect);

} // namespace ce
