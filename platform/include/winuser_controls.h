// The standard controls of the simulated device: statics, buttons, edit boxes, combo boxes
// and list boxes (styles, messages, notifications), owner drawing and notification headers.
// Included by winuser.h.
#pragma once

#include "windef.h"

// Gives a window and its controls a shared vocabulary: style bits chosen at creation, messages
// sent to a control, and notification codes the control sends back to its parent. The numbers are
// the Win32 ones, so code that holds them as plain integers still matches. They are unique only
// within a family: 1 is BS_DEFPUSHBUTTON, CBN_SELCHANGE and LBN_SELCHANGE, so a handler must know
// the control and the message before it reads a code.
#define SS_LEFT           0x00000000L
#define SS_CENTER         0x00000001L
#define SS_RIGHT          0x00000002L
// The low five bits hold one type number, not separate flags: 3 equals SS_CENTER | SS_RIGHT, so
// mask with 0x1F and compare.
#define SS_ICON           0x00000003L
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_BITMAP         0x0000000EL
#define SS_NOPREFIX       0x00000080L
#define SS_NOTIFY         0x00000100L
#define SS_CENTERIMAGE    0x00000200L
#define STM_SETIMAGE      0x0172
#define STM_GETIMAGE      0x0173
#define IMAGE_BITMAP      0
#define IMAGE_ICON        1

// The button kind is a number in the low four bits. BS_AUTOCHECKBOX (3) contains the bits of both
// BS_DEFPUSHBUTTON and BS_CHECKBOX, so a plain & test would confuse them.
#define BS_PUSHBUTTON      0x00000000L
#define BS_DEFPUSHBUTTON   0x00000001L
#define BS_CHECKBOX        0x00000002L
#define BS_AUTOCHECKBOX    0x00000003L
#define BS_RADIOBUTTON     0x00000004L
#define BS_GROUPBOX        0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW       0x0000000BL
#define BS_LEFTTEXT        0x00000020L
#define BS_LEFT            0x00000100L
#define BS_RIGHT           0x00000200L
// Both alignment bits together, so testing BS_LEFT alone is also true for a centred button.
#define BS_CENTER          0x00000300L
#define BM_GETCHECK        0x00F0
#define BM_SETCHECK        0x00F1
#define BM_GETSTATE        0x00F2
#define BM_SETSTATE        0x00F3
#define BM_SETSTYLE        0x00F4
#define BM_CLICK           0x00F5
#define BST_UNCHECKED      0x0000
#define BST_CHECKED        0x0001
#define BN_CLICKED         0

// Zero, so left alignment shows only as the absence of ES_CENTER and ES_RIGHT.
#define ES_LEFT            0x0000L
#define ES_CENTER          0x0001L
#define ES_RIGHT           0x0002L
#define ES_MULTILINE       0x0004L
#define ES_AUTOVSCROLL     0x0040L
#define ES_AUTOHSCROLL     0x0080L
#define ES_WANTRETURN      0x1000L
#define EM_GETSEL          0x00B0
#define EM_SETSEL          0x00B1
#define EM_REPLACESEL      0x00C2
#define EM_LIMITTEXT       0x00C5
#define EM_CANUNDO         0x00C6
#define EM_UNDO            0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EN_SETFOCUS        0x0100
#define EN_KILLFOCUS       0x0200
#define EN_CHANGE          0x0300
#define EN_UPDATE          0x0400

#define CBS_SIMPLE           0x0001L
#define CBS_DROPDOWN         0x0002L
// Equals CBS_SIMPLE | CBS_DROPDOWN; compare the low two bits as a whole.
#define CBS_DROPDOWNLIST     0x0003L
#define CBS_AUTOHSCROLL      0x0040L
#define CBS_SORT             0x0100L
#define CBS_HASSTRINGS       0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
// Failure shares the result with real values: item data of -1 cannot be told from CB_ERR.
#define CB_ERR               (-1)
#define CB_ERRSPACE          (-2)
#define CB_ADDSTRING         0x0143
#define CB_DELETESTRING      0x0144
#define CB_GETCOUNT          0x0146
#define CB_GETCURSEL         0x0147
#define CB_GETLBTEXT         0x0148
#define CB_GETLBTEXTLEN      0x0149
#define CB_INSERTSTRING      0x014A
#define CB_RESETCONTENT      0x014B
#define CB_FINDSTRING        0x014C
#define CB_SELECTSTRING      0x014D
#define CB_SETCURSEL         0x014E
#define CB_GETITEMDATA       0x0150
#define CB_SETITEMDATA       0x0151
#define CB_FINDSTRINGEXACT   0x0158

// Combo box notifications.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK    2
#define CBN_SETFOCUS  3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN  7
#define CBN_CLOSEUP   8

#define LBS_NOTIFY         0x0001L
#define LBS_SORT           0x0002L
#define LBS_HASSTRINGS     0x0040L
#define LB_ERR             (-1)
#define LB_ERRSPACE        (-2)
#define LB_ADDSTRING       0x0180
#define LB_INSERTSTRING    0x0181
#define LB_DELETESTRING    0x0182
#define LB_RESETCONTENT    0x0184
#define LB_SETCURSEL       0x0186
#define LB_GETCURSEL       0x0188
#define LB_GETTEXT         0x0189
#define LB_GETTEXTLEN      0x018A
#define LB_GETCOUNT        0x018B
#define LB_GETTOPINDEX     0x018E
#define LB_FINDSTRING      0x018F
#define LB_SETTOPINDEX     0x0197
#define LB_GETITEMDATA     0x0199
#define LB_SETITEMDATA     0x019A
#define LB_FINDSTRINGEXACT 0x01A2
#define LBN_SELCHANGE      1
#define LBN_DBLCLK         2

// More of the list box: styles, messages and notifications.
#define LBS_NOREDRAW          0x0004L
#define LBS_NOINTEGRALHEIGHT  0x0100L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_DISABLENOSCROLL   0x1000L
#define LBS_NOSEL             0x4000L
// WS_VSCROLL and WS_BORDER are not defined in this header; they must be known wherever the macro
// is used, not here.
#define LBS_STANDARD          (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_OKAY               0
#define LB_GETSEL             0x0187
#define LB_SELECTSTRING       0x018C
#define LB_GETITEMRECT        0x0198
#define LB_SETITEMHEIGHT      0x01A0
#define LB_GETITEMHEIGHT      0x01A1
// The answer packs the nearest index in the low word and, in the high word, 1 when the point is
// outside the client area.
#define LB_ITEMFROMPOINT      0x01A9
// Notification codes travel in 16 bits, so -2 arrives as 0xFFFE and must be sign-extended before
// comparing.
#define LBN_ERRSPACE          (-2)
#define LBN_SELCANCEL         3
#define LBN_SETFOCUS          4
#define LBN_KILLFOCUS         5

#define HTERROR       (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE     0
#define HTCLIENT      1
#define HTCAPTION     2

typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    // Unsigned, so the -1 that stands for "no item" in an empty list reads as 0xFFFFFFFF.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
#define ODT_BUTTON     4
#define ODA_DRAWENTIRE 0x0001
#define ODS_SELECTED   0x0001
#define ODS_FOCUS      0x0010

// Larger notification structures start with this header, so a receiver can read it first and cast
// to the full type once the code is known.
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;
