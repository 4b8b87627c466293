/*
 * Runs a modal dialog and routes its window messages to a CommonDialog object and the caller's
 * hook. A derived dialog builds its template with commonDialogTemplate and addControl, calls run,
 * and places the controls once the window exists. The object travels as the creation parameter to
 * WM_INITDIALOG, where a DialogLink ties it to the window for the messages that follow.
 */
#include "common_dialog.h"

#include "user/control_data.h"
#include "user/dialog_manager.h"

#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

struct DialogLink : ControlData {
    // Not owned; the object has to outlive the window, which it does while run is on the stack.
    CommonDialog* dialog = nullptr;
};

} // namespace

std::optional<INT_PTR> CommonDialog::run(const DialogTemplate& dialog, HWND owner)
{
    DialogManager* dialogs = currentDialogs();
    if (!dialogs)
        return std::nullopt;
    HWND window =
        dialogs->create(nullptr, dialog, owner, procedure, reinterpret_cast<LPARAM>(this), true);
    if (!window)
        return std::nullopt;
    INT_PTR result = dialogs->runModal(window, owner);
    // The window is finished once the modal loop returns, so the handle is not kept.
    window_ = nullptr;
    // A loop that had to give up (nothing could ever arrive, WM_QUIT) ends without a choice.
    return result < 0 ? 0 : result;
}

BOOL CALLBACK CommonDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CommonDialog*>(lParam);
        // Linked, and window_ set, before initialise, because the set-up may send messages that
        // come back through this procedure and uses item and place.
        if (DialogLink* link = newControlData<DialogLink>(window))
            link->dialog = self;
        self->window_ = window;
        BOOL setFocus = self->initialise();
        // The set-up may already have ended the dialog, and then the hook is not called.
        if (!self->hook_ || !IsWindow(window))
            return setFocus;
        // The hook's first message is this one; what the set-up sent went past it.
        self->hooked_ = true;
        return self->hook_(window, message, wParam, self->hookRecord_) ? TRUE : FALSE;
    }
    // Messages that arrive before WM_INITDIALOG find no link and are left to the defaults.
    DialogLink* link = controlData<DialogLink>(window);
    if (!link || !link->dialog)
        return FALSE;
    // Handled ahead of the hook and the object, so neither sees this last message.
    if (message == WM_NCDESTROY) {
        dropControlData(window);
        return FALSE;
    }
    CommonDialog* self = link->dialog;
    // The hook's own answer stands, a brush for WM_CTLCOLOR* included.
    if (UINT_PTR answer = self->hooked_ ? self->hook_(window, message, wParam, lParam) : 0)
        return static_cast<BOOL>(answer);
    // The hook may have ended the dialog and its window with it.
    if (!IsWindow(window) || !controlData<DialogLink>(window))
        return FALSE;
    return self->handle(message, wParam, lParam);
}

int CommonDialog::scale() const
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Whole steps alone: 96 and 144 dpi give 1, 192 gives 2, and lower densities stay at 1.
    return std::max(1, dpi / 96);
}

void CommonDialog::place(int id, RECT rect, POINT origin) const
{
    int s = scale();
    // The origin is in screen pixels already and is not scaled. At scale 2, the rectangle 10, 20,
    // 60, 40 with origin 0, 5 lands at 20, 45 and measures 100 by 40.
    SetWindowPos(item(id), nullptr, origin.x + rect.left * s, origin.y + rect.top * s,
                 (rect.right - rect.left) * s, (rect.bottom - rect.top) * s,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

DialogTemplate commonDialogTemplate(DWORD style, DWORD exStyle, std::u16string_view title)
{
    DialogTemplate dialog;
    // DS_SETFONT announces the font fields filled in below, so the two belong together.
    dialog.style = style | DS_SETFONT;
    dialog.exStyle = exStyle;
    dialog.title = title;
    dialog.hasFont = true;
    dialog.pointSize = 8;
    dialog.typeface = u"Tahoma";
    return dialog;
}

void addControl(DialogTemplate& dialog, std::u16string_view className, std::u16string_view text,
                int id, DWORD style, DWORD exStyle)
{
    DialogItemTemplate item;
    item.style = style | WS_CHILD;
    item.exStyle = exStyle;
    // Control ids are 16 bits wide in a template, so -1 becomes 0xFFFF.
    item.id = static_cast<DWORD>(id) & 0xFFFF;
    item.windowClass.present = true;
    item.windowClass.name = className;
    item.title.present = true;
    item.title.name = text;
    dialog.items.push_back(std::move(item));
}

} // namespace ce
