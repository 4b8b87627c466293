/*
 * Keeps the visible part of the page in a bitmap that paint merely copies to the window. A jump
 * draws every row again, while a scroll shifts the old pixels and draws the uncovered rows; both
 * go through drawBand, which works in a separate bitmap and copies the result across. Scroll
 * positions and document height are in layout pixels, bitmap rows and client points in screen
 * pixels, and scale_ converts between them.
 */
#include "page_view.h"

#include "help_document.h"
#include "page_painter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ce::apps::help {

namespace {

constexpr COLORREF kPageColor = RGB(255, 255, 255);
// The thumb is never shorter than this (layout pixels).
constexpr int kMinThumb = 8;

void fillSolid(HDC dc, const RECT& area, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    if (brush == nullptr)
        return;
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// The earlier bitmap is selected back first, since a bitmap should not be deleted while a context
// holds it. Clearing all three handles makes a second call harmless.
void dropBitmap(HDC& dc, HBITMAP& bitmap, HGDIOBJ& previous)
{
    if (dc != nullptr && previous != nullptr)
        SelectObject(dc, previous);
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (dc != nullptr)
        DeleteDC(dc);
    dc = nullptr;
    bitmap = nullptr;
    previous = nullptr;
}

// The bitmap is made to match the screen context, because a new memory context holds a monochrome
// bitmap and would give another of that kind. Sizes are raised to at least 1.
void makeBitmap(HDC screen, SIZE size, HDC& dc, HBITMAP& bitmap, HGDIOBJ& previous)
{
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, std::max<LONG>(1, size.cx), std::max<LONG>(1, size.cy));
    if (dc != nullptr && bitmap != nullptr)
        previous = SelectObject(dc, bitmap);
}

} // namespace

int PageView::markWidthPixels() const
{
    return std::min<int>(client_.cx, scale_.toScreen(kMarkWidth));
}

// At 192 dpi a 480-pixel window gives the mark 10 pixels and the page 470. In a very narrow window
// the mark takes everything and the page gets 0.
int PageView::pageWidthPixels() const
{
    return std::max<int>(0, client_.cx - markWidthPixels());
}

// A document 1000 high with 320 visible can scroll to 680; one that fits gives 0, which paint and
// thumb take as no scrolling.
int PageView::maxTop() const
{
    return std::max(0, documentHeight_ - visibleHeight());
}

void PageView::release()
{
    dropBitmap(shownDC_, shown_, shownPrevious_);
    dropBitmap(spareDC_, spare_, sparePrevious_);
    dropBitmap(bandDC_, band_, bandPrevious_);
}

void PageView::makeBitmaps()
{
    release();
    if (client_.cx <= 0 || client_.cy <= 0)
        return;
    HDC screen = GetDC(nullptr);
    SIZE page = {pageWidthPixels(), client_.cy};
    makeBitmap(screen, page, shownDC_, shown_, shownPrevious_);
    makeBitmap(screen, page, spareDC_, spare_, sparePrevious_);
    // The band bitmap is as large as the page because jumpTo draws the full height through it.
    makeBitmap(screen, page, bandDC_, band_, bandPrevious_);
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
}

void PageView::resize(SIZE client)
{
    // An unchanged size keeps the bitmaps and what is drawn in them.
    if (client.cx == client_.cx && client.cy == client_.cy)
        return;
    client_ = {std::max<LONG>(0, client.cx), std::max<LONG>(0, client.cy)};
    makeBitmaps();
}

// The layout depends on the client width, so resize has to come first. The document is only
// pointed to and must stay alive while it is set.
void PageView::setDocument(HelpDocument* document)
{
    document_ = document;
    documentHeight_ = document_ != nullptr ? document_->layout(pageWidth()) : 0;
}

void PageView::jumpTo(int top)
{
    top_ = std::clamp(top, 0, maxTop());
    drawBand(0, client_.cy);
}

