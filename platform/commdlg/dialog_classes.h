// The window classes of the chooser's own pictures (swatch grids, colour picture,
// luminosity bar), registered with the device the first time a chooser opens.
#pragma once

namespace ce {

// False when a class could not be registered.
bool registerColorDialogClasses();

} // namespace ce
