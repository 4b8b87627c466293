// Decodes a picture file (BMP, GIF, JPEG) into a bitmap through the platform's image
// decompression library, for the splitter bar's picture mode.
#pragma once

#include <windows.h>
#include <imgdecmp.h>

constexpr DWORD PICTURE_READ_BUFFER = 1024;
constexpr int PICTURE_MAX_SIZE = 10000;

class PictureLoader {
  public:
    PictureLoader();
    // Deletes the decoded bitmap, if any.
    virtual ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Decodes the file into the held bitmap; false when the file cannot be opened.
    bool LoadFromFile(HDC screenDC, LPCWSTR path);
    // A copy of the held bitmap at its own size, or null when nothing was decoded.
    HBITMAP CopyBitmap() const;

    int height;
    int width;
    HBITMAP bitmap;
};

// The decoder's data callback: reads the next bytes of the open file.
DWORD CALLBACK ReadPictureData(LPSTR buffer, DWORD maxBytes, LPARAM context);
// The decoder's progress callback; nothing to do.
void CALLBACK PictureProgress(IImageRender* render, BOOL complete, LPARAM context);
