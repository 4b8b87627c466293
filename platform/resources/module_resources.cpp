/*
 * Resolves a module handle to a process, takes that process's resource file, and looks up an entry
 * by type and name. The result carries a shared reference to the file, which keeps the entry
 * pointer valid.
 */
#include "module_resources.h"

#include "device/device.h"
#include "kernel/kernel.h"
#include "winbase.h"

namespace ce {

std::shared_ptr<const ResourceFile> moduleResources(Device& device, HMODULE module)
{
    Kernel& kernel = device.kernel();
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

std::optional<FoundResource> findModuleResource(Device& device, HMODULE module,
                                                const ResourceName& type, const ResourceName& name,
                                                DWORD& error)
{
    auto file = moduleResources(device, module);
    if (!file) {
        error = ERROR_RESOURCE_DATA_NOT_FOUND;
        return std::nullopt;
    }
    // Checked before the name so that an absent type and an absent name report different errors.
    if (!file->hasType(type)) {
        error = ERROR_RESOURCE_TYPE_NOT_FOUND;
        return std::nullopt;
    }
    const ResourceFile::Entry* entry = file->find(type, name);
    // Only ordinal names can be suppressed; a suppressed one fails exactly like a missing one.
    if (entry == nullptr || (name.isOrdinal() && device.faults().resourceSuppressed(name.id()))) {
        error = ERROR_RESOURCE_NAME_NOT_FOUND;
        return std::nullopt;
    }
    // The entry pointer points into the file, so both travel together.
    return FoundResource{std::move(file), entry};
}

} // namespace ce
