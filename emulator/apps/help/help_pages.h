// The pages the viewer shows itself, when a help file cannot be shown, and the line put at the
// top of a document whose section is not there.
#pragma once

#include <string>
#include <string_view>

namespace ce::apps::help {

enum class PageTrouble {
    NoFileNamed,
    NotFound,
    Unreadable,
    TooLarge,   // more bytes than the viewer reads
    TooComplex, // more elements, nesting or styles than the layout is given
};

// The sentence that says what is wrong ("The help file \Windows\X.htm could not be found.").
std::string troubleSentence(PageTrouble trouble, std::u16string_view path);

// A whole page saying it.
std::string troublePage(PageTrouble trouble, std::u16string_view path);

// A block of HTML saying that the section `anchor` (UTF-8) was not found.
std::string missingSectionNotice(std::string_view anchor);

} // namespace ce::apps::help
