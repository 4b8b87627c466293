/*
 * Answers the layout engine's callbacks through GDI: it measures text, finds pictures and turns
 * drawing requests into calls on a PagePainter. The layout gets a font handle from create_font,
 * measures with it in text_width and hands it back to draw_text. Drawing callbacks receive the
 * painter disguised as their hdc argument, while set_clip and del_clip get no such argument and
 * rely on painter_, which is set only while draw() runs. Layout sizes are in 1/96 inch pixels and
 * GDI measures in screen pixels, with scale_ converting between them. After release() the font
 * handles given out earlier must not be used again.
 */
#include "html_container.h"

#include "help_location.h"
#include "page_painter.h"

#include "base/text.h"

#include <algorithm>
#include <utility>

namespace ce::apps::help {

namespace {

// Font sizes a page may ask for, in layout pixels; beyond them text is drawn at the limit.
constexpr int kSmallestFont = 4;
constexpr int kLargestFont = 96;
// Text is measured in pieces no longer than this.
constexpr size_t kMeasureChunk = 512;
// Measured widths kept per font before the store starts again.
constexpr size_t kMaxStoredWidths = 50000;
// Background pictures are tiled at most this many times a band.
constexpr long kMaxTiles = 4096;
// 134,217,728: two such values can be added or subtracted within a 32-bit int. It also stands for
// "no limit" in set_clip.
constexpr int kFar = 1 << 27;

// Alpha is dropped, so a half-transparent color is drawn solid. Text, backgrounds and borders with
// alpha 0 are skipped by their callers before they get here.
COLORREF colorOf(const litehtml::web_color& color)
{
    return RGB(color.red, color.green, color.blue);
}

// Coordinates held far inside what the arithmetic after them takes, however large a box the
// page asks for.
int held(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -kFar, kFar));
}

// The far edges are added in 64 bits, because x + width can overflow an int when a page asks for a
// huge box. A negative width or height counts as 0 and gives an empty box.
RECT boxOf(const litehtml::position& pos)
{
    long long right = static_cast<long long>(pos.x) + std::max(0, pos.width);
    long long bottom = static_cast<long long>(pos.y) + std::max(0, pos.height);
    return RECT{held(pos.x), held(pos.y), held(right), held(bottom)};
}

// The layout passes back what create_font gave it: the address of a TextFont, or 0.
const TextFont* textFontOf(litehtml::uint_ptr font)
{
    return reinterpret_cast<const TextFont*>(font);
}

// Here hdc is no device context but the address of the PagePainter that draw() passed to the
// layout, so this holds only for callbacks made during draw().
PagePainter& painterOf(litehtml::uint_ptr hdc)
{
    return *reinterpret_cast<PagePainter*>(hdc);
}

bool drawsBorder(const litehtml::border& side)
{
    return side.width > 0 && side.style != litehtml::border_style_none &&
           side.style != litehtml::border_style_hidden && side.color.alpha != 0;
}

// Covers ASCII and the Latin-1 letters, whose capitals lie 0x20 lower: 0xE9 becomes 0xC9. 0xF7 is
// the division sign, and 0xDF and 0xFF have no capital at that distance, so they stay as they are.
char16_t upperOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    return c;
}

} // namespace

// The screen context is only borrowed; the compatible one made from it stays for measuring.
// Without a screen context measureDC_ stays null, and text_width then answers 0.
HtmlContainer::HtmlContainer()
{
    HDC screen = GetDC(nullptr);
    if (screen != nullptr) {
        scale_ = LayoutScale(GetDeviceCaps(screen, LOGPIXELSY));
        measureDC_ = CreateCompatibleDC(screen);
        fonts_.discover(screen);
        ReleaseDC(nullptr, screen);
    }
    // Converted after scale_ has taken on the screen's dpi, since media queries are answered in
    // layout pixels.
    screenWidth_ = scale_.toLayout(GetSystemMetrics(SM_CXSCREEN));
    screenHeight_ = scale_.toLayout(GetSystemMetrics(SM_CYSCREEN));
}

// The GDI objects are not deleted here but in release(): see HelpFonts::release.
HtmlContainer::~HtmlContainer() = default;

// textFonts_ holds handles that come from fonts_, and widths_ is keyed by them. Both are emptied,
// because a font made later could get an old handle's value and would then find the wrong widths.
void HtmlContainer::release()
{
    textFonts_.clear();
    widths_.clear();
    fonts_.release();
    images_.release();
    if (measureDC_ != nullptr)
        DeleteDC(measureDC_);
    // Null makes text_width answer 0 from here on and keeps a second call from deleting the
    // context again.
    measureDC_ = nullptr;
}

// At least 1 each way, so that a window without a size yet never gives the layout a zero or
// negative width.
void HtmlContainer::setViewport(int width, int height)
{
    viewportWidth_ = std::max(1, width);
    viewportHeight_ = std::max(1, height);
}

