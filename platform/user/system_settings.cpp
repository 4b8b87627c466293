/*
 * Holds the system-wide values that programs query: the work area, the colour table with its
 * brushes, and the metrics. The constructor derives the starting work area from the device profile
 * and fills the colours; brushes are made from those colours on first request. Metrics are worked
 * out at each call from the profile and the current work area, in device pixels, and it is left to
 * callers to scale them for legacy programs.
 */
#include "system_settings.h"

#include "gdi/gdi.h"
#include "window_lifecycle.h"

namespace ce {

namespace {

// The task bar's height at scale 1.
constexpr int kTaskBarHeight = 26;

} // namespace

SystemSettings::SystemSettings(const DeviceProfile& profile, Gdi& gdi)
    : profile_(profile), gdi_(gdi)
{
    const DeviceProfile& p = profile;
    // The work area starts below the task bar: on a 480 by 640 screen at shell scale 2 it is {0,
    // 52, 480, 640}. The colours that follow are looked up by position, so their order must match
    // the COLOR_ indices.
    workArea_ = RECT{0, kTaskBarHeight * p.shellScale, p.screenWidth, p.screenHeight};
    // A Pocket PC colour scheme.
    colors_ = {
        RGB(0xC0, 0xC0, 0xC0), // COLOR_SCROLLBAR
        RGB(0x00, 0x00, 0x00), // COLOR_BACKGROUND
        RGB(0x00, 0x00, 0x80), // COLOR_ACTIVECAPTION
        RGB(0x80, 0x80, 0x80), // COLOR_INACTIVECAPTION
        RGB(0xFF, 0xFF, 0xFF), // COLOR_MENU
        RGB(0xFF, 0xFF, 0xFF), // COLOR_WINDOW
        RGB(0x00, 0x00, 0x00), // COLOR_WINDOWFRAME
        RGB(0x00, 0x00, 0x00), // COLOR_MENUTEXT
        RGB(0x00, 0x00, 0x00), // COLOR_WINDOWTEXT
        RGB(0xFF, 0xFF, 0xFF), // COLOR_CAPTIONTEXT
        RGB(0xC0, 0xC0, 0xC0), // COLOR_ACTIVEBORDER
        RGB(0xC0, 0xC0, 0xC0), // COLOR_INACTIVEBORDER
        RGB(0x80, 0x80, 0x80), // COLOR_APPWORKSPACE
        RGB(0x00, 0x00, 0x80), // COLOR_HIGHLIGHT
        RGB(0xFF, 0xFF, 0xFF), // COLOR_HIGHLIGHTTEXT
        RGB(0xC0, 0xC0, 0xC0), // COLOR_BTNFACE
        RGB(0x80, 0x80, 0x80), // COLOR_BTNSHADOW
        RGB(0x80, 0x80, 0x80), // COLOR_GRAYTEXT
        RGB(0x00, 0x00, 0x00), // COLOR_BTNTEXT
        RGB(0xC0, 0xC0, 0xC0), // COLOR_INACTIVECAPTIONTEXT
        RGB(0xFF, 0xFF, 0xFF), // COLOR_BTNHIGHLIGHT
        RGB(0x00, 0x00, 0x00), // COLOR_3DDKSHADOW
        RGB(0xDF, 0xDF, 0xDF), // COLOR_3DLIGHT
        RGB(0x00, 0x00, 0x00), // COLOR_INFOTEXT
        RGB(0xFF, 0xFF, 0xE1), // COLOR_INFOBK
        RGB(0xFF, 0xFF, 0xFF), // COLOR_STATIC
        RGB(0x00, 0x00, 0x00), // COLOR_STATICTEXT
    };
}

SystemSettings::~SystemSettings() = default;

// There is no range check, so callers must validate the index first. The reference into the cache
// makes the assignment below store the new brush for later calls.
HBRUSH SystemSettings::brush(int index)
{
    HBRUSH& b = brushes_[static_cast<size_t>(index)];
    // System colour brushes survive DeleteObject, as on Win32.
    if (b == nullptr)
        b = gdi_.createPermanentBrush(colors_[static_cast<size_t>(index)]);
    return b;
}

int SystemSettings::metric(int index) const
{
    const DeviceProfile& p = profile_;
    int scale = p.shellScale;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return p.screenWidth;
    case SM_CYSCREEN: return p.screenHeight;
    // Follows the work area, so it changes when a program sets another one; with the area {0, 52,
    // 480, 640} it is 588.
    case SM_CYFULLSCREEN: return workArea_.bottom - workArea_.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 13 * scale;
    case SM_CYCAPTION: return WindowLifecycle::kCaptionHeight * scale;
    // Borders and dialog frames stay one device pixel thick at any shell scale, unlike the sizes
    // around them.
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 1;
    case SM_CXICON:
    case SM_CYICON: return 32 * scale;
    case SM_CYMENU: return 26 * scale;
    // An unsupported index gives 0, with no error set.
    default: return 0;
    }
}

} // namespace ce
