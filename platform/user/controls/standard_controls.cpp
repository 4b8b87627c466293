/*
 * Gives a window manager the window classes of the text, button, edit, combo and list controls,
 * the dialog window and the popup menu. Each class name is paired with its window procedure and
 * goes through registerSystemClass.
 */
#include "standard_controls.h"

#include "button_control.h"
#include "combo_box.h"
#include "combo_drop_list.h"
#include "edit_control.h"
#include "list_box.h"
#include "static_control.h"
#include "system_class.h"
#include "user/dialog_manager.h"
#include "user/popup_menu.h"

namespace ce {

void registerStandardControls(WindowManager& windows)
{
    registerSystemClass(windows, SystemClass{staticClassName, staticWindowProc, 0});
    registerSystemClass(windows, SystemClass{buttonClassName, buttonWindowProc, 0});
    registerSystemClass(windows, SystemClass{editClassName, editWindowProc, 0});
    registerSystemClass(windows, SystemClass{comboBoxClassName, comboBoxWindowProc, 0});
    registerSystemClass(windows, SystemClass{comboListClassName, comboListWindowProc, 0});
    registerSystemClass(windows, SystemClass{listBoxClassName, listBoxWindowProc, 0});
    // Only dialog windows reserve extra bytes; the other classes here pass 0.
    registerSystemClass(windows, SystemClass{dialogClassName, dialogWindowProc, dialogWindowExtra});
    registerSystemClass(windows, SystemClass{popupMenuClassName, popupMenuWindowProc, 0});
}

} // namespace ce