void HtmlContainer::draw(litehtml::document& document, PagePainter& painter,
                         const litehtml::position& clip)
{
    // For set_clip and del_clip, which are not told what they draw on. It goes back to null
    // afterwards, so clips set outside drawing are ignored.
    painter_ = &painter;
    document.draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, 0, &clip);
    painter_ = nullptr;
}

std::string HtmlContainer::takeClickedLink()
{
    return std::exchange(clickedLink_, std::string());
}

// Equal requests share one TextFont. Underline and strike-out are part of the key although they do
// not change the GDI font, because draw_text learns of them only through the TextFont.
litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                              int weight, litehtml::font_style italic,
                                              unsigned int decoration,
                                              litehtml::font_metrics* metrics)
{
    int layoutSize = std::clamp(size, kSmallestFont, kLargestFont);
    FontStyle style;
    // Layout pixels to screen pixels, rounded to the nearest: size 10 at 120 dpi is 12.5, and
    // (1200 + 48) / 96 gives 13.
    style.pixels = std::max(1, (layoutSize * scale_.dpi() + 48) / 96);
    style.bold = weight >= 600;
    style.italic = italic == litehtml::fontStyleItalic;
    bool underline = (decoration & litehtml::font_decoration_underline) != 0;
    bool strikeOut = (decoration & litehtml::font_decoration_linethrough) != 0;
    std::u16string face = fonts_.faceFor(faceName != nullptr ? faceName : "");
    auto key = std::make_tuple(face, style.pixels, style.bold, style.italic, underline, strikeOut);
    auto found = textFonts_.find(key);
    if (found == textFonts_.end()) {
        TextFont made;
        made.font = fonts_.font(face, style);
        made.underline = underline;
        made.strikeOut = strikeOut;
        made.pixels = style.pixels;
        TEXTMETRICW text = {};
        if (made.font != nullptr && measureDC_ != nullptr) {
            SelectObject(measureDC_, made.font);
            GetTextMetricsW(measureDC_, &text);
        }
        // Without usable metrics the line height is set to about 1.2 times the font size, so lines
        // do not collapse onto each other: 15 pixels give a height of 18 and an ascent of 15.
        if (text.tmHeight <= 0) {
            text.tmHeight = style.pixels + style.pixels / 5;
            text.tmAscent = style.pixels;
        }
        made.ascent = text.tmAscent;
        made.height = text.tmHeight;
        // Room for the slant of the last letter, added once to each measured text: an ascent of 16
        // gives 2 pixels.
        made.overhang = style.italic ? text.tmAscent / 8 : 0;
        found = textFonts_.emplace(key, made).first;
    }
    const TextFont& font = found->second;
    if (metrics != nullptr) {
        // Rounded up so a line is not laid out lower than its text. Both values are rounded
        // separately, so the ascent is capped at the height to keep the descent from going
        // negative.
        metrics->height = scale_.toLayoutCeil(font.height);
        metrics->ascent = std::min(metrics->height, scale_.toLayoutCeil(font.ascent));
        metrics->descent = metrics->height - metrics->ascent;
        // Estimated from the size, not measured: size 11 gives 583 / 100 = 5.
        metrics->x_height = std::max(1, layoutSize * 53 / 100);
        // Underlined and struck-out text draws its spaces, so the line runs on between words.
        metrics->draw_spaces = underline || strikeOut;
    }
    // The entry is stored even when no GDI font could be made. The 0 then makes text_width answer
    // 0 and draw_text draw nothing.
    return font.font != nullptr ? reinterpret_cast<litehtml::uint_ptr>(&font) : 0;
}

void HtmlContainer::delete_font(litehtml::uint_ptr)
{
    // The fonts outlive the document that asked for them; release() deletes them.
}

