/*
 * Turns a help location into a page that can be measured, searched for sections, clicked and
 * drawn. Opening reads the bytes, converts them to UTF-8, scans the outline, inserts a notice if
 * the section is missing, then parses and checks the layout limits; a step that fails puts a page
 * of the viewer's own in place of the file. Layout has to come before positions, links and
 * drawing, which rely on the boxes it places. The container is borrowed, so it must outlive the
 * page, and it is given this page's path before parsing, layout and drawing.
 */
#include "help_document.h"

#include "device_file.h"
#include "help_text_encoding.h"
#include "html_container.h"
#include "html_outline.h"
#include "page_painter.h"
#include "viewer_style_sheet.h"

#include <vector>

namespace ce::apps::help {

namespace {

// Built on first use and kept for the life of the process, because documents are created with a
// pointer to it.
litehtml::context& viewerContext()
{
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(viewerStyleSheet());
        return made;
    }();
    return context;
}

// Calls `visit(element, depth)` for every element, without recursion.
template <class Visit> void forEachElement(const litehtml::element::ptr& root, Visit visit)
{
    std::vector<std::pair<litehtml::element::ptr, int>> pending;
    if (root)
        pending.emplace_back(root, 0);
    while (!pending.empty()) {
        auto [element, depth] = std::move(pending.back());
        pending.pop_back();
        if (!visit(element, depth))
            return;
        // Children go onto the stack last to first, so they come off in document order and a whole
        // subtree is visited before the next sibling. Both the depth bookkeeping and the anchor
        // search rely on that order.
        for (size_t i = element->get_children_count(); i > 0; --i) {
            if (litehtml::element::ptr child = element->get_child(static_cast<int>(i - 1)))
                pending.emplace_back(child, depth + 1);
        }
    }
}

// A box whose size follows its content: laying it out lays its content out more than once.
bool fitsContent(const litehtml::element& element)
{
    switch (element.get_display()) {
    case litehtml::display_inline_block:
    case litehtml::display_inline_table:
    case litehtml::display_table: return true;
    default: break;
    }
    if (element.get_float() != litehtml::float_none)
        return true;
    litehtml::element_position position = element.get_element_position();
    return position == litehtml::element_position_absolute ||
           position == litehtml::element_position_fixed;
}

// Stops at the first element that breaks a limit, so `within` keeps the value that ended the walk.
// A float counts towards both limits.
bool withinLayoutLimits(const litehtml::element::ptr& root)
{
    int floats = 0;
    bool within = true;
    // The number of content-fitted boxes around each element, by depth along the walk.
    std::vector<int> fittedAt;
    forEachElement(root, [&](const litehtml::element::ptr& element, int depth) {
        // Cuts off entries left by a deeper branch visited earlier, so the entry at depth - 1 is
        // the parent's. A table in a float in an inline block gives 1, 2, 3 from the outside in; a
        // seventh such level exceeds the limit of 6.
        fittedAt.resize(static_cast<size_t>(depth) + 1);
        int around = depth > 0 ? fittedAt[depth - 1] : 0;
        bool fitted = fitsContent(*element);
        fittedAt[depth] = around + (fitted ? 1 : 0);
        if (element->get_float() != litehtml::float_none)
            ++floats;
        within = floats <= HelpDocument::kMaxFloats &&
                 fittedAt[depth] <= HelpDocument::kMaxFittedNesting;
        return within;
    });
    return within;
}

// The element of the section `anchor`: exactly named first, then ignoring case.
litehtml::element::ptr findAnchor(const litehtml::element::ptr& root, std::string_view anchor)
{
    litehtml::element::ptr found;
    // Two whole passes, so an exact match late in the document wins over one earlier that differs
    // only in case.
    for (bool ignoreCase : {false, true}) {
        forEachElement(root, [&](const litehtml::element::ptr& element, int) {
            const char* id = element->get_attr("id");
            const char* tag = element->get_tagName();
            const char* name = tag != nullptr && litehtml::t_strcasecmp(tag, "a") == 0
                                   ? element->get_attr("name")
                                   : nullptr;
            if ((id != nullptr && anchorMatches(id, anchor, ignoreCase)) ||
                (name != nullptr && anchorMatches(name, anchor, ignoreCase)))
                found = element;
            return !found;
        });
        if (found)
            break;
    }
    return found;
}

} // namespace

HelpDocument::HelpDocument(std::u16string path, HtmlContainer& container)
    : path_(std::move(path)), container_(container)
{
}

HelpDocument::~HelpDocument() = default;

