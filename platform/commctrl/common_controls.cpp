/*
 * Holds the shared pointer to the current device's common controls, null until setCurrent() gives
 * one.
 */
#include "common_controls.h"

namespace ce {

namespace {
CommonControls* currentControls = nullptr;
} // namespace

CommonControls* CommonControls::current()
{
    return currentControls;
}

void CommonControls::setCurrent(CommonControls* controls)
{
    currentControls = controls;
}

} // namespace ce
