// Feeding the modal loop a test opens (a popup menu, a dialog, a property sheet) one step at
// each idle turn.
#pragma once

#include "user/modal_wait.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tandemo::test {

using Steps = std::vector<std::function<void()>>;

// Runs `call` while the modal loop it opens takes one step at each idle turn; when the
// steps are used up the loop gives up (a dialog ends without a choice, a menu closes).
template <typename Call> auto withSteps(Steps steps, Call call)
{
    struct Reset {
        ~Reset() { ce::setModalIdleHook(nullptr); }
    } reset;
    size_t next = 0;
    ce::setModalIdleHook([&] {
        if (next >= steps.size())
            return false;
        steps[next++]();
        return true;
    });
    return call();
}

} // namespace tandemo::test
