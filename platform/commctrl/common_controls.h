// The common controls of one device ("commctrl"): the property sheet pages made by
// CreatePropertySheetPageW and not yet handed to a sheet.
#pragma once

#include "property_sheet_pages.h"

namespace ce {

class CommonControls {
  public:
    // The common controls the entry points act on: the current device's; null when there is
    // none.
    static CommonControls* current();
    // Set by the device when it becomes current.
    static void setCurrent(CommonControls* controls);

    PropertySheetPages& pages() { return pages_; }

  private:
    PropertySheetPages pages_;
};

} // namespace ce
