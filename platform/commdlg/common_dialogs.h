// The common dialogs of one device ("commdlg"): what CommDlgExtendedError reports, the
// reason the last ChooseColorW or GetOpenFileNameW returned 0 (0 for a plain cancel).
#pragma once

#include "windef.h"

namespace ce {

class CommonDialogs {
  public:
    // The common dialogs the entry points act on: the current device's; null when there is
    // none.
    static CommonDialogs* current();
    // Set by the device when it becomes current.
    static void setCurrent(CommonDialogs* dialogs);

    DWORD extendedError() const { return extendedError_; }
    void setExtendedError(DWORD code) { extendedError_ = code; }

  private:
    DWORD extendedError_ = 0;
};

} // namespace ce
