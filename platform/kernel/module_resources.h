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

// What a resource decodes to (a bitmap's pixels at one colour depth, the `variant`), kept while
// its module's resource file lives so that each is decoded once: null when not decoded yet.
std::shared_ptr<const void> decodedResource(const FoundResource& resource, int variant);
void keepDecodedResource(const FoundResource& resource, int variant,
                         std::shared_ptr<const void> decoded);

// The decoding of `resource` for `variant`, made by `decode` (which answers null for damaged
// data, then tried again next time) the first time only.
template <class Decoded, class Decode>
std::shared_ptr<const Decoded> decodeOnce(const FoundResource& resource, int variant, Decode decode)
{
    if (auto kept = decodedResource(resource, variant))
        return std::static_pointer_cast<const Decoded>(kept);
    std::shared_ptr<const Decoded> decoded = decode();
    if (decoded)
        keepDecodedResource(resource, variant, decoded);
    return decoded;
}

} // namespace ce
