// The dialog manager: creates dialogs and their controls from templates, keeps each
// dialog's private data, runs modal dialogs, and supplies the default dialog procedure.
#pragma once

#include "dialog_template.h"
#include "winuser.h"

#include <map>

namespace ce {

// The window class of dialogs.
inline constexpr const char16_t* dialogClassName = u"Dialog";
// Window extra bytes of a dialog: DWL_MSGRESULT, DWL_DLGPROC, DWL_USER.
inline constexpr int dialogWindowExtra = 12;
// The dialog class's window procedure: the dialog procedure first, then the defaults.
LRESULT CALLBACK dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct DialogInfo {
    DLGPROC procedure = nullptr;
    // The process whose code the dialog procedure is.
    DWORD owner = 0;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    DialogUnits units;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
};

class DialogManager {
  public:
    // CreateDialogIndirectParamW; null when the dialog or one of its controls could not be
    // created, or WM_INITDIALOG destroyed it.
    HWND create(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC procedure,
                LPARAM initParam, bool modal);
    // DialogBoxIndirectParamW's loop: disables the owner (the top-level window of a child
    // given as the parent), runs until EndDialog, re-enables the owner and destroys the
    // dialog. Returns the EndDialog result, -1 when the loop could not run to its end.
    INT_PTR runModal(HWND dialog, HWND owner);
    bool end(HWND dialog, INT_PTR result);

    DialogInfo* find(HWND dialog);
    void forget(HWND dialog) { dialogs_.erase(dialog); }

    // The base units of a font (the system font when null).
    static DialogUnits unitsOf(HFONT font);

  private:
    bool createControls(HWND dialogWindow, const DialogTemplate& dialog, const DialogInfo& info);

    std::map<HWND, DialogInfo> dialogs_;
};

// The dialog manager of the current device (its window manager's), or null.
DialogManager* currentDialogs();

} // namespace ce