// Looks the text up among the widths already measured with this GDI font, and measures only when
// it is new. Plain and underlined text can share an entry, since the overhang depends on the font
// alone.
int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font)
{
    const TextFont* textFont = textFontOf(font);
    if (text == nullptr || *text == 0 || textFont == nullptr || measureDC_ == nullptr)
        return 0;
    HFONT handle = textFont->font;
    auto& known = widths_[handle];
    auto found = known.find(text);
    if (found != known.end())
        return found->second;
    // The context still holds whichever font was measured or created last.
    SelectObject(measureDC_, handle);
    std::u16string units = utf8ToUtf16(text);
    long total = 0;
    // 1200 units are measured as 512, 512 and 176, and the widths added up. A piece that GDI fails
    // to measure adds nothing.
    for (size_t at = 0; at < units.size(); at += kMeasureChunk) {
        size_t count = std::min(kMeasureChunk, units.size() - at);
        SIZE extent = {};
        if (GetTextExtentPoint32W(measureDC_, reinterpret_cast<const WCHAR*>(units.data() + at),
                                  static_cast<int>(count), &extent))
            total += extent.cx;
    }
    total += textFont->overhang;
    // Capped before the conversion to int, then rounded up so the text fits the room the layout
    // gives it.
    int width = scale_.toLayoutCeil(static_cast<int>(std::min<long>(total, kFar)));
    // Only this font's widths are dropped. That costs new measuring but changes no result.
    if (known.size() >= kMaxStoredWidths)
        known.clear();
    known.emplace(text, width);
    return width;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                              litehtml::uint_ptr font, litehtml::web_color color,
                              const litehtml::position& pos)
{
    const TextFont* textFont = textFontOf(font);
    if (text == nullptr || textFont == nullptr || color.alpha == 0)
        return;
    painterOf(hdc).text(pos.x, pos.y, pos.width, utf8ToUtf16(text), *textFont, colorOf(color));
}

// A point is 1/72 inch, so the factor is 4/3, and the added 1 rounds to the nearest: 8 points give
// 33 / 3 = 11 and 10 points give 41 / 3 = 13.
int HtmlContainer::pt_to_px(int pt) const
{
    // Layout pixels are 1/96 inch.
    return (pt * 4 + 1) / 3;
}

int HtmlContainer::get_default_font_size() const
{
    return pt_to_px(kDefaultPoints);
}

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const
{
    return "Tahoma";
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    PagePainter& painter = painterOf(hdc);
    RECT box = boxOf(marker.pos);
    // A picture takes the place of the marker; when it cannot be had, the marker's own shape is
    // drawn instead.
    if (!marker.image.empty()) {
        if (const HelpImage* picture = imageFor(marker.image.c_str())) {
            painter.image(*picture, box);
            return;
        }
    }
    COLORREF color = colorOf(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_disc: painter.ellipse(box, color, true); break;
    case litehtml::list_style_type_circle: painter.ellipse(box, color, false); break;
    case litehtml::list_style_type_square: painter.fill(box, color); break;
    default: break; // numbers and letters are drawn as text by the layout
    }
}

// Null when there is no source, when it does not resolve to a path, or when images_ has no picture
// for it. Sources resolve against documentPath_, so setDocumentPath must come before the layout of
// a new document. Callers borrow the picture and do not free it.
const HelpImage* HtmlContainer::imageFor(const litehtml::tchar_t* src)
{
    if (src == nullptr)
        return nullptr;
    std::optional<std::u16string> path = resolveSource(src, documentPath_);
    return path ? images_.image(*path) : nullptr;
}

// The result is dropped: a picture that cannot be had is not reported here, but shows up later as
// a size of 0 by 0.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool)
{
    imageFor(src);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                                   litehtml::size& size)
{
    const HelpImage* picture = imageFor(src);
    size.width = picture != nullptr ? picture->width : 0;
    size.height = picture != nullptr ? picture->height : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    PagePainter& painter = painterOf(hdc);
    // The color goes down first and the picture over it. The root's color is not limited to its
    // box, which may be shorter than the window.
    if (bg.color.alpha != 0) {
        if (bg.is_root)
            painter.fillAll(colorOf(bg.color));
        else
            painter.fill(boxOf(bg.clip_box), colorOf(bg.color));
    }
    if (!bg.image.empty())
        drawBackgroundImage(painter, bg);
}

// Works out which tiles touch the clip box and draws them row by row. A missing picture leaves
// just the background color.
void HtmlContainer::drawBackgroundImage(PagePainter& painter, const litehtml::background_paint& bg)
{
    const HelpImage* picture = imageFor(bg.image.c_str());
    if (picture == nullptr)
        return;
    // A size set by the layout wins over the picture's own.
    long width = held(bg.image_size.width > 0 ? bg.image_size.width : picture->width);
    long height = held(bg.image_size.height > 0 ? bg.image_size.height : picture->height);
    RECT area = boxOf(bg.clip_box);
    bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                   bg.repeat == litehtml::background_repeat_repeat_x;
    bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                   bg.repeat == litehtml::background_repeat_repeat_y;
    // The first tile at or before the area's edge, along each repeating axis.
    auto firstTile = [](long start, long edge, long size) {
        // Forward by whole tiles without passing the edge: start -30, edge 100 and size 50 give
        // 70, a tile covering 70 to 120.
        if (start <= edge)
            return start + (edge - start) / size * size;
        // Back by whole tiles, rounded up so the result is not past the edge: start 130, edge 100
        // and size 50 give 80.
        return start - (start - edge + size - 1) / size * size;
    };
    long left = repeatX ? firstTile(held(bg.position_x), area.left, width) : held(bg.position_x);
    long top = repeatY ? firstTile(held(bg.position_y), area.top, height) : held(bg.position_y);
    // On an axis that does not repeat, the end is one past the start, so the loop below runs once
    // whatever the picture's size.
    long right = repeatX ? area.right : left + 1;
    long bottom = repeatY ? area.bottom : top + 1;
    // Rounded up to count a partly visible last tile: from -10 to 240 with tiles of 100 makes 3.
    long columns = (right - left + width - 1) / width;
    long rows = (bottom - top + height - 1) / height;
    // Past the limit the picture is left out altogether. A 1 by 1 picture over 240 by 268 would
    // need 64,320 tiles.
    if (columns * rows > kMaxTiles)
        return;
    // The outer tiles reach beyond the area and must be cut at its edges. Each push needs its pop,
    // or later drawing would stay clipped.
    painter.pushClip(area);
    for (long y = top; y < bottom; y += height) {
        for (long x = left; x < right; x += width)
            painter.image(*picture, RECT{held(x), held(y), held(x + width), held(y + height)});
    }
    painter.popClip();
}

