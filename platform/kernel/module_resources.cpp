#include "module_resources.h"

#include "kernel.h"
#include "winbase.h"

namespace ce {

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
    if (!file->hasType(*resourceType)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return std::nullopt;
    }
    const ResourceFile::Entry* entry = file->find(*resourceType, *resourceName);
    if (entry == nullptr ||
        (resourceName->isOrdinal() && kernel.faults().resourceSuppressed(resourceName->id()))) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    return FoundResource{std::move(file), entry};
}

} // namespace ce