bool PageView::scrollTo(int top)
{
    top = std::clamp(top, 0, maxTop());
    if (top == top_)
        return false;
    // Positive when scrolling down. At 192 dpi, going from 100 to 110 shifts by 20: in a 640-row
    // window 620 rows are kept and rows 620 to 639 are drawn.
    int shift = scale_.toScreen(top) - scale_.toScreen(top_);
    if (!scale_.whole() || std::abs(shift) >= client_.cy || shownDC_ == nullptr ||
        spareDC_ == nullptr) {
        jumpTo(top);
        return true;
    }
    // Move what is already drawn, then draw the band that came into view.
    int width = pageWidthPixels();
    int kept = client_.cy - std::abs(shift);
    if (shift > 0)
        BitBlt(spareDC_, 0, 0, width, kept, shownDC_, 0, shift, SRCCOPY);
    else
        BitBlt(spareDC_, 0, -shift, width, kept, shownDC_, 0, 0, SRCCOPY);
    // Context, bitmap and earlier object change places together, so dropBitmap still finds each
    // set matched.
    std::swap(shownDC_, spareDC_);
    std::swap(shown_, spare_);
    std::swap(shownPrevious_, sparePrevious_);
    // Must be set before drawBand, which works out its origin from it.
    top_ = top;
    if (shift > 0)
        drawBand(kept, client_.cy);
    else
        drawBand(0, -shift);
    return true;
}

void PageView::drawBand(int fromRow, int toRow)
{
    int width = pageWidthPixels();
    int rows = toRow - fromRow;
    if (shownDC_ == nullptr || bandDC_ == nullptr || width <= 0 || rows <= 0)
        return;
    RECT band = {0, 0, width, rows};
    fillSolid(bandDC_, band, kPageColor);
    if (document_ != nullptr) {
        POINT origin = {0, scale_.toScreen(top_) + fromRow};
        PagePainter painter(bandDC_, SIZE{width, rows}, scale_, origin);
        // The area is rounded outwards so that layout pixels only partly in the band are drawn
        // too: at 144 dpi, screen rows 1 to 4 ask for layout rows 0 to 3. The extra column makes
        // up for the page width being rounded down.
        RECT area = {0, scale_.toLayout(origin.y), pageWidth() + 1,
                     scale_.toLayoutCeil(origin.y + rows)};
        document_->draw(painter, area);
    }
    BitBlt(shownDC_, 0, fromRow, width, rows, bandDC_, 0, 0, SRCCOPY);
}

POINT PageView::pagePoint(POINT client) const
{
    return POINT{scale_.toLayout(client.x), top_ + scale_.toLayout(client.y)};
}

bool PageView::onMark(POINT client) const
{
    return client.x >= pageWidthPixels() && client.x < client_.cx;
}

// With 320 of 1280 visible at 96 dpi in a 320-row window, the thumb is 80 high, and at top 480 of
// 960 it starts at row 120. The early return also keeps both divisions from dividing by zero.
RECT PageView::thumb() const
{
    RECT track = {pageWidthPixels(), 0, client_.cx, client_.cy};
    if (maxTop() == 0 || documentHeight_ <= 0)
        return RECT{track.left, 0, track.right, 0};
    long height = std::max<long>(scale_.toScreen(kMinThumb),
                                 static_cast<long>(client_.cy) * visibleHeight() / documentHeight_);
    height = std::min<long>(height, client_.cy);
    long top = (client_.cy - height) * static_cast<long>(top_) / maxTop();
    return RECT{track.left, static_cast<LONG>(top), track.right, static_cast<LONG>(top + height)};
}

// Looks at the row alone, so onMark has to be asked first.
int PageView::markSide(POINT client) const
{
    RECT bar = thumb();
    if (client.y < bar.top)
        return -1;
    return client.y >= bar.bottom ? 1 : 0;
}

void PageView::paint(HDC dc, const RECT& area)
{
    int width = pageWidthPixels();
    RECT page = {0, 0, width, client_.cy};
    RECT visible;
    // Bitmap and client coordinates are the same, so one rectangle serves as both source and
    // target.
    if (shownDC_ != nullptr && IntersectRect(&visible, &page, &area))
        BitBlt(dc, visible.left, visible.top, visible.right - visible.left,
               visible.bottom - visible.top, shownDC_, visible.left, visible.top, SRCCOPY);
    // The position mark: a track with a thumb when the page is longer than the window.
    RECT track = {width, 0, client_.cx, client_.cy};
    if (maxTop() == 0) {
        fillSolid(dc, track, kPageColor);
        return;
    }
    fillSolid(dc, track, kTrackColor);
    fillSolid(dc, thumb(), kThumbColor);
}

} // namespace ce::apps::help
