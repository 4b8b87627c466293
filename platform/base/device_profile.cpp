/*
 * Builds the list of built-in device profiles on first use and serves lookups by exact name and
 * the list of names from it. The plain QVGA profile takes the struct's defaults, and the others
 * are copies of it that change just the fields setting them apart, so a changed default reaches
 * them too unless they override it.
 */
#include "device_profile.h"

namespace ce {

namespace {

std::vector<DeviceProfile> makeProfiles()
{
    std::vector<DeviceProfile> profiles;

    DeviceProfile qvga;
    qvga.name = "qvga";
    profiles.push_back(qvga);

    DeviceProfile ce30 = qvga;
    ce30.name = "qvga-ce30";
    ce30.osMajor = 3;
    ce30.osMinor = 0;
    ce30.osBuild = 11171;
    ce30.todayFace = false;
    profiles.push_back(ce30);

    DeviceProfile ce50 = qvga;
    ce50.name = "qvga-ce50";
    ce50.osMajor = 5;
    ce50.osMinor = 1;
    ce50.osBuild = 14847;
    profiles.push_back(ce50);

    DeviceProfile other = qvga;
    other.name = "qvga-other";
    other.platformType = u"Smartphone";
    profiles.push_back(other);

    // Size, density and shell scale change together: twice the width, height and dpi of QVGA, with
    // the shell's geometry doubled to match.
    DeviceProfile vga = qvga;
    vga.name = "vga";
    vga.screenWidth = 480;
    vga.screenHeight = 640;
    vga.dpi = 192;
    vga.shellScale = 2;
    profiles.push_back(vga);

    DeviceProfile deep16 = qvga;
    deep16.name = "qvga-16bpp";
    deep16.bitsPerPixel = 16;
    profiles.push_back(deep16);

    DeviceProfile dpi144 = qvga;
    dpi144.name = "qvga-144dpi";
    dpi144.dpi = 144;
    profiles.push_back(dpi144);

    DeviceProfile noTahoma = qvga;
    noTahoma.name = "qvga-notahoma";
    noTahoma.fontFamilies = {"DejaVu Sans"};
    profiles.push_back(noTahoma);

    return profiles;
}

const std::vector<DeviceProfile>& profiles()
{
    // Never changed after it is built, so the pointers find() returns into it stay valid until the
    // process ends.
    static const std::vector<DeviceProfile> all = makeProfiles();
    return all;
}

} // namespace

const DeviceProfile* DeviceProfile::find(std::string_view name)
{
    for (const DeviceProfile& profile : profiles()) {
        if (profile.name == name)
            return &profile;
    }
    return nullptr;
}

std::vector<std::string> DeviceProfile::names()
{
    std::vector<std::string> result;
    for (const DeviceProfile& profile : profiles())
        result.push_back(profile.name);
    return result;
}

} // namespace ce
