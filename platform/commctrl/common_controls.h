// The common controls of one device ("commctrl"): the property sheet pages made by
// CreatePropertySheetPageW and not yet handed to a sheet.
#pragma once

#include "base/device_current.h"

#include "property_sheet_pages.h"

namespace ce {

class CommonControls : public DeviceCurrent<CommonControls> {
  public:
    PropertySheetPages& pages() { return pages_; }

  private:
    PropertySheetPages pages_;
};

} // namespace ce
