// The hidden main window: its creation builds the program and its closing ends it.
#pragma once

#include <windows.h>

// A second instance finds the first by this class and title.
const WCHAR MAIN_CLASS[] = L"Tandemo";
const WCHAR MAIN_TITLE[] = L"Tandemo";

// Initialises the common and shell controls and registers the class "Tandemo".
bool RegisterMainClass(HINSTANCE instance);
// Creates the hidden MainWindow; true if it exists afterwards.
bool CreateMainWindow(LPWSTR commandLine);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
