// Common dialogs of the simulated device: the colour chooser and the open-file dialog, in
// their Pocket PC forms. The records have the Windows CE layout.
#pragma once

#include "windef.h"
#include "winuser.h"

#ifdef __cplusplus
extern "C" {
#endif

// Hooks see the dialog's messages first; a nonzero result keeps the default handling from running.
typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagCHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    // Typed as a window although it carries a module or template handle, so callers have to cast.
    // It counts only with a template flag.
    HWND hInstance;
    COLORREF rgbResult;
    // The caller's array of 16 colours, read at the start and updated by the dialog.
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
} CHOOSECOLORW, *LPCHOOSECOLORW;
typedef CHOOSECOLORW CHOOSECOLOR;
typedef LPCHOOSECOLORW LPCHOOSECOLOR;

// Makes rgbResult the starting colour; without it that field is output only.
#define CC_RGBINIT              0x00000001
#define CC_FULLOPEN             0x00000002
#define CC_PREVENTFULLOPEN      0x00000004
#define CC_SHOWHELP             0x00000008
#define CC_ENABLEHOOK           0x00000010
#define CC_ENABLETEMPLATE       0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR           0x00000080
#define CC_ANYCOLOR             0x00000100

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW lpcc);
#define ChooseColor ChooseColorW

typedef struct tagOFNW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of name and pattern, each ended by a null character, with one more null after the last
    // pair. nFilterIndex counts these pairs from 1.
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    // Both input and output: the proposed name goes in and the chosen path comes out, so it must
    // start with a null character when nothing is proposed. nMaxFile counts characters, not bytes.
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    // Character positions in lpstrFile, from 0: for \My Documents\a.txt the name starts at 14 and
    // the extension at 16.
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
} OPENFILENAMEW, *LPOPENFILENAMEW;
typedef OPENFILENAMEW OPENFILENAME;
typedef LPOPENFILENAMEW LPOPENFILENAME;

#define OFN_READONLY             0x00000001
#define OFN_OVERWRITEPROMPT      0x00000002
#define OFN_HIDEREADONLY         0x00000004
#define OFN_NOCHANGEDIR          0x00000008
#define OFN_SHOWHELP             0x00000010
#define OFN_ENABLEHOOK           0x00000020
#define OFN_ENABLETEMPLATE       0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE           0x00000100
#define OFN_ALLOWMULTISELECT     0x00000200
// Set by the dialog on return, when the chosen extension differs from lpstrDefExt.
#define OFN_EXTENSIONDIFFERENT   0x00000400
#define OFN_PATHMUSTEXIST        0x00000800
#define OFN_FILEMUSTEXIST        0x00001000
#define OFN_CREATEPROMPT         0x00002000
#define OFN_SHAREAWARE           0x00004000
#define OFN_NOREADONLYRETURN     0x00008000
#define OFN_NOTESTFILECREATE     0x00010000
#define OFN_PROJECT              0x00400000
#define OFN_PROPERTY             0x00800000
#define OFN_SHOW_ALL             0x01000000

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW lpofn);
#define GetOpenFileName GetOpenFileNameW

// Why the last common dialog call returned 0 (0 for a plain cancel).
DWORD WINAPI CommDlgExtendedError(void);
// Single codes, not bits. CDERR_ values are shared by the common dialogs, while those from 0x3001
// belong to the file dialog.
#define CDERR_DIALOGFAILURE   0xFFFF
#define CDERR_STRUCTSIZE      0x0001
#define CDERR_INITIALIZATION  0x0002
#define CDERR_NOTEMPLATE      0x0003
#define CDERR_NOHOOK          0x000B
#define CDERR_MEMALLOCFAILURE 0x0009
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
// The chosen path does not fit in nMaxFile characters.
#define FNERR_BUFFERTOOSMALL  0x3003

#ifdef __cplusplus
}
#endif
