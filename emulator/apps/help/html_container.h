// What the HTML layout engine asks of its host: fonts and text widths, pictures, and
// drawing, all through the device's GDI. One container serves the viewer's documents one
// after the other; it keeps the fonts and pictures they share.
#pragma once

#include "help_fonts.h"
#include "help_images.h"
#include "layout_scale.h"
#include "text_font.h"

#include <litehtml/litehtml.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace ce::apps::help {

class PagePainter;

class HtmlContainer : public litehtml::document_container {
  public:
    // The default text size, as the shell's (8 points).
    static constexpr int kDefaultPoints = 8;

    HtmlContainer();
    ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    const LayoutScale& scale() const { return scale_; }
    // The document whose pictures are being asked for, and its viewport in layout pixels.
    void setDocumentPath(const std::u16string& path) { documentPath_ = path; }
    void setViewport(int width, int height);

    // Draws `document` with `painter` (the painter is what reaches the drawing callbacks).
    void draw(litehtml::document& document, PagePainter& painter, const litehtml::position& clip);

    // The link a click hit, taken out so the next click starts afresh.
    std::string takeClickedLink();

    // Deletes the fonts, pictures and the measuring context (see HelpFonts::release).
    void release();

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* metrics) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

  private:
    const HelpImage* imageFor(const litehtml::tchar_t* src);
    void drawBackgroundImage(PagePainter& painter, const litehtml::background_paint& bg);

    LayoutScale scale_;
    HDC measureDC_ = nullptr;
    HelpFonts fonts_;
    HelpImages images_;
    // The fonts handed to the layout (by address, which a map keeps), and the widths measured
    // with each GDI font.
    std::map<std::tuple<std::u16string, int, bool, bool, bool, bool>, TextFont> textFonts_;
    std::unordered_map<HFONT, std::unordered_map<std::string, int>> widths_;
    std::u16string documentPath_;
    int viewportWidth_ = 240;
    int viewportHeight_ = 268;
    int screenWidth_ = 240;
    int screenHeight_ = 320;
    PagePainter* painter_ = nullptr;
    std::string clickedLink_;
};

} // namespace ce::apps::help
