/*
 * Brings the device's screen up to date and saves it as PNG; writeScreenshot goes through
 * composeScreen and that through composeChanges, so changes still waiting to be composed are in
 * the picture.
 */
#include "screenshot.h"

#include "output_file.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "gdi/png_writer.h"
#include "shell/shell.h"
#include "user/compositor.h"
#include "user/window_manager.h"

#include <string>

namespace ce::emu {

RECT composeChanges(Device& device)
{
    device.shell().refreshTaskBar();
    Compositor& compositor = device.windows().compositor();
    if (!compositor.needsCompose() || !compositor.compose())
        return RECT{};
    return compositor.lastChange();
}

const Bitmap& composeScreen(Device& device)
{
    composeChanges(device);
    return device.gdi().screen();
}

void writeScreenshot(Device& device, const std::filesystem::path& file)
{
    const Bitmap& screen = composeScreen(device);
    // The callback answers an empty string for success, otherwise the reason writePng gave.
    replaceOutputFile(file, [&](const std::filesystem::path& path) {
        std::string error;
        return writePng(screen, path, error) ? std::string() : error;
    });
}

} // namespace ce::emu
