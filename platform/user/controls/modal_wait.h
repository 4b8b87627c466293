// The modal wait is the window manager's (its menus and dialogs wait with it): see
// user/modal_wait.h. This name stays for the tests that include it from here.
#pragma once

#include "user/modal_wait.h"
