/*
 * Supplies the default CSS that gives plain HTML its block structure, type sizes, list markers and
 * table layout. It is one string literal returned by one function, with no state behind it, so it
 * can be asked for at any time.
 */
#include "viewer_style_sheet.h"

namespace ce::apps::help {

// The pointer refers to static storage: it stays valid for the whole run and must not be freed.
// Where rules overlap, the more specific one wins: the zero margins of nested lists (two element
// names) beat the 5px margins given to ol and ul, and "ul ul ul" beats "ul ul" from the third
// level on. Font sizes in em multiply through nesting, so a small inside a small comes to 0.85 *
// 0.85, about 0.72 of the surrounding text.
const char* viewerStyleSheet()
{
    // Lengths are CSS pixels (1/96 inch), which the viewer scales to the screen's dpi.
    return R"css(
html { display: block; color: #000000; background-color: #FFFFFF; }
head, title, meta, link, style, script, base, noscript, template, area, map, param { display: none; }
body { display: block; margin: 3px 4px 6px 4px; }

div, p, address, blockquote, center, dl, dt, dd, ol, ul, pre, form, fieldset, hr,
h1, h2, h3, h4, h5, h6, header, footer, section, article, nav, aside, main, figure,
figcaption { display: block; }
p, dl, pre, blockquote, ol, ul, fieldset, figure { margin-top: 5px; margin-bottom: 5px; }

h1, h2, h3, h4, h5, h6 { font-weight: bold; margin-top: 7px; margin-bottom: 4px; }
h1 { font-size: 1.45em; }
h2 { font-size: 1.27em; }
h3 { font-size: 1.1em; }
h4 { font-size: 1em; }
h5 { font-size: 0.9em; }
h6 { font-size: 0.82em; }

b, strong, th, dt { font-weight: bold; }
i, em, cite, dfn, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.85em; }
big { font-size: 1.15em; }
sub { vertical-align: sub; font-size: 0.8em; }
sup { vertical-align: super; font-size: 0.8em; }
tt, code, kbd, samp, pre { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
blockquote { margin-left: 14px; margin-right: 6px; }
dd { margin-left: 14px; }

ol, ul { padding-left: 16px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
ul ul ul { list-style-type: square; }
ol ol, ol ul, ul ol, ul ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }

a:link { color: #0000FF; text-decoration: underline; }
img { display: inline-block; border: 0; }
/* The layout breaks a line at a br that is an inline block. */
br { display: inline-block; }

table { display: table; border-spacing: 2px; text-align: left; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px 2px; vertical-align: middle; }
th { text-align: center; }

hr { height: 0; margin-top: 4px; margin-bottom: 4px; border-top: 1px solid #808080; }
)css";
}

} // namespace ce::apps::help
