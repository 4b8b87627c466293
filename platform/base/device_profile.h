// The hardware and system version a simulated device presents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct DeviceProfile {
    std::string name;
    int screenWidth = 240;
    int screenHeight = 320;
    int dpi = 96;
    int bitsPerPixel = 24;
    uint32_t osMajor = 4;
    uint32_t osMinor = 20;
    uint32_t osBuild = 1081;
    std::u16string platformType = u"PocketPC";
    // Geometry of the shell scales with the screen: 1 on QVGA, 2 on VGA.
    int shellScale = 1;
    // The Today screen has a "pFaceTodayCLS" window below its view.
    bool todayFace = true;
    // Font families the device has, by family name.
    std::vector<std::string> fontFamilies = {"Tahoma", "DejaVu Sans"};

    // The named built-in profile, or null.
    static const DeviceProfile* find(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace ce
