// The Splitter page: the bar's caption, its colours and its background (a gradient or a
// picture), and the apply step of the whole sheet.
#pragma once

#include <windows.h>

constexpr int CUSTOM_COLOR_COUNT = 16;

// The four colours as edited on the page, and solid brushes of them for the swatches.
extern COLORREF workStartColor;
extern COLORREF workStopColor;
extern COLORREF workTextColor;
extern COLORREF workControlColor;
extern HBRUSH startBrush;
extern HBRUSH stopBrush;
extern HBRUSH textBrush;
extern HBRUSH controlBrush;
// Offered by the colour chooser; set to the same palette before every use.
extern COLORREF CustomColors[CUSTOM_COLOR_COUNT];

BOOL CALLBACK SplitterPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillSplitterPage(HWND page);
// Stores both editing pages into the settings and renders the bar anew.
void ApplyPreferences();
// Runs the colour chooser on one working colour and leaves the result in it.
void PickColor(COLORREF* color);
UINT_PTR CALLBACK ColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
