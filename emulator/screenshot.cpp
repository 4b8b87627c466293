#include "screenshot.h"

#include "output_file.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "gdi/png_writer.h"
#include "shell/shell.h"
#include "user/compositor.h"
#include "user/window_manager.h"

#include <stdexcept>
#include <string>

namespace ce::emu {

const Bitmap& composeScreen(Device& device)
{
    device.shell().refreshTaskBar();
    device.windows().compositor().compose();
    return device.gdi().screen();
}

void writeScreenshot(Device& device, const std::filesystem::path& file)
{
    checkWritable(file);
    const Bitmap& screen = composeScreen(device);
    std::string error;
    if (!writePng(screen, file, error))
        throw std::runtime_error("cannot write '" + file.string() + "': " + error);
}

} // namespace ce::emu
