// The viewer's own style sheet: how HTML elements look before a document's styles apply,
// sized for the Pocket PC's narrow screen (small margins, modest headings).
#pragma once

namespace ce::apps::help {

const char* viewerStyleSheet();

} // namespace ce::apps::help
