/*
 * Parses help HTML once with Gumbo and walks the tree from an explicit stack, gathering anchors
 * and the body's content offset while checking element count, depth, spans and CSS. The first
 * limit to be passed ends the walk, so the anchors and offset gathered by then may be incomplete.
 * Anchor text is copied into strings because Gumbo's tree is destroyed before the outline is
 * returned. Anchor lookups later work on those copies alone.
 */
#include "html_outline.h"

#include <gumbo.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace ce::apps::help {

namespace {

// Changes A to Z alone and ignores the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The returned text belongs to Gumbo's tree and must not be used once the output is destroyed.
const char* attributeOf(const GumboElement& element, const char* name)
{
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute != nullptr ? attribute->value : nullptr;
}

bool spanTooLarge(const char* value, long limit)
{
    if (value == nullptr)
        return false;
    // strtol does not clear errno when it succeeds, so an old ERANGE would otherwise condemn a
    // good value. Text without digits reads as 0 and passes.
    errno = 0;
    long span = std::strtol(value, nullptr, 10);
    return errno == ERANGE || span > limit;
}

// Null marks a node that is no element, such as text, which walk then leaves uncounted.
const GumboVector* childrenOf(const GumboNode* node)
{
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

// Parses the source and walks its tree without recursion (the tree may be very deep).
class OutlineScanner {
  public:
    OutlineScanner(const std::string& html, const HtmlLimits& limits) : html_(html), limits_(limits)
    {
    }

    HtmlProblem run(size_t& bodyOffset, std::vector<std::string>& anchors)
    {
        GumboOutput* output =
            gumbo_parse_with_options(&kGumboDefaultOptions, html_.c_str(), html_.size());
        if (output == nullptr)
            return HtmlProblem::None;
        HtmlProblem problem = walk(output->root, bodyOffset, anchors);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
        return problem;
    }

  private:
    HtmlProblem walk(GumboNode* root, size_t& bodyOffset, std::vector<std::string>& anchors)
    {
        size_t elements = 0;
        // The depth travels with each node, the root being 1, because there is no call stack to
        // measure.
        std::vector<std::pair<const GumboNode*, int>> pending = {{root, 1}};
        while (!pending.empty()) {
            auto [node, depth] = pending.back();
            pending.pop_back();
            const GumboVector* children = childrenOf(node);
            if (children == nullptr)
                continue;
            if (++elements > limits_.maxElements)
                return HtmlProblem::TooManyElements;
            if (depth > limits_.maxDepth)
                return HtmlProblem::TooDeep;
            const GumboElement& element = node->v.element;
            if (HtmlProblem problem = look(element, bodyOffset, anchors);
                problem != HtmlProblem::None)
                return problem;
            // Children are pushed last to first, so the first child is popped next and the walk
            // keeps document order.
            for (unsigned i = children->length; i > 0; --i)
                pending.emplace_back(static_cast<const GumboNode*>(children->data[i - 1]),
                                     depth + 1);
        }
        return HtmlProblem::None;
    }

    HtmlProblem look(const GumboElement& element, size_t& bodyOffset,
                     std::vector<std::string>& anchors)
    {
        // A 6-byte tag at offset 20 gives 26. A body the parser supplied itself has an empty
        // original tag, so its start position is used as it is.
        if (element.tag == GUMBO_TAG_BODY)
            bodyOffset = std::min<size_t>(element.start_pos.offset + element.original_tag.length,
                                          html_.size());
        if (const char* id = attributeOf(element, "id"))
            anchors.emplace_back(id);
        if (element.tag == GUMBO_TAG_A) {
            if (const char* name = attributeOf(element, "name"))
                anchors.emplace_back(name);
        }
        if (spanTooLarge(attributeOf(element, "colspan"), limits_.maxSpan) ||
            spanTooLarge(attributeOf(element, "rowspan"), limits_.maxSpan))
            return HtmlProblem::SpanTooLarge;
        if (const char* style = attributeOf(element, "style")) {
            if (!styleWithinLimits(style, limits_))
                return HtmlProblem::StyleTooComplex;
        }
        // The sheet's text lies in child nodes, and each text node is measured from zero by
        // itself.
        if (element.tag == GUMBO_TAG_STYLE) {
            for (unsigned i = 0; i < element.children.length; ++i) {
                auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_TEXT &&
                    !styleWithinLimits(child->v.text.text, limits_))
                    return HtmlProblem::StyleTooComplex;
            }
        }
        return HtmlProblem::None;
    }

    const std::string& html_;
    const HtmlLimits& limits_;
};

} // namespace

HtmlOutline HtmlOutline::scan(const std::string& html, const HtmlLimits& limits)
{
    HtmlOutline outline;
    outline.problem_ =
        OutlineScanner(html, limits).run(outline.bodyContentOffset_, outline.anchors_);
    return outline;
}

bool HtmlOutline::hasAnchor(std::string_view name) const
{
    for (bool ignoreCase : {false, true}) {
        for (const std::string& anchor : anchors_) {
            if (anchorMatches(anchor, name, ignoreCase))
                return true;
        }
    }
    return false;
}

bool anchorMatches(std::string_view candidate, std::string_view wanted, bool ignoreCase)
{
    // Equal lengths make one index valid for both texts, and an empty name matches nothing, not
    // even an empty anchor.
    if (candidate.size() != wanted.size() || wanted.empty())
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        char a = ignoreCase ? lowerAscii(candidate[i]) : candidate[i];
        char b = ignoreCase ? lowerAscii(wanted[i]) : wanted[i];
        if (a != b)
            return false;
    }
    return true;
}

// All three bracket kinds share one counter, a closer without an opener is ignored, and brackets
// inside CSS strings or comments count too. The length check covers declarations as well as
// selectors: with a limit of 4096, the 4097th character in a row without a brace or semicolon
// fails.
bool styleWithinLimits(std::string_view css, const HtmlLimits& limits)
{
    int nesting = 0;
    size_t prelude = 0;
    for (char c : css) {
        switch (c) {
        case '(':
        case '[':
        case '{':
            if (++nesting > limits.maxStyleNesting)
                return false;
            break;
        case ')':
        case ']':
        case '}':
            if (nesting > 0)
                --nesting;
            break;
        default: break;
        }
        // A selector (or any text between rule boundaries) may not run on for ever.
        prelude = (c == '{' || c == '}' || c == ';') ? 0 : prelude + 1;
        if (prelude > limits.maxSelectorLength)
            return false;
    }
    return true;
}

} // namespace ce::apps::help
