// ApplyPreferences: the sheet's one apply step, run when it closes with OK. It copies the
// controls of both editing pages into the settings (the registry is written at exit) and
// renders the bar anew, so it shows the new look at once.
#include "prefs/splitter_page.h"

#include "prefs/preferences.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"

namespace {

void StoreGeneralPage(Settings* settings)
{
    settings->setEyeAnimation(IsItemTicked(preferences.generalPage, IDC_EYE_ANIMATION));
    settings->setSipAutosize(IsItemTicked(preferences.generalPage, IDC_SIP_AUTOSIZE));
    settings->setAutoCapture(IsItemTicked(preferences.generalPage, IDC_AUTO_CAPTURE));
    settings->setWindowAutosize(IsItemTicked(preferences.generalPage, IDC_WINDOW_AUTOSIZE));
}

void StoreSplitterPage(Settings* settings)
{
    WCHAR caption[CAPTION_LENGTH] = L"";
    GetDlgItemTextW(preferences.splitterPage, IDC_CAPTION, caption, CAPTION_LENGTH);
    settings->setCaption(caption);
    settings->setColorAxis(IsItemTicked(preferences.splitterPage, IDC_VERTICAL) ? AXIS_VERTICAL
                                                                                : AXIS_HORIZONTAL);
    settings->setColorMode(IsItemTicked(preferences.splitterPage, IDC_BACKGROUND_BITMAP)
                               ? COLOR_PICTURE
                               : COLOR_GRADIENT);
    settings->setUseCaption(IsItemTicked(preferences.splitterPage, IDC_USE_CAPTION));
    settings->setTextShadow(IsItemTicked(preferences.splitterPage, IDC_TEXT_SHADOW));
    settings->setControlColor(pageColors.workControlColor);
    settings->setStartColor(pageColors.workStartColor);
    settings->setStopColor(pageColors.workStopColor);
    settings->setTextColor(pageColors.workTextColor);
}

} // namespace

void ApplyPreferences()
{
    // A page that does not exist (its creation failed) is left out rather than read from a
    // handle of an earlier opening.
    Settings* settings = GetSettings();
    if (preferences.generalPage != NULL) {
        StoreGeneralPage(settings);
    }
    if (preferences.splitterPage != NULL) {
        StoreSplitterPage(settings);
    }
    RenderSplitterBitmap();
}
