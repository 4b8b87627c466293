// Decodes the splitter's picture file through the image decompression library.
#include "splitter/picture_loader.h"

#include "splitter/splitter_bitmap.h"

#include <string.h>

namespace {

// The size of the decoder's parameter record on the device.
constexpr DWORD DECOMPRESS_INFO_SIZE = 60;
constexpr int FULL_SCALE = 100;
constexpr COLORREF NO_TRANSPARENCY_OVERRIDE = 0xFFFFFFFF;

} // namespace

PictureLoader::PictureLoader() : height(0), width(0), bitmap(NULL) {}

PictureLoader::~PictureLoader()
{
    if (bitmap != NULL) {
        DeleteObject(bitmap);
    }
}

// True says only that the file was opened. An undecodable picture also gives true, with a null
// bitmap and both sizes 0, so callers must allow for CopyBitmap returning null.
bool PictureLoader::LoadFromFile(HDC screenDC, LPCWSTR path)
{
    // The held bitmap goes first, so one loader can be used for several files without leaking.
    if (bitmap != NULL) {
        DeleteObject(bitmap);
        bitmap = NULL;
    }
    // Created on first use and then kept in renderedImages, where later loads and CopyBitmap find
    // it again.
    if (renderedImages.decoderDC == NULL) {
        renderedImages.decoderDC = CreateCompatibleDC(screenDC);
    }

    BYTE buffer[PICTURE_READ_BUFFER];
    memset(buffer, 0, sizeof(buffer));
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }

    DecompressImageInfo info;
    memset(&info, 0, sizeof(info));
    info.dwSize = DECOMPRESS_INFO_SIZE;
    info.pbBuffer = buffer;
    info.dwBufferMax = PICTURE_READ_BUFFER;
    info.dwBufferCurrent = 0;
    info.phBM = &bitmap;
    info.ppImageRender = NULL;
    info.iBitDepth = GetDeviceCaps(screenDC, BITSPIXEL);
    // The decoder hands this value back to ReadPictureData as its context, so the file must stay
    // open until the decoding call returns.
    info.lParam = reinterpret_cast<LPARAM>(file);
    info.hdc = renderedImages.decoderDC;
    info.iScale = FULL_SCALE;
    info.iMaxWidth = PICTURE_MAX_SIZE;
    info.iMaxHeight = PICTURE_MAX_SIZE;
    info.pfnGetData = ReadPictureData;
    info.pfnImageProgress = PictureProgress;
    info.crTransparentOverride = NO_TRANSPARENCY_OVERRIDE;
    // A picture that cannot be decoded leaves no bitmap; the caller copes with that.
    DecompressImageIndirect(&info);
    CloseHandle(file);

    BITMAP picture;
    if (bitmap != NULL && GetObjectW(bitmap, sizeof(picture), &picture) != 0) {
        width = picture.bmWidth;
        height = picture.bmHeight;
    } else {
        width = 0;
        height = 0;
    }
    return true;
}

// The caller owns the returned bitmap and must delete it; it outlives this loader.
HBITMAP PictureLoader::CopyBitmap() const
{
    if (bitmap == NULL || renderedImages.decoderDC == NULL) {
        return NULL;
    }
    HGDIOBJ previous = SelectObject(renderedImages.decoderDC, bitmap);
    HBITMAP copy = NULL;
    HDC copyDC = CreateCompatibleDC(renderedImages.decoderDC);
    if (copyDC != NULL) {
        // Made from the context holding the picture, because a new memory context starts with a
        // monochrome bitmap and would yield a monochrome copy.
        copy = CreateCompatibleBitmap(renderedImages.decoderDC, width, height);
        if (copy != NULL) {
            HGDIOBJ previousCopy = SelectObject(copyDC, copy);
            BitBlt(copyDC, 0, 0, width, height, renderedImages.decoderDC, 0, 0, SRCCOPY);
            // A bitmap can be selected into only one context at a time, so the copy is released
            // before it is handed out.
            SelectObject(copyDC, previousCopy);
        }
        DeleteDC(copyDC);
    }
    // Deselect the picture so that the destructor can delete it.
    if (previous != NULL) {
        SelectObject(renderedImages.decoderDC, previous);
    }
    return copy;
}

// Zero tells the decoder that no data is left, at the end of the file and on a failed read alike.
// With 1024-byte requests, a 2500-byte file yields 1024, 1024, 452 and then 0.
DWORD CALLBACK ReadPictureData(LPSTR buffer, DWORD maxBytes, LPARAM context)
{
    HANDLE file = reinterpret_cast<HANDLE>(context);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    DWORD read = 0;
    if (!ReadFile(file, buffer, maxBytes, &read, NULL)) {
        return 0;
    }
    return read;
}

void CALLBACK PictureProgress(IImageRender* render, BOOL complete, LPARAM context) {}
