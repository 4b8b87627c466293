/*
 * Draws lines, rectangles, ellipses and focus rectangles on a Canvas. Polylines go through
 * LineDrawer, which fills solid straight segments as one rectangle and steps along the others dot
 * by dot; a rectangle's outline is itself a polyline. Ellipses are computed as one span of pixels
 * per row, and the focus rectangle inverts alternate edge pixels. Rectangles are put in order
 * first, so corners may be given either way round.
 */
#include "shapes.h"

#include "wingdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace ce {

namespace {

// Dash pattern of PS_DASH cosmetic pens: 18 pixels on, 6 off.
constexpr int dashOn = 18;
// Dots 0 to 17 of each period are drawn and dots 18 to 23 are skipped.
constexpr int dashPeriod = 24;

// Draws the segments of one polyline. The same object serves all of them, so that the dash pattern
// runs on round the corners.
class LineDrawer {
  public:
    LineDrawer(const Canvas& canvas, const Pen& pen) : canvas_(canvas), pen_(pen) {}

    // From `from` to `to`, `to` itself left out.
    void segment(POINT from, POINT to)
    {
        // A dashed line has gaps that one rectangle cannot show, so it takes the stepping path
        // even when straight.
        if (pen_.style() != PS_DASH && (from.x == to.x || from.y == to.y)) {
            straightSegment(from, to);
            return;
        }
        long x = from.x, y = from.y;
        long dx = std::labs(static_cast<long>(to.x) - from.x);
        long dy = -std::labs(static_cast<long>(to.y) - from.y);
        int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
        // Bresenham's algorithm, with dy kept negative. From (0,0) to (4,2), dx is 4, dy is -2 and
        // the error starts at 2; the dots are (0,0), (1,1), (2,1) and (3,2), and the end (4,2) is
        // left out.
        long error = dx + dy;
        // A line far outside every bitmap ends early: nothing more can be visible.
        long budget = std::max(dx, -dy);
        // Each step moves one pixel along the longer axis, so this many steps stop just before the
        // end point.
        for (long step = 0; step < budget && step < maxSteps; ++step) {
            dot(x, y);
            long twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

  private:
    // A solid horizontal or vertical segment: the square pen's dots make one rectangle,
    // filled a row at a time.
    void straightSegment(POINT from, POINT to)
    {
        long steps = std::min(std::max(std::labs(static_cast<long>(to.x) - from.x),
                                       std::labs(static_cast<long>(to.y) - from.y)),
                              maxSteps);
        if (steps == 0)
            return;
        // The last pixel drawn is one short of the end. From (10,5) to (4,5) there are 6 steps,
        // last is 5 and endX is 5, so a one-pixel pen fills columns 5 to 10.
        long last = steps - 1;
        long endX = from.x + (from.x < to.x ? last : from.x > to.x ? -last : 0);
        long endY = from.y + (from.y < to.y ? last : from.y > to.y ? -last : 0);
        int width = pen_.width();
        // The same offset as in dot, so both paths cover the same pixels. Width 3 covers offsets
        // -1 to 1; width 4 covers -1 to 2, with the extra pixel to the right and below.
        long first = -(width - 1) / 2;
        // Where long is wider than LONG, an edge pushed past the range by the pen width stops at
        // the limit instead of wrapping round.
        auto bounded = [](long value) {
            return static_cast<LONG>(std::clamp<long>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
        };
        canvas_.fill(RECT{bounded(std::min<long>(from.x, endX) + first),
                          bounded(std::min<long>(from.y, endY) + first),
                          bounded(std::max<long>(from.x, endX) + first + width),
                          bounded(std::max<long>(from.y, endY) + first + width)},
                     pen_.color());
    }

    void dot(long x, long y)
    {
        bool on = pen_.style() != PS_DASH || (counter_ % dashPeriod) < dashOn;
        // Skipped dots count too; otherwise a gap would never end.
        ++counter_;
        if (!on)
            return;
        int width = pen_.width();
        int first = -(width - 1) / 2;
        for (int oy = first; oy < first + width; ++oy) {
            for (int ox = first; ox < first + width; ++ox)
                canvas_.plot(static_cast<int>(x + ox), static_cast<int>(y + oy), pen_.color());
        }
    }

    static constexpr long maxSteps = 1L << 16;
    // Both references are only borrowed, so the canvas and pen must outlive the drawer.
    const Canvas& canvas_;
    const Pen& pen_;
    long counter_ = 0;
};

RECT normalised(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

} // namespace

// Each segment leaves out its end, which the next one draws as its start, so a shared corner is
// drawn once and the last point not at all. Fewer than two points draw nothing.
void drawPolyline(const Canvas& canvas, const Pen& pen, const POINT* points, int count)
{
    if (!pen.draws())
        return;
    LineDrawer drawer(canvas, pen);
    for (int i = 1; i < count; ++i)
        drawer.segment(points[i - 1], points[i]);
}

void drawRectangle(const Canvas& canvas, const Pen& pen, const Brush& brush, RECT rect)
{
    rect = normalised(rect);
    if (!pen.draws()) {
        // Without an outline the figure is one pixel smaller each way.
        if (brush.paints())
            canvas.fill(RECT{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, brush.color());
        return;
    }
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1)
        return;
    // The fill stays inside a one-pixel outline: for (0,0)-(4,3) it covers the two pixels (1,1)
    // and (2,1), and the outline the other ten. A wider pen is drawn over the fill afterwards.
    if (brush.paints())
        canvas.fill(RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
                    brush.color());
    // The corners are the last pixels inside the exclusive edges, and the path returns to its
    // start so that the left side is drawn too.
    POINT outline[] = {{rect.left, rect.top},
                       {rect.right - 1, rect.top},
                       {rect.right - 1, rect.bottom - 1},
                       {rect.left, rect.bottom - 1},
                       {rect.left, rect.top}};
    drawPolyline(canvas, pen, outline, 5);
    // A rectangle one pixel wide or high has a zero-length segment; its pixel still shows.
    if (rect.right - rect.left == 1 || rect.bottom - rect.top == 1) {
        // One step towards the diagonal neighbour draws only the start pixel. In a 1 by 1
        // rectangle all four sides have length zero, so this is its only dot.
        POINT corner[] = {{rect.right - 1, rect.bottom - 1}, {rect.right, rect.bottom}};
        drawPolyline(canvas, pen, corner, 2);
    }
}

void drawEllipse(const Canvas& canvas, const Pen& pen, const Brush& brush, RECT rect)
{
    rect = normalised(rect);
    if (!pen.draws()) {
        rect.right -= 1;
        rect.bottom -= 1;
    }
    // Only visible rows and columns are visited, but the curve is still computed from the whole
    // rectangle, so clipping does not change its shape. Returning on an empty area also keeps b
    // above zero for the division in span.
    RECT visible = intersect(rect, canvas.logicalClip());
    if (isEmpty(visible))
        return;
    // Spans of the pixels whose centres lie inside the ellipse touching the edges.
    double cx = (rect.left + rect.right - 1) / 2.0, cy = (rect.top + rect.bottom - 1) / 2.0;
    // Pixel centres count as whole coordinates. For a 5 by 5 rectangle at 0, cx is 2 and a is 2.5;
    // in row 0, t is -0.8 and half is 1.5, which gives columns 1 to 3.
    double a = (rect.right - rect.left) / 2.0, b = (rect.bottom - rect.top) / 2.0;
    // A row outside the rectangle gets the empty span {1, 0}, so the top and bottom rows of the
    // ellipse count wholly as edge.
    auto span = [&](long y) -> std::pair<long, long> {
        if (y < rect.top || y >= rect.bottom)
            return {1, 0};
        double t = (y - cy) / b;
        double half = a * std::sqrt(std::max(0.0, 1.0 - t * t));
        // The small tolerance keeps a pixel whose centre lies exactly on the curve from being lost
        // to rounding.
        return {static_cast<long>(std::ceil(cx - half - 1e-9)),
                static_cast<long>(std::floor(cx + half + 1e-9))};
    };
    auto inside = [](std::pair<long, long> s, long x) { return x >= s.first && x <= s.second; };
    for (long y = visible.top; y < visible.bottom; ++y) {
        auto row = span(y), above = span(y - 1), below = span(y + 1);
        long from = std::max<long>(row.first, visible.left);
        long to = std::min<long>(row.second, visible.right - 1);
        for (long x = from; x <= to; ++x) {
            // An edge pixel ends its row or has no ellipse pixel directly above or below. The
            // unclipped spans are used, so no outline appears along the clip border.
            bool edge = x == row.first || x == row.second || !inside(above, x) || !inside(below, x);
            if (edge && pen.draws())
                canvas.plot(static_cast<int>(x), static_cast<int>(y), pen.color());
            else if (brush.paints())
                canvas.plot(static_cast<int>(x), static_cast<int>(y), brush.color());
        }
    }
}

void drawFocusRect(const Canvas& canvas, const RECT& rect)
{
    RECT r = normalised(rect);
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    RECT area = intersect(r, canvas.logicalClip());
    if (isEmpty(area))
        return;
    // Every other pixel along the edge; each edge pixel once.
    auto dot = [&](long x, long y) {
        // The pattern counts from the rectangle's own corner, not the clipped one, so a partial
        // repaint inverts the same pixels as a full one.
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            canvas.invert(static_cast<int>(x), static_cast<int>(y));
    };
    for (long x = area.left; x < area.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and a second inversion would
        // undo the first.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // The top and bottom rows are already done, so the sides leave out the corners.
    for (long y = std::max<long>(area.top, r.top + 1);
         y < std::min<long>(area.bottom, r.bottom - 1); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

} // namespace ce
