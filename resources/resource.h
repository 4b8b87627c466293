// Identifiers of the program's resources, shared by tandemo.rc and the program's code.
#pragma once

#define IDI_TANDEMO 10000

#define IDR_MAINMENU 119

#define IDD_SPLASH         162
#define IDC_SPLASH_PICTURE 1026

#ifndef IDC_STATIC
// Guarded because system resource headers may already define it. It marks controls that the code
// never addresses individually.
#define IDC_STATIC (-1)
#endif

// Pages of the preferences sheet.
#define IDD_GENERAL_PAGE  164
// ShowPreferences passes these to MAKEINTRESOURCEW as page templates, so each number must match a
// dialog in the resource script.
#define IDD_SPLITTER_PAGE 143
#define IDD_ABOUT_PAGE    123

#define IDC_HELP_BUTTON       1000
// FindSwatch and the click handler tell controls apart by these numbers alone, so two controls on
// one page must not share one.
#define IDC_CAPTION           1001
#define IDC_VERTICAL          1003
#define IDC_HORIZONTAL        1004
#define IDC_START_SWATCH      1005
#define IDC_STOP_SWATCH       1006
#define IDC_START_LABEL       1007
#define IDC_STOP_LABEL        1008
#define IDC_DIRECTION_LABEL   1010
#define IDC_TEXT_SWATCH       1011
#define IDC_CONTROL_SWATCH    1012
#define IDC_TEXT_LABEL        1013
#define IDC_CONTROLS_LABEL    1014
#define IDC_PAGE_TITLE        1015
#define IDC_TEXT_SHADOW       1017
#define IDC_USE_CAPTION       1018
#define IDC_COLOR_GRADIENT    1019
#define IDC_BACKGROUND_BITMAP 1020
#define IDC_BROWSE            1021
#define IDC_IMAGE_PATH        1022
#define IDC_COLORS_TITLE      1025
#define IDC_EYE_ANIMATION     1027
#define IDC_SIP_AUTOSIZE      1028
#define IDC_AUTO_CAPTURE      1029
#define IDC_WINDOW_AUTOSIZE   1030

// Resources are looked up by type and number together, so bitmaps are numbered independently of
// the dialogs and the menu.
#define IDB_EYE_CLOSED    111
#define IDB_EYE_OPEN      112
#define IDB_BANNER        124
#define IDB_GLYPH_TOP     131
#define IDB_GLYPH_BOTTOM  132
#define IDB_GLYPH_MIDDLE  133
#define IDB_GLYPH_SWAP    134
#define IDB_GLYPH_RESTORE 135

// WM_COMMAND carries the id in the low 16 bits of wParam, so command ids must stay below 65536.
#define IDM_CAPTURE_TOP       40004
#define IDM_CAPTURE_BOTTOM    40005
#define IDM_EXIT              40007
#define IDM_SHOW_APPLICATIONS 40008
#define IDM_PREFERENCES       40010
#define IDM_SELECT_ALL        40011
#define IDM_DELETE            40012
#define IDM_UNDO              40013
#define IDM_CUT               40015
#define IDM_COPY              40016
#define IDM_PASTE             40017
#define IDM_RELEASE_BOTTOM    40018
#define IDM_RELEASE_TOP       40019
#define IDM_SWITCH_TO_NONE    50000
