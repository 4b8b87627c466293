// A first look at a help document's HTML before it is laid out: whether it stays inside the
// limits the layout can take (the layout recurses along the element tree and the style
// sheets, and some of its steps grow much faster than the document), which anchors it has,
// and where its body's content starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ce::apps::help {

struct HtmlLimits {
    size_t maxElements = 20000;
    int maxDepth = 100;       // elements inside elements
    int maxStyleNesting = 16; // brackets and braces inside each other in CSS
    size_t maxSelectorLength = 4096;
    long maxSpan = 100; // colspan and rowspan
};

enum class HtmlProblem {
    None,
    TooManyElements,
    TooDeep,
    StyleTooComplex,
    SpanTooLarge,
};

class HtmlOutline {
  public:
    // Scans UTF-8 HTML.
    static HtmlOutline scan(const std::string& html, const HtmlLimits& limits = {});

    HtmlProblem problem() const { return problem_; }
    bool acceptable() const { return problem_ == HtmlProblem::None; }
    // The offset in the source where the body's content begins: just past an explicit
    // <body> tag, else where the first content of the body was.
    size_t bodyContentOffset() const { return bodyContentOffset_; }
    // True when an element has that id or an <a> has that name.
    bool hasAnchor(std::string_view name) const;

  private:
    HtmlProblem problem_ = HtmlProblem::None;
    size_t bodyContentOffset_ = 0;
    std::vector<std::string> anchors_;
};

// Whether `candidate` names the anchor `wanted`: the same text, or with `ignoreCase` the same
// but for the case of ASCII letters (older help files do not keep to one spelling).
bool anchorMatches(std::string_view candidate, std::string_view wanted, bool ignoreCase);

// Whether style sheet text stays inside the limits (nesting and selector length).
bool styleWithinLimits(std::string_view css, const HtmlLimits& limits);

} // namespace ce::apps::help
