// One page of the viewer: a help file read from the device, checked and laid out, or a page
// of the viewer's own saying why the file cannot be shown. It answers where its sections are
// and which link lies under a point, and draws itself.
#pragma once

#include "help_location.h"
#include "help_pages.h"

#include "windows.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace litehtml {
class document;
}

namespace ce::apps::help {

class HtmlContainer;
class PagePainter;

class HelpDocument {
  public:
    // Help files longer than this are not shown.
    static constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
    // Floats, and boxes sized to their content inside each other, make the layout's work grow
    // much faster than the document; pages with more are not shown.
    static constexpr int kMaxFloats = 500;
    static constexpr int kMaxFittedNesting = 6;

    // Always a page: the document at `location.path`, with a line at its top when it lacks
    // the section `location.anchor`, or a page telling what went wrong.
    static std::unique_ptr<HelpDocument> open(const HelpLocation& location,
                                              HtmlContainer& container);
    ~HelpDocument();
    HelpDocument(const HelpDocument&) = delete;
    HelpDocument& operator=(const HelpDocument&) = delete;

    const std::u16string& path() const { return path_; }
    // What kept the file from being shown, for the viewer's own pages.
    std::optional<PageTrouble> trouble() const { return trouble_; }
    // True when the section asked for when opening is not in the document.
    bool sectionMissing() const { return sectionMissing_; }

    // Lays the page out `width` layout pixels wide; answers its height.
    int layout(int width);
    int height() const;
    // The top of the section `anchor` (an element's id or an <a name>), in layout pixels.
    std::optional<int> anchorTop(std::string_view anchor) const;
    // The link (as written) under a point of the page; empty when there is none. `client`
    // is the same point in the window, both in layout pixels.
    std::string linkAt(POINT page, POINT client);
    // Draws the part `area` of the page (layout pixels).
    void draw(PagePainter& painter, const RECT& area);

  private:
    HelpDocument(std::u16string path, HtmlContainer& container);
    // False when the layout limits refuse the parsed document.
    bool parse(const std::string& html);
    void showTrouble(PageTrouble trouble);

    std::u16string path_;
    HtmlContainer& container_;
    std::shared_ptr<litehtml::document> document_;
    std::optional<PageTrouble> trouble_;
    bool sectionMissing_ = false;
    int laidOutWidth_ = -1;
};

} // namespace ce::apps::help
