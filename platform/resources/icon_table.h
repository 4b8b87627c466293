// HICON handles of loaded icons. Handle numbers are never reused, so a destroyed icon's
// handle stays invalid. One table serves every device of the host process.
#pragma once

#include "icon.h"
#include "module_resources.h"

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

  private:
    std::map<uintptr_t, std::shared_ptr<Icon>> icons_;
    uintptr_t next_ = 0x10;
};

} // namespace ce
