// The process-wide objects with a lifetime of their own. They are defined here, in one file,
// so that they are built in this order before WinMain runs and end in the reverse order after
// it returns: the settings are saved first, and the SIP window gets its procedure back last.
#include "app/environment.h"
#include "app/sip_watcher.h"
#include "app/splash.h"
#include "floatbutton/app_menu.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"
#include "resources/resource.h"

MenuState menuState;

Environment environment;
Splash splash;

SipWatcher sipWatcher;

Panes panes;
Layout layout;
Supervision supervision;
BarDrag barDrag;
RenderedImages renderedImages;
Eye eye;

Settings processSettings;
