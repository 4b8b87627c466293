#include "property_sheet_pages.h"

#include <algorithm>
#include <cstring>

namespace ce {

namespace {
// Records name their own size; the platform keeps no more than this of one.
constexpr DWORD maxRecordSize = 4096;
} // namespace

std::vector<uint8_t> PropertySheetPages::copyOf(const PROPSHEETPAGEW& page)
{
    size_t size = std::clamp<size_t>(page.dwSize, sizeof(PROPSHEETPAGEW), maxRecordSize);
    // The device's own programs pass the 40-byte record of the device; on this host the
    // structure is larger, so nothing past our structure is read unless the size says so.
    if (page.dwSize <= sizeof(PROPSHEETPAGEW))
        size = sizeof(PROPSHEETPAGEW);
    std::vector<uint8_t> copy(size);
    std::memcpy(copy.data(), &page, size);
    reinterpret_cast<PROPSHEETPAGEW*>(copy.data())->dwSize = static_cast<DWORD>(size);
    return copy;
}

HPROPSHEETPAGE PropertySheetPages::create(const PROPSHEETPAGEW& page)
{
    if (page.dwSize < 40)
        return nullptr;
    return reinterpret_cast<HPROPSHEETPAGE>(pages_.add(copyOf(page)));
}

const PROPSHEETPAGEW* PropertySheetPages::find(HPROPSHEETPAGE page) const
{
    const auto* record = pages_.find(reinterpret_cast<uintptr_t>(page));
    return record ? reinterpret_cast<const PROPSHEETPAGEW*>(record->data()) : nullptr;
}

bool PropertySheetPages::destroy(HPROPSHEETPAGE page)
{
    return pages_.remove(reinterpret_cast<uintptr_t>(page));
}

} // namespace ce
