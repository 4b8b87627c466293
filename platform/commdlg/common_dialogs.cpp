/*
 * Keeps the pointer that CommonDialogs::current hands out, null until setCurrent stores one.
 */
#include "common_dialogs.h"

namespace ce {

namespace {
CommonDialogs* currentDialogs = nullptr;
} // namespace

CommonDialogs* CommonDialogs::current()
{
    return currentDialogs;
}

void CommonDialogs::setCurrent(CommonDialogs* dialogs)
{
    currentDialogs = dialogs;
}

} // namespace ce
