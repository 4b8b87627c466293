#include "controls_state.h"

#include "user/window_manager.h"

#include <map>

namespace ce {

namespace {
// Keyed by window manager, since the device has no slot of its own for this state.
std::map<const WindowManager*, std::unique_ptr<ControlsState>>& states()
{
    static std::map<const WindowManager*, std::unique_ptr<ControlsState>> all;
    return all;
}
} // namespace

ControlsState* ControlsState::current()
{
    const WindowManager* windows = WindowManager::current();
    if (!windows)
        return nullptr;
    auto& all = states();
    auto& state = all[windows];
    if (!state)
        state = std::make_unique<ControlsState>();
    return state.get();
}

void ControlsState::resetFor(const WindowManager& windows)
{
    states()[&windows] = std::make_unique<ControlsState>();
}

} // namespace ce
