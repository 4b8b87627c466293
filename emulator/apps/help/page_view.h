// The help page as the window shows it: the visible part of the laid-out document, kept in an
// off-screen bitmap, and a position mark along the right edge. Scrolling moves the pixels
// already drawn and draws only the band that comes into view.
#pragma once

#include "layout_scale.h"

#include "windows.h"

namespace ce::apps::help {

class HelpDocument;

class PageView {
  public:
    // The position mark: its width in layout pixels, the colours of its track and of the
    // thumb that stands for the visible part of the page.
    static constexpr int kMarkWidth = 5;
    static constexpr COLORREF kTrackColor = RGB(224, 224, 224);
    static constexpr COLORREF kThumbColor = RGB(96, 96, 96);

    explicit PageView(LayoutScale scale) : scale_(scale) {}
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // The window's client area, in screen pixels; the page is drawn again by jumpTo, after
    // setDocument has laid it out for the new width.
    void resize(SIZE client);
    // The document to show (null for none), laid out at the page's width but not yet drawn.
    void setDocument(HelpDocument* document);
    // Shows the page from `top` (layout pixels), drawing all of it.
    void jumpTo(int top);
    // Scrolls to `top`; false when that changed nothing.
    bool scrollTo(int top);

    int top() const { return top_; }
    int maxTop() const;
    // The page's width and the visible height, in layout pixels.
    int pageWidth() const { return scale_.toLayout(pageWidthPixels()); }
    int visibleHeight() const { return scale_.toLayout(client_.cy); }

    // Where a client point lies on the page, in layout pixels.
    POINT pagePoint(POINT client) const;
    // Whether a client point is on the position mark, and then whether above or below its thumb.
    bool onMark(POINT client) const;
    int markSide(POINT client) const; // -1 above the thumb, 1 below, 0 on it

    // Copies the page and the mark into the client area.
    void paint(HDC dc, const RECT& area);

    // Deletes the bitmaps (see HelpFonts::release).
    void release();

  private:
    int pageWidthPixels() const;
    int markWidthPixels() const;
    void makeBitmaps();
    void drawBand(int fromRow, int toRow);
    RECT thumb() const;

    LayoutScale scale_;
    SIZE client_ = {0, 0};
    HelpDocument* document_ = nullptr;
    int top_ = 0;
    int documentHeight_ = 0;
    // Two page bitmaps, the shown one and the one the next scroll copies into, and a band
    // bitmap that newly visible parts are drawn into (its edges clip the drawing).
    HDC shownDC_ = nullptr;
    HDC spareDC_ = nullptr;
    HDC bandDC_ = nullptr;
    HBITMAP shown_ = nullptr;
    HBITMAP spare_ = nullptr;
    HBITMAP band_ = nullptr;
    HGDIOBJ shownPrevious_ = nullptr;
    HGDIOBJ sparePrevious_ = nullptr;
    HGDIOBJ bandPrevious_ = nullptr;
};

} // namespace ce::apps::help
