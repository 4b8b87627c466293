// Property sheet pages made by CreatePropertySheetPageW: each a copy of the caller's
// PROPSHEETPAGEW record (with any extra bytes it carries) behind a small handle.
#pragma once

#include "commctrl.h"
#include "base/handle_table.h"

#include <cstdint>
#include <vector>

namespace ce {

class PropertySheetPages {
  public:
    // Copies the record; null for a record too short to be one.
    HPROPSHEETPAGE create(const PROPSHEETPAGEW& page);
    // The stored record, or null for a stale handle.
    const PROPSHEETPAGEW* find(HPROPSHEETPAGE page) const;
    bool destroy(HPROPSHEETPAGE page);

    // A copy of a record the size it says it is (at least the size of PROPSHEETPAGEW).
    static std::vector<uint8_t> copyOf(const PROPSHEETPAGEW& page);

  private:
    HandleTable<std::vector<uint8_t>> pages_{0x7001};
};

} // namespace ce
