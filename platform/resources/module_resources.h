// Finding a resource of a module instance as the resource entry points do: the module is
// the HINSTANCE of a process (null: the current process), and a resource left out with
// "--fault no-resource:ID" does not exist.
#pragma once

#include "resource_file.h"

#include "windef.h"

#include <memory>
#include <optional>

namespace ce {

class Device;

struct FoundResource {
    std::shared_ptr<const ResourceFile> file;
    const ResourceFile::Entry* entry = nullptr;

    std::span<const uint8_t> data() const { return file->data(*entry); }
};

// The resources of the process whose module instance is `module`; null when no process
// has that instance or its image has no resources.
std::shared_ptr<const ResourceFile> moduleResources(Device& device, HMODULE module);

// The resource, or nothing with `error` set to the Win32 error to report.
std::optional<FoundResource> findModuleResource(Device& device, HMODULE module,
                                                const ResourceName& type, const ResourceName& name,
                                                DWORD& error);

} // namespace ce
