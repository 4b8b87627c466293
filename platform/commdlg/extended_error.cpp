/*
 * Keeps one error code in the shared storage of the current controls state; without such a state a
 * write is dropped and a read gives 0.
 */
#include "extended_error.h"

#include "user/controls/controls_state.h"

namespace ce {

namespace {
struct ExtendedError {
    DWORD code = 0;
};
} // namespace

void setExtendedError(DWORD code)
{
    if (ControlsState* state = ControlsState::current())
        state->shared<ExtendedError>().code = code;
}

DWORD extendedError()
{
    ControlsState* state = ControlsState::current();
    return state ? state->shared<ExtendedError>().code : 0;
}

} // namespace ce
