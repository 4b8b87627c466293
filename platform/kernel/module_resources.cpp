/*
 * Resolves a module handle to the resource file of a process, looks up an entry in it and
 * remembers what entries decode to. A lookup reports its failure through the last error, while the
 * found resource carries shared ownership of its file. The decodings sit in one map for the whole
 * program that holds files only weakly, so caching does not prolong a file's life.
 */
#include "module_resources.h"

#include "kernel.h"
#include "winbase.h"

#include <map>
#include <tuple>

namespace ce {

namespace {

// The decodings of every resource file still alive. A file is named by its address and
// checked by a weak reference, so a later file at the same address is not taken for it.
struct DecodedKey {
    // Both pointers serve only as identity for ordering and are never followed, so a key may
    // outlive its file.
    const ResourceFile* file;
    const ResourceFile::Entry* entry;
    int variant;
    bool operator<(const DecodedKey& other) const
    {
        return std::tie(file, entry, variant) < std::tie(other.file, other.entry, other.variant);
    }
};

struct Decoded {
    std::weak_ptr<const ResourceFile> file;
    std::shared_ptr<const void> value;
};

std::map<DecodedKey, Decoded>& decodings()
{
    static std::map<DecodedKey, Decoded> kept;
    return kept;
}

} // namespace

std::shared_ptr<const ResourceFile> moduleResources(const Kernel& kernel, HMODULE module)
{
    const Process* process = nullptr;
    if (module == nullptr) {
        process = &kernel.currentProcess();
    } else {
        for (const auto& candidate : kernel.processes()) {
            if (candidate->instance() == module) {
                process = candidate.get();
                break;
            }
        }
    }
    if (process == nullptr || process->resources() == nullptr)
        return nullptr;
    // The process hands out a plain pointer; this turns it into shared ownership, which requires
    // the file to be held by a shared_ptr, as Process::setResources ensures.
    return process->resources()->shared_from_this();
}

std::optional<FoundResource> findModuleResource(const Kernel& kernel, HMODULE module, LPCWSTR name,
                                                LPCWSTR type)
{
    auto resourceName = ResourceName::fromWin32(name);
    auto resourceType = ResourceName::fromWin32(type);
    if (!resourceName || !resourceType) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    auto file = moduleResources(kernel, module);
    if (!file) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return std::nullopt;
    }
    // The type is checked before the name so that the last error tells a missing type from a
    // missing name.
    if (!file->hasType(*resourceType)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return std::nullopt;
    }
    const ResourceFile::Entry* entry = file->find(*resourceType, *resourceName);
    // Suppression works by ordinal, so a resource named by a string is never suppressed.
    if (entry == nullptr ||
        (resourceName->isOrdinal() && kernel.faults().resourceSuppressed(resourceName->id()))) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    return FoundResource{std::move(file), entry};
}

std::shared_ptr<const void> decodedResource(const FoundResource& resource, int variant)
{
    auto& kept = decodings();
    auto it = kept.find(DecodedKey{resource.file.get(), resource.entry, variant});
    // An expired reference locks to null and so differs from the live file asked about, even when
    // the addresses match.
    if (it == kept.end() || it->second.file.lock() != resource.file)
        return nullptr;
    return it->second.value;
}

void keepDecodedResource(const FoundResource& resource, int variant,
                         std::shared_ptr<const void> decoded)
{
    auto& kept = decodings();
    // The decodings of files that are gone go first.
    for (auto it = kept.begin(); it != kept.end();)
        it = it->second.file.expired() ? kept.erase(it) : std::next(it);
    // An existing decoding for the same key is replaced. Once its file is gone, a value stays in
    // memory until the next call of this function sweeps it out.
    kept[DecodedKey{resource.file.get(), resource.entry, variant}] =
        Decoded{resource.file, std::move(decoded)};
}

} // namespace ce
