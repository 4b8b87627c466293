// HRSRC and HGLOBAL handles of found and loaded resources: small numbers naming an entry of
// a resource file. The table holds the files weakly, so a handle outliving its module's
// resources is simply stale. One table serves every device of the host process; entries
// are shared per resource, so finding the same resource again gives the same handle.
#pragma once

#include "found_resource.h"

#include "windef.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ce {

class ResourceHandles {
  public:
    static ResourceHandles& instance();

    HRSRC find(const FoundResource& resource);
    HGLOBAL load(HRSRC handle);

    std::optional<FoundResource> resourceOf(HRSRC handle) const;
    std::optional<FoundResource> resourceOf(HGLOBAL handle) const;
    // When `address` lies in the bytes of a found resource (what LockResource gave), how
    // many of them are left from there: the bound for reading a template passed by pointer.
    std::optional<size_t> bytesFrom(const void* address) const;

  private:
    struct Slot {
        std::weak_ptr<const ResourceFile> file;
        const ResourceFile::Entry* entry;
    };
    std::optional<FoundResource> slot(uintptr_t number) const;

    std::vector<Slot> slots_; // handle number = index + 1
    std::map<const ResourceFile::Entry*, size_t> byEntry_;
};

} // namespace ce
