/*
 * Registers the window classes that the colour chooser's own controls need, which has to happen
 * before a dialog using them is created. It fails when there is no current window manager.
 */
#include "dialog_classes.h"

#include "color_picture.h"
#include "color_swatch_grid.h"

#include "user/controls/system_class.h"
#include "user/window_class.h"
#include "user/window_manager.h"

namespace ce {

bool registerColorDialogClasses()
{
    WindowManager* current = WindowManager::current();
    if (!current)
        return false;
    WindowManager& windows = *current;
    const SystemClass classes[] = {
        {swatchGridClassName, swatchGridWindowProc, 0},
        {colorPictureClassName, colorPictureWindowProc, 0},
        {luminosityBarClassName, luminosityBarWindowProc, 0},
    };
    for (const SystemClass& description : classes) {
        // Classes already present are skipped, so repeated calls are harmless and a call after a
        // partial failure continues with what is left.
        if (!windows.classes().find(description.name, nullptr) &&
            !registerSystemClass(windows, description))
            return false;
    }
    return true;
}

} // namespace ce
