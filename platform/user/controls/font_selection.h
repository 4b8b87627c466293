// A control's font selected into a device context for a scope.
#pragma once

#include "windows.h"

#include <optional>

namespace ce {

// Selects `font` into `dc` (nothing for a null font) and puts the previous font back when
// the scope ends.
class FontSelection {
  public:
    FontSelection(HDC dc, HFONT font);
    ~FontSelection();
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The window's device context with `font` selected, for measuring text outside WM_PAINT;
// the font is put back and the context released when the scope ends.
class MeasuringContext {
  public:
    MeasuringContext(HWND window, HFONT font);
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    HDC dc() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
    std::optional<FontSelection> font_;
};

} // namespace ce
