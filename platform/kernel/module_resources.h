// Finding a resource of a module instance as the resource entry points do: the module is
// the HINSTANCE of a process (null: the current process), and a resource left out with
// "--fault no-resource:ID" does not exist.
#pragma once

#include "resources/found_resource.h"

#include "winbase.h"
#include "windef.h"

#include <memory>
#include <optional>
#include <string_view>

namespace ce {

class Kernel;

// The resources of the process whose module instance is `module`; null when no process
// has that instance or its image has no resources.
std::shared_ptr<const ResourceFile> moduleResources(const Kernel& kernel, HMODULE module);

// The resource `name` of `type` (each a string or MAKEINTRESOURCE), or nothing with the
// last error set.
std::optional<FoundResource> findModuleResource(const Kernel& kernel, HMODULE module, LPCWSTR name,
                                                LPCWSTR type);

} // namespace ce
