// The Splitter page: the bar's caption, its colours and its background (a gradient or a
// picture), and the apply step of the whole sheet.
#pragma once

#include <windows.h>

constexpr int CUSTOM_COLOR_COUNT = 16;

// The Splitter page's colours while it is open.
struct PageColors {
    // The four colours as edited on the page, and solid brushes of them for the swatches.
    COLORREF workStartColor = 0;
    COLORREF workStopColor = 0;
    COLORREF workTextColor = 0;
    COLORREF workControlColor = 0;
    HBRUSH startBrush = NULL;
    HBRUSH stopBrush = NULL;
    HBRUSH textBrush = NULL;
    HBRUSH controlBrush = NULL;
    // Offered by the colour chooser; set to the same palette before every use.
    COLORREF CustomColors[CUSTOM_COLOR_COUNT] = {};
};

extern PageColors pageColors;

BOOL CALLBACK SplitterPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillSplitterPage(HWND page);
// Stores both editing pages into the settings and renders the bar anew.
void ApplyPreferences();
// Runs the colour chooser on one working colour and leaves the result in it.
void PickColor(COLORREF* color);
UINT_PTR CALLBACK ColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
