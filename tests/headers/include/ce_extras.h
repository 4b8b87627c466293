// The Windows CE and Pocket PC names a desktop Win32 SDK does not declare: the CE additions
// to winuser.h and commctrl.h, the shell services of aygshell.h and the image decoder of
// imgdecmp.h. Written from the vendor's Windows CE and Pocket PC reference pages, to compile
// a Windows CE program against desktop Win32 headers.
#pragma once

#include <windows.h>
#include <commctrl.h>

#ifdef __cplusplus
extern "C" {
#endif

// The CE entry point takes its command line as UTF-16: the signature desktop Win32 gives
// wWinMain, which a CE program's WinMain is checked against.
#define WinMain wWinMain

// SystemParametersInfo actions of Windows CE: the input panel's state and input method, and
// the device's platform type and OEM strings.
#define SPI_SETSIPINFO      224
#define SPI_GETSIPINFO      225
#define SPI_SETCURRENTIM    226
#define SPI_GETCURRENTIM    227
#define SPI_GETPLATFORMTYPE 257
#define SPI_GETOEMINFO      258

// Extended window styles of Windows CE.
#define WS_EX_NOANIMATION  0x04000000L // no zoom animation, no task bar button
#define WS_EX_INK          0x10000000L // no click sound
#define WS_EX_ABOVESTARTUP 0x20000000L // stays above the startup window
#define WS_EX_NODRAG       0x40000000L // cannot be dragged by its caption
#define WS_EX_CAPTIONOKBTN 0x80000000L // an OK button in the caption

// Property sheets of Windows CE: a full-screen sheet, and the callback asking the version.
#define PSH_MAXIMIZE    0x00002000
#define PSCB_GETVERSION 3

// Windows CE GDI: a transfer that leaves out one colour of the source, a device context or
// a bitmap not selected into one.
BOOL WINAPI TransparentImage(HDC hdcDest, LONG DstX, LONG DstY, LONG DstCx, LONG DstCy, HANDLE hSrc,
                             LONG SrcX, LONG SrcY, LONG SrcCx, LONG SrcCy,
                             COLORREF TransparentColor);

// The soft input panel.
typedef enum tagSIPSTATE {
    SIP_UP = 0,
    SIP_DOWN = 1,
    SIP_FORCEDOWN = 2,
    SIP_UNCHANGED = 3,
    SIP_INPUTDIALOG = 4,
} SIPSTATE;

#define SIPF_OFF    0x00000000
#define SIPF_ON     0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004

typedef struct tagSIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop; // the part of the work area the panel leaves free
    RECT rcSipRect;        // the panel's own rectangle
    DWORD dwImDataSize;
    void* pvImData;
} SIPINFO, *PSIPINFO;

BOOL WINAPI SHSipPreference(HWND hwnd, SIPSTATE st);
BOOL WINAPI SHSipInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
BOOL WINAPI SHInitExtraControls(void);

// Menu bars.
#define SHCMBF_EMPTYBAR      0x0001
#define SHCMBF_HIDDEN        0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK       0x0008
#define SHCMBF_HMENU         0x0010

typedef struct tagSHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId; // a menu resource with SHCMBF_HMENU
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB; // receives the menu bar
    COLORREF clrBk;
} SHMENUBARINFO, *PSHMENUBARINFO;

BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* pmbi);

// Full-screen dialogs.
#define SHIDIM_FLAGS 0x0001

#define SHIDIF_DONEBUTTON          0x0001
#define SHIDIF_SIZEDLG             0x0002
#define SHIDIF_SIZEDLGFULLSCREEN   0x0004
#define SHIDIF_SIPDOWN             0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU           0x0020

typedef struct tagSHINITDIALOG {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
} SHINITDLGINFO, *PSHINITDLGINFO;

BOOL WINAPI SHInitDialog(PSHINITDLGINFO pshidi);

// Taking over the task bar, the input panel button and the Start icon.
#define SHFS_SHOWTASKBAR   0x0001
#define SHFS_HIDETASKBAR   0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

BOOL WINAPI SHFullScreen(HWND hwndRequester, DWORD dwState);

// Image decompression: BMP, GIF and JPEG pictures read through a callback into a bitmap.
typedef struct IImageRender IImageRender;

typedef DWORD(CALLBACK* GETDATAFUNC)(LPSTR szBuffer, DWORD dwBufferMax, LPARAM lParam);
typedef void(CALLBACK* PROGRESSFUNC)(IImageRender* pRender, BOOL bComplete, LPARAM lParam);

typedef struct tagDecompressImageInfo {
    DWORD dwSize;
    LPBYTE pbBuffer;
    DWORD dwBufferMax;
    DWORD dwBufferCurrent;
    HBITMAP* phBM;
    IImageRender** ppImageRender;
    int iBitDepth;
    LPARAM lParam;
    HDC hdc;
    int iScale;
    int iMaxWidth;
    int iMaxHeight;
    GETDATAFUNC pfnGetData;
    PROGRESSFUNC pfnImageProgress;
    COLORREF crTransparentOverride;
} DecompressImageInfo;

HRESULT WINAPI DecompressImageIndirect(DecompressImageInfo* pParams);

#ifdef __cplusplus
}
#endif
