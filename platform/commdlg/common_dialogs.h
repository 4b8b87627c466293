// The common dialogs of one device ("commdlg"): what CommDlgExtendedError reports, the
// reason the last ChooseColorW or GetOpenFileNameW returned 0 (0 for a plain cancel).
#pragma once

#include "base/device_current.h"

#include "windef.h"

namespace ce {

class CommonDialogs : public DeviceCurrent<CommonDialogs> {
  public:
    DWORD extendedError() const { return extendedError_; }
    void setExtendedError(DWORD code) { extendedError_ = code; }

  private:
    DWORD extendedError_ = 0;
};

} // namespace ce
