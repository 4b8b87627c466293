/*
 * Owns the loaded icons behind HICON handles and remembers which handle was given out for which
 * resource entry, so repeated loads can share one.
 */
#include "icon_table.h"

namespace ce {

IconTable& IconTable::instance()
{
    static IconTable table;
    return table;
}

HICON IconTable::add(std::shared_ptr<Icon> icon)
{
    return reinterpret_cast<HICON>(icons_.add(std::move(icon)));
}

std::shared_ptr<Icon> IconTable::find(HICON handle) const
{
    const auto* icon = icons_.find(reinterpret_cast<uintptr_t>(handle));
    return icon ? *icon : nullptr;
}

bool IconTable::destroy(HICON handle)
{
    return icons_.remove(reinterpret_cast<uintptr_t>(handle));
}

HICON IconTable::shared(const FoundResource& group) const
{
    // An entry's address may be reused once its file is freed, so the file must match too; a
    // destroyed icon also ends the sharing.
    auto it = shared_.find(group.entry);
    if (it == shared_.end() || it->second.file.lock() != group.file || !find(it->second.handle))
        return nullptr;
    return it->second.handle;
}

void IconTable::share(const FoundResource& group, HICON handle)
{
    shared_[group.entry] = Sharing{group.file, handle};
}

} // namespace ce
