// The colour chooser (ChooseColorW) in its Pocket PC form: a captioned dialog that fits the
// screen, with the basic colours, the record's 16 custom colours, and the full-open part
// (colour picture, luminosity bar, sample, the hue/saturation/luminosity and red/green/blue
// edits, "Add to Custom Colors"), shown with CC_FULLOPEN or by "Define Custom Colors".
#pragma once

#include "common_dialog.h"
#include "hls_color.h"

#include "commdlg.h"

#include <array>
#include <optional>

namespace ce {

class ColorDialog : public CommonDialog {
  public:
    // The record stays the caller's; it is read now and written only when OK closes.
    explicit ColorDialog(CHOOSECOLORW& record);
    ~ColorDialog() override;

    // True when closed with OK (rgbResult, and the custom colours when changed, stored),
    // false when cancelled; nothing when the dialog could not be made.
    std::optional<bool> run();

    // The 48 basic colours, in rows of 16: twelve hues light, full and dark, and twelve
    // greys from white to black.
    static const std::array<COLORREF, 48>& basicColors();

  private:
    enum class Source { Swatch, RgbEdits, HlsEdits, Picture };

    BOOL initialise() override;
    BOOL handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    DialogTemplate buildTemplate() const;
    SIZE clientSizeFor(bool fullOpen) const;
    RECT spaceBetweenBars() const;
    void layout();
    void showFullOpenPart();
    void openFully();
    void setColor(COLORREF color, const HlsColor& hls, Source source);
    void showValues(bool rgb, bool hls);
    void onCommand(int id, int code);
    void onEditChanged(int id);
    void onSwatchChosen(int id);
    void onPictureChanged(int id);
    void addCustomColor();
    void finish(bool ok);

    CHOOSECOLORW& record_;
    COLORREF color_ = 0;
    HlsColor hls_;
    std::array<COLORREF, 16> custom_{};
    bool customChanged_ = false;
    int nextCustom_ = 0;
    bool fullOpen_ = false;
    bool updating_ = false;
    HBRUSH sampleBrush_ = nullptr;
};

} // namespace ce
