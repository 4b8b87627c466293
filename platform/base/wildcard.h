// File name wildcards as the device's file system reads them: '*' stands for any run of
// characters (none included), '?' for exactly one; letters match without regard to case.
#pragma once

#include <string_view>

namespace ce {

bool hasWildcard(std::u16string_view text);
// "*.*" matches every name, with or without a dot, as on Windows.
bool matchesWildcard(std::u16string_view name, std::u16string_view pattern);

} // namespace ce
