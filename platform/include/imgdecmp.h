// Image decompression of the simulated device: BMP, GIF and JPEG files decoded into bitmaps.
#pragma once

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef LONG HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0L)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

// Progressive rendering object; this decoder never makes one.
typedef struct IImageRender IImageRender;

// Fills szBuffer with up to dwBufferMax further bytes of the picture; 0 at the end.
typedef DWORD(CALLBACK* GETDATAFUNC)(LPSTR szBuffer, DWORD dwBufferMax, LPARAM lParam);
// Told when decoding is complete.
typedef void(CALLBACK* PROGRESSFUNC)(IImageRender* pRender, BOOL bComplete, LPARAM lParam);

typedef struct tagDecompressImageInfo {
    DWORD dwSize;
    LPBYTE pbBuffer;       // read buffer handed to pfnGetData
    DWORD dwBufferMax;     // its size
    DWORD dwBufferCurrent; // bytes in it
    HBITMAP* phBM;         // receives the decoded bitmap
    IImageRender** ppImageRender;
    int iBitDepth; // bits per pixel of the bitmap made
    LPARAM lParam; // passed to both callbacks
    HDC hdc;
    int iScale;    // percent; 100 is full size
    int iMaxWidth; // larger pictures are refused
    int iMaxHeight;
    GETDATAFUNC pfnGetData;
    PROGRESSFUNC pfnImageProgress;
    COLORREF crTransparentOverride; // colour of transparent pixels; CLR_INVALID for none
} DecompressImageInfo;

HRESULT WINAPI DecompressImageIndirect(DecompressImageInfo* pParams);

#ifdef __cplusplus
}
#endif