// The path is kept in the page even when opening fails, since the trouble page names the file.
std::unique_ptr<HelpDocument> HelpDocument::open(const HelpLocation& location,
                                                 HtmlContainer& container)
{
    std::unique_ptr<HelpDocument> page(new HelpDocument(location.path, container));
    if (location.path.empty()) {
        page->showTrouble(PageTrouble::NoFileNamed);
        return page;
    }
    std::string bytes;
    switch (readDeviceFile(location.path, kMaxFileBytes, bytes)) {
    case FileReadResult::Read: break;
    case FileReadResult::NotFound: page->showTrouble(PageTrouble::NotFound); return page;
    case FileReadResult::TooLarge: page->showTrouble(PageTrouble::TooLarge); return page;
    case FileReadResult::Unreadable: page->showTrouble(PageTrouble::Unreadable); return page;
    }
    std::string html = helpTextAsUtf8(bytes);
    bytes.clear();
    HtmlOutline outline = HtmlOutline::scan(html);
    if (!outline.acceptable()) {
        page->showTrouble(PageTrouble::TooComplex);
        return page;
    }
    // The offset belongs to the text just scanned, so the notice has to go into that same string
    // before anything else changes it.
    if (!location.anchor.empty() && !outline.hasAnchor(location.anchor)) {
        html.insert(outline.bodyContentOffset(), missingSectionNotice(location.anchor));
        page->sectionMissing_ = true;
    }
    // The parsed tree can still break the float or nesting limits after the outline was accepted.
    if (!page->parse(html))
        page->showTrouble(PageTrouble::TooComplex);
    return page;
}

// On failure the document is dropped, so a refused tree is never laid out. The other methods treat
// a null document as an empty page.
bool HelpDocument::parse(const std::string& html)
{
    container_.setDocumentPath(path_);
    document_ = litehtml::document::createFromUTF8(html.c_str(), &container_, &viewerContext());
    if (document_ && document_->root() && withinLayoutLimits(document_->root()))
        return true;
    document_.reset();
    return false;
}

// Clears the missing-section flag, which may already be set when the parse fails: the notice it
// refers to went with the refused document.
void HelpDocument::showTrouble(PageTrouble trouble)
{
    trouble_ = trouble;
    sectionMissing_ = false;
    parse(troublePage(trouble, path_));
}

// Rendering is the costly part, so it is repeated only for a new width or when media queries now
// give another result. The width starts at -1, so the first real width renders.
int HelpDocument::layout(int width)
{
    if (!document_)
        return 0;
    container_.setDocumentPath(path_);
    if (width != laidOutWidth_ || document_->media_changed()) {
        document_->render(width);
        laidOutWidth_ = width;
    }
    return document_->height();
}

int HelpDocument::height() const
{
    return document_ ? document_->height() : 0;
}

// Finds the element, then its top. No value means there is no document, no name or no such
// section, which differs from a section at 0.
std::optional<int> HelpDocument::anchorTop(std::string_view anchor) const
{
    if (!document_ || anchor.empty())
        return std::nullopt;
    litehtml::element::ptr target = findAnchor(document_->root(), anchor);
    if (!target)
        return std::nullopt;
    litehtml::position placement = target->get_placement();
    if (placement.width > 0 || placement.height > 0)
        return placement.y;
    // An empty <a name> before a heading has no box of its own: the section starts with the
    // first box after it.
    bool passed = false;
    std::optional<int> top;
    forEachElement(document_->root(), [&](const litehtml::element::ptr& element, int) {
        if (element == target) {
            passed = true;
            return true;
        }
        // Elements up to and including the target count as having no box. With an empty anchor
        // followed by a heading at y 340, the answer is 340; if nothing after it has height, the
        // anchor's own y is used.
        litehtml::position box = passed ? element->get_placement() : litehtml::position();
        if (box.height > 0)
            top = box.y;
        return !top;
    });
    return top.value_or(placement.y);
}

// Plays a press and release at the point and lets the container catch the link that litehtml
// reports as clicked.
std::string HelpDocument::linkAt(POINT page, POINT client)
{
    if (!document_)
        return {};
    // Discards a link left from an earlier click, which would otherwise be returned for a point
    // without one.
    container_.takeClickedLink();
    litehtml::position::vector changed;
    document_->on_lbutton_down(page.x, page.y, client.x, client.y, changed);
    document_->on_lbutton_up(page.x, page.y, client.x, client.y, changed);
    return container_.takeClickedLink();
}

void HelpDocument::draw(PagePainter& painter, const RECT& area)
{
    if (!document_)
        return;
    container_.setDocumentPath(path_);
    // litehtml wants a width and height, not the right and bottom edges: left 10 and right 250
    // become a width of 240.
    litehtml::position clip(area.left, area.top, area.right - area.left, area.bottom - area.top);
    container_.draw(*document_, painter, clip);
}

} // namespace ce::apps::help
