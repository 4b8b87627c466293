/*
 * Starts SDL's video subsystem on construction, shuts down first it and then SDL on destruction,
 * and tells from the environment whether a display is named.
 */
#include "desktop/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace ce::emu {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    return value != nullptr && *value != '\0';
}

} // namespace

SdlVideo::SdlVideo()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DesktopUnavailable(std::string("cannot start SDL video: ") + SDL_GetError());
}

SdlVideo::~SdlVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool SdlVideo::displayNamed()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace ce::emu
