// Ternary raster operations (SRCCOPY, PATCOPY, SRCINVERT, ...) on colour values.
#pragma once

#include "windef.h"

namespace ce {

class RasterOp {
  public:
    explicit RasterOp(DWORD rop) : code_((rop >> 16) & 0xFF) {}

    bool usesSource() const { return (((code_ >> 2) ^ code_) & 0x33) != 0; }
    bool usesPattern() const { return (((code_ >> 4) ^ code_) & 0x0F) != 0; }
    bool usesDestination() const { return (((code_ >> 1) ^ code_) & 0x55) != 0; }
    // SRCCOPY: the result is the source alone.
    bool copiesSource() const { return code_ == 0xCC; }

    // Combines pattern, source and destination bit by bit.
    COLORREF apply(COLORREF pattern, COLORREF source, COLORREF destination) const;

  private:
    unsigned code_;
};

} // namespace ce
