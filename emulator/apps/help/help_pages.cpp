/*
 * Builds the viewer's own messages as UTF-8 text: a plain sentence for each kind of trouble, a
 * whole page around it, and a notice block for a missing section. HelpDocument parses the page
 * like a file's text and inserts the notice into a document's body.
 */
#include "help_pages.h"

#include "help_text_encoding.h"

#include "base/text.h"

namespace ce::apps::help {

namespace {

// Inline styles, so that a document's own style sheet cannot hide the notice.
constexpr const char* kNoticeStyle =
    "display:block;margin:0 0 4px 0;padding:2px 3px;background-color:#FFFFE1;"
    "border:1px solid #808080;color:#000000;font-size:11px;font-weight:normal;"
    "font-style:normal;text-align:left;font-family:Tahoma";

} // namespace

// The path goes in unescaped, so a caller that puts the sentence into HTML must escape it, as
// troublePage does.
std::string troubleSentence(PageTrouble trouble, std::u16string_view path)
{
    std::string file = utf16ToUtf8(path);
    switch (trouble) {
    case PageTrouble::NoFileNamed: return "No help file was named.";
    case PageTrouble::NotFound: return "The help file " + file + " could not be found.";
    case PageTrouble::Unreadable: return "The help file " + file + " could not be read.";
    case PageTrouble::TooLarge: return "The help file " + file + " is too large to be shown.";
    case PageTrouble::TooComplex: return "The help file " + file + " is too complex to be shown.";
    }
    return {};
}

std::string troublePage(PageTrouble trouble, std::u16string_view path)
{
    return "<html><head><title>Help</title></head><body>"
           "<h3>Help is not available</h3><p>" +
           escapedHtml(troubleSentence(trouble, path)) + "</p></body></html>";
}

// The anchor comes from a link or command line, so it is escaped to show as text and not act as
// markup.
std::string missingSectionNotice(std::string_view anchor)
{
    return std::string("<div style=\"") + kNoticeStyle + "\">The section \"" + escapedHtml(anchor) +
           "\" was not found in this help file.</div>";
}

} // namespace ce::apps::help
