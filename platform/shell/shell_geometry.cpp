/*
 * Takes the screen size from the profile and raises a scale below 1 to 1.
 */
#include "shell_geometry.h"

#include "base/device_profile.h"

namespace ce {

ShellGeometry::ShellGeometry(const DeviceProfile& profile)
    : scale_(profile.shellScale < 1 ? 1 : profile.shellScale), width_(profile.screenWidth),
      height_(profile.screenHeight)
{
}

} // namespace ce