// Each side is drawn on its own, left and right after top and bottom, so they are the later ones
// at the corners. Dotted lines are drawn as dashed and the other visible styles as plain lines;
// rounded corners are not taken into account.
void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool)
{
    PagePainter& painter = painterOf(hdc);
    RECT box = boxOf(draw_pos);
    const std::pair<BorderSide, const litehtml::border*> sides[] = {
        {BorderSide::Top, &borders.top},
        {BorderSide::Bottom, &borders.bottom},
        {BorderSide::Left, &borders.left},
        {BorderSide::Right, &borders.right},
    };
    for (auto [side, border] : sides) {
        if (!drawsBorder(*border))
            continue;
        bool dashed = border->style == litehtml::border_style_dashed ||
                      border->style == litehtml::border_style_dotted;
        painter.border(side, box, border->width, colorOf(border->color), dashed);
    }
}

void HtmlContainer::set_caption(const litehtml::tchar_t*)
{
    // The window keeps the title "Help", as the Pocket PC's viewer does.
}

void HtmlContainer::set_base_url(const litehtml::tchar_t*)
{
    // Links and pictures resolve against the document's own folder.
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&)
{
}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    // Followed by the viewer once the layout has finished with the click.
    clickedLink_ = url != nullptr ? url : "";
}

void HtmlContainer::set_cursor(const litehtml::tchar_t*)
{
    // The stylus has no cursor.
}

// Works on UTF-16, where each letter handled here is a single unit. Capitalizing changes just the
// first letter of a word and leaves the rest as written.
void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    if (tt == litehtml::text_transform_none)
        return;
    std::u16string units = utf8ToUtf16(text);
    bool wordStart = true;
    for (char16_t& c : units) {
        bool upper = tt == litehtml::text_transform_uppercase ||
                     (tt == litehtml::text_transform_capitalize && wordStart);
        if (upper)
            c = upperOf(c);
        else if (tt == litehtml::text_transform_lowercase)
            c = foldCase(c);
        // Only a space, tab or line feed starts a new word, so "half-price" becomes "Half-price".
        wordStart = c == u' ' || c == u'\t' || c == u'\n';
    }
    text = utf16ToUtf8(units);
}

void HtmlContainer::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&)
{
    // Linked style sheets are not read: help files carry their styles with them.
}

// Adds a clip that the matching del_clip takes off again. Rounded corners are clipped as a plain
// box.
void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                             bool valid_x, bool valid_y)
{
    if (painter_ == nullptr)
        return;
    RECT box = boxOf(pos);
    // An axis marked as not valid is not to be clipped, so the box is opened wide along it.
    if (!valid_x) {
        box.left = -kFar;
        box.right = kFar;
    }
    if (!valid_y) {
        box.top = -kFar;
        box.bottom = kFar;
    }
    painter_->pushClip(box);
}

void HtmlContainer::del_clip()
{
    // The same test as in set_clip, so that pushes and pops stay in step.
    if (painter_ != nullptr)
        painter_->popClip();
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

std::shared_ptr<litehtml::element>
HtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                              const std::shared_ptr<litehtml::document>&)
{
    // Null leaves the element to the layout engine, which then makes its own kind for the tag.
    return nullptr;
}

// Width and height are the viewport's, which follow setViewport, while the device sizes are the
// whole screen's and stay as read at construction.
void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = viewportWidth_;
    media.height = viewportHeight_;
    media.device_width = screenWidth_;
    media.device_height = screenHeight_;
    // Bits per color component; the 0 for monochrome says that this is a color screen.
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = scale_.dpi();
}

// The answer is the same for each document; the page's own language is not looked at.
void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "en";
    culture = "";
}

} // namespace ce::apps::help
