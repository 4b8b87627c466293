// The image decompression entry point.
#include "picture_format.h"
#include "picture_reader.h"

#include "base/entry_point.h"
#include "gdi/dib.h"
#include "gdi/gdi.h"

#include "imgdecmp.h"
#include "windows.h"

using namespace ce;

namespace ce::entry {

// Reads the whole picture through pfnGetData, decodes it and hands the bitmap to the current Gdi,
// whose handle goes to *phBM. The caller tells a failed read from a failed decode by the last
// error, as both return E_FAIL.
HRESULT WINAPI DecompressImageIndirect(DecompressImageInfo* pParams)
{
    Gdi* gdi = Gdi::current();
    if (!gdi)
        return E_FAIL;
    if (!pParams || !pParams->pfnGetData || !pParams->phBM) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_INVALIDARG;
    }
    // The outputs are cleared before reading starts, so a later failure leaves them null.
    DecompressImageInfo& info = *pParams;
    *info.phBM = nullptr;
    if (info.ppImageRender)
        *info.ppImageRender = nullptr;

    PictureLimits limits;
    // Zero or negative limits mean the largest DIB side, and a zero depth means that of the Gdi.
    limits.maxWidth = info.iMaxWidth > 0 ? info.iMaxWidth : maxDibSide;
    limits.maxHeight = info.iMaxHeight > 0 ? info.iMaxHeight : maxDibSide;
    limits.bitsPerPixel = info.iBitDepth > 0 ? info.iBitDepth : gdi->bitsPerPixel();
    // Transparent GIF pixels show the override colour, white without one.
    limits.transparentColor = info.crTransparentOverride != CLR_INVALID
                                  ? info.crTransparentOverride & 0x00FFFFFF
                                  : RGB(255, 255, 255);

    std::string error;
    auto data = PictureReader::readAll(info, error);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return E_FAIL;
    }
    info.dwBufferCurrent = 0;
    auto bitmap = decodePicture(*data, limits, error);
    if (!bitmap) {
        SetLastError(ERROR_BAD_FORMAT);
        return E_FAIL;
    }
    *info.phBM = gdi->adoptBitmap(std::move(bitmap));
    // Called once, after *phBM is set, and not on failure.
    if (info.pfnImageProgress)
        info.pfnImageProgress(nullptr, TRUE, info.lParam);
    return S_OK;
}

} // namespace ce::entry
