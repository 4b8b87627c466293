// The floating eye button: opens the menu, can be dragged, blinks, and carries out the pane
// work that other windows' procedures ask for with private messages.
#pragma once

#include <windows.h>

enum FloatTimer {
    TIMER_LONG_PRESS = 1,
    TIMER_ANIM_WAIT_A = 2,
    TIMER_ANIM_BLINK_A = 3,
    TIMER_ANIM_WAIT_B = 4,
    TIMER_ANIM_BLINK_B = 5,
};

constexpr UINT LONG_PRESS_PERIOD = 300;
constexpr UINT ANIM_FIRST_WAIT_PERIOD = 4000;
constexpr UINT ANIM_WAIT_A_PERIOD = 11000;
constexpr UINT ANIM_BLINK_A_PERIOD = 175;
constexpr UINT ANIM_WAIT_B_PERIOD = 7000;
constexpr UINT ANIM_BLINK_B_PERIOD = 200;
const WCHAR FLOAT_CLASS[] = L"TDFloat";
// The button is as big as the eye images it shows.
constexpr int FLOAT_BUTTON_SIZE = 16;

// The eye's press, drag and blinking.
struct Eye {
    // The button is being dragged.
    bool floatDragging = false;
    // The long-press timer is running.
    bool longPressArmed = false;
    // Where the long press held the button, in its client coordinates.
    POINT eyeGrabOffset = {0, 0};
    // 1 shows the open eye, 0 the closed eye.
    BYTE eyeFrame = 1;
    // Ticks of the running blink phase.
    int blinkCount = 0;
    // RestackFloatButton is at work.
    bool restackBusy = false;
};

extern Eye eye;

LRESULT CALLBACK FloatProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void MoveFloatButton(HWND window, POINT* point);
void RestackFloatButton();
void StepEyeAnimation(HWND window, UINT timerId, UINT nextTimerId, int limit, UINT nextPeriod);
void CancelLongPress(HWND window);
// Starts the blink cycle with its first pause, if eyeAnimation is set.
void StartEyeAnimation(HWND window);
