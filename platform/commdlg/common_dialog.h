// What the colour chooser and the open-file form share: a modal dialog made by the dialog
// manager from a template built in code, run on the calling thread, whose caller's hook
// sees WM_INITDIALOG (with the caller's record) after the dialog's own set-up and every
// other message before the dialog's own handling; a non-zero answer from the hook means it
// handled the message.
#pragma once

#include "user/dialog_template.h"

#include "windows.h"

#include <optional>
#include <string_view>

namespace ce {

using CommonDialogHook = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

class CommonDialog {
  public:
    virtual ~CommonDialog() = default;
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    // Creates the dialog owned by `owner` (a child stands for its top-level window, as on
    // Win32), runs it until it ends and returns its EndDialog result; nothing when the
    // dialog could not be made.
    std::optional<INT_PTR> run(const DialogTemplate& dialog, HWND owner);

  protected:
    // The caller's hook takes part only when `record` has `hookFlag`; it gets the record with
    // WM_INITDIALOG.
    template <typename Record>
    CommonDialog(Record& record, DWORD hookFlag)
        : hook_((record.Flags & hookFlag) ? record.lpfnHook : nullptr),
          hookRecord_(reinterpret_cast<LPARAM>(&record))
    {
    }

    HWND window() const { return window_; }
    HWND item(int id) const { return GetDlgItem(window_, id); }
    // Pixels per 96-dpi pixel of the screen.
    int scale() const;
    // Puts a control at a rectangle given in 96-dpi pixels of the client area, offset by
    // `origin` (pixels of the screen).
    void place(int id, RECT rect, POINT origin = {0, 0}) const;
    void end(INT_PTR result) { EndDialog(window_, result); }

    // WM_INITDIALOG, before the hook sees it; TRUE lets the dialog manager set the focus.
    virtual BOOL initialise() = 0;
    // Every other message the hook leaves; FALSE hands it to the dialog defaults.
    virtual BOOL handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  private:
    static BOOL CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CommonDialogHook hook_;
    LPARAM hookRecord_;
    bool hooked_ = false;
    HWND window_ = nullptr;
};

// The header of a dialog template in the device's dialog font (Tahoma 8 pt), placed and
// sized by the dialog itself.
DialogTemplate commonDialogTemplate(DWORD style, DWORD exStyle, std::u16string_view title);
// One control of such a template; its place comes later from CommonDialog::place.
void addControl(DialogTemplate& dialog, std::u16string_view className, std::u16string_view text,
                int id, DWORD style, DWORD exStyle = 0);

} // namespace ce
