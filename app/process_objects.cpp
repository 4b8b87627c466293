// The process-wide state: one plain record per concept, declared in the header of the one
// subsystem that writes it (the others only read it, or ask that subsystem's functions to
// change it), each field starting at its initialiser so that assigning {} resets a record.
//
// They are all defined here, in one file, so that they are built in this order before WinMain
// runs and end in the reverse order after it returns. Four of them have a lifetime of their
// own: the Switch To counter first, the SipWatcher, the two pane slots, and the settings last,
// so that the settings are saved first and the SIP window gets its procedure back after them.
#include "app/environment.h"
#include "app/sip_watcher.h"
#include "app/splash.h"
#include "floatbutton/app_menu.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "prefs/preferences.h"
#include "prefs/splitter_page.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"

// The Switch To counter, with the menu's text buffers.
MenuState menuState;

// Application core.
Environment environment;
Splash splash;
SipWatcher sipWatcher;

// Pane management: the two slots, then the layout and the supervision of captured windows.
Panes panes;
Layout layout;
Supervision supervision;

// Splitter bar.
BarDrag barDrag;
RenderedImages renderedImages;

// Float button.
Eye eye;

// Preferences.
Preferences preferences;
PageColors pageColors;

// Loaded here from the registry, saved back when it ends.
Settings processSettings;
