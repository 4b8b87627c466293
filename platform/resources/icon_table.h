// HICON handles of loaded icons. Handle numbers are never reused, so a destroyed icon's
// handle stays invalid. One table serves every device of the host process.
#pragma once

#include "icon.h"
#include "found_resource.h"

#include "base/handle_table.h"

#include "windef.h"

#include <map>
#include <memory>

namespace ce {

class IconTable {
  public:
    static IconTable& instance();

    HICON add(std::shared_ptr<Icon> icon);
    // The icon behind a handle; null for a stale or unknown one.
    std::shared_ptr<Icon> find(HICON handle) const;
    bool destroy(HICON handle);

    // LoadIconW hands out one handle per icon resource while it lives, as Win32 does for
    // the shared icons it loads.
    HICON shared(const FoundResource& group) const;
    void share(const FoundResource& group, HICON handle);

  private:
    struct Sharing {
        std::weak_ptr<const ResourceFile> file;
        HICON handle;
    };
    HandleTable<std::shared_ptr<Icon>> icons_{0x10};
    std::map<const ResourceFile::Entry*, Sharing> shared_;
};

} // namespace ce
