// Common controls of the simulated device.
#pragma once

#include "windef.h"
#include "winuser.h"

#ifdef __cplusplus
extern "C" {
#endif

// dwSize must hold the size of the record; dwICC combines ICC_ bits, for example 0x9 for list view
// and tab control.
typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES      0x00000004
#define ICC_TAB_CLASSES      0x00000008
#define ICC_UPDOWN_CLASS     0x00000010
#define ICC_PROGRESS_CLASS   0x00000020
#define ICC_DATE_CLASSES     0x00000100
#define ICC_COOL_CLASSES     0x00000400

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* lpInitCtrls);
void WINAPI InitCommonControls(void);

#define STATUSCLASSNAMEW TEXT("msctls_statusbar32")
#define WC_LISTVIEWW     TEXT("SysListView32")

// Status bar.
#define SB_SETTEXTW       (WM_USER + 11)
// Numbers from WM_USER up are private to a window class, so these mean a status bar message only
// when sent to a status bar.
#define SB_GETTEXTW       (WM_USER + 13)
#define SB_GETTEXTLENGTHW (WM_USER + 12)
#define SB_SETPARTS       (WM_USER + 4)
#define SB_SIMPLE         (WM_USER + 9)
#define SBARS_SIZEGRIP    0x0100

// List view: a list of text items.
#define LVS_REPORT         0x0001
// Contains the LVS_REPORT bit, so a plain test for LVS_REPORT is also true for a list. Mask the
// style with 0x0003 and compare the result instead.
#define LVS_LIST           0x0003
#define LVS_SINGLESEL      0x0004
#define LVS_NOCOLUMNHEADER 0x4000
// LVIF_ bits go in the mask of LVITEMW and tell which of its fields count.
#define LVIF_TEXT          0x0001
#define LVIF_PARAM         0x0004
#define LVIF_STATE         0x0008
#define LVIS_SELECTED      0x0002
#define LVM_FIRST          0x1000
#define LVM_GETITEMCOUNT   (LVM_FIRST + 4)
#define LVM_DELETEITEM     (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETITEMW       (LVM_FIRST + 75)
#define LVM_SETITEMW       (LVM_FIRST + 76)
#define LVM_INSERTITEMW    (LVM_FIRST + 77)
#define LVM_GETITEMTEXTW   (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW   (LVM_FIRST + 116)

// When text is read, pszText is the caller's buffer and cchTextMax its size in characters; when
// text is set, cchTextMax is ignored. stateMask names the bits of state that take part, so the
// others keep their value.
typedef struct tagLVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent; // in image widths
} LVITEMW, *LPLVITEMW;

// Tab control.
#define WC_TABCONTROLW     TEXT("SysTabControl32")
#define TCS_BOTTOM         0x0002
#define TCIF_TEXT          0x0001
// Differs from LVIF_PARAM, which is 0x0004; the two sets of mask bits cannot be exchanged.
#define TCIF_PARAM         0x0008
#define TCM_FIRST          0x1300
#define TCM_GETITEMCOUNT   (TCM_FIRST + 4)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT    (TCM_FIRST + 10)
#define TCM_GETCURSEL      (TCM_FIRST + 11)
#define TCM_SETCURSEL      (TCM_FIRST + 12)
#define TCM_GETITEMW       (TCM_FIRST + 60)
#define TCM_INSERTITEMW    (TCM_FIRST + 62)
// Notification codes count down from the top of the unsigned range: this is 0xFFFFFDDA and
// TCN_SELCHANGE is 0xFFFFFDD9. They are compared with the unsigned code of an NMHDR.
#define TCN_FIRST          (0U - 550U)
#define TCN_SELCHANGE      (TCN_FIRST - 1)
// Sent before the selection moves, and a TRUE answer keeps the old tab; TCN_SELCHANGE comes after
// the move.
#define TCN_SELCHANGING    (TCN_FIRST - 2)

typedef struct tagTCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
} TCITEMW, *LPTCITEMW;

// Property sheets. The records have the Windows CE layout (ten fields each).
typedef struct _PSP* HPROPSHEETPAGE;
// Declared ahead because the callback type takes a pointer to the record and the record holds such
// a callback.
struct _PROPSHEETPAGEW;
typedef UINT(CALLBACK* LPFNPSPCALLBACKW)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEW* ppsp);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam);

// dwFlags decides which fields and union members are read: PSP_DLGINDIRECT selects pResource over
// pszTemplate, PSP_USEHICON hIcon, PSP_USEICONID pszIcon. pszTitle, pfnCallback and pcRefParent
// count only with PSP_USETITLE, PSP_USECALLBACK and PSP_USEREFPARENT.
typedef struct _PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATE pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;

typedef struct _PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    // A page number from 0, or a page name when PSH_USEPSTARTPAGE is set.
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    // With PSH_PROPSHEETPAGE this is an array of nPages page records, otherwise an array of nPages
    // handles from CreatePropertySheetPageW.
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;

#define PSP_DEFAULT      0x00000000
#define PSP_DLGINDIRECT  0x00000001
#define PSP_USEHICON     0x00000002
#define PSP_USEICONID    0x00000004
#define PSP_USETITLE     0x00000008
#define PSP_HASHELP      0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK  0x00000080
#define PSP_PREMATURE    0x00000400

#define PSH_DEFAULT       0x00000000
#define PSH_PROPTITLE     0x00000001
#define PSH_USEHICON      0x00000002
#define PSH_USEICONID     0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_NOAPPLYNOW    0x00000080
#define PSH_USECALLBACK   0x00000100
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_MAXIMIZE      0x00002000

// Values of uMsg for the sheet's callback; the page callback has its own PSPCB_ set, where 1 and 2
// mean other events.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE   2
#define PSCB_GETVERSION  3
#define COMCTL32_VERSION 0x020C

#define PSPCB_RELEASE 1
#define PSPCB_CREATE  2

// Counts down like TCN_FIRST: 0xFFFFFF38 here, so PSN_APPLY is 0xFFFFFF36.
#define PSN_FIRST                   (0U - 200U)
#define PSN_SETACTIVE               (PSN_FIRST - 0)
#define PSN_KILLACTIVE              (PSN_FIRST - 1)
#define PSN_APPLY                   (PSN_FIRST - 2)
#define PSN_RESET                   (PSN_FIRST - 3)
#define PSN_HELP                    (PSN_FIRST - 5)
#define PSN_QUERYCANCEL             (PSN_FIRST - 9)
// Answers a page gives to PSN_APPLY, through the message result of its dialog.
#define PSNRET_NOERROR              0
#define PSNRET_INVALID              1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// hdr comes first, so the NMHDR pointer that arrives with WM_NOTIFY can be cast to this record.
typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;

#define PSM_SETCURSEL          (WM_USER + 101)
#define PSM_PRESSBUTTON        (WM_USER + 113)
#define PSM_GETTABCONTROL      (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
// PSBTN_ values name the button in the wParam of PSM_PRESSBUTTON.
#define PSBTN_OK               3
#define PSBTN_APPLYNOW         4
#define PSBTN_CANCEL           5

HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW lppsp);
// For pages that never reached a sheet; by the Windows contract PropertySheetW destroys the pages
// it was given.
BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hPSPage);
INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph);

#ifdef __cplusplus
}
#endif
