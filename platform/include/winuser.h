// Window manager of the simulated device: classes, windows, messages, input, menus,
// dialogs and painting.
#pragma once

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// A value of this type may be a window manager token rather than an address, so a previous
// procedure has to be run through CallWindowProcW, not called directly.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Returns whether the message was handled, not the message's result. A result for the sender goes
// into DWL_MSGRESULT first, apart from a few messages, such as WM_INITDIALOG, whose return value
// is used directly.
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// Packs a 16-bit id into a pointer type. The result has no text behind it, so code that receives a
// name tests it with IS_INTRESOURCE before reading characters.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE     MAKEINTRESOURCEW
#define IS_INTRESOURCE(r)   ((((ULONG_PTR)(r)) >> 16) == 0)
// MAKELONG gives a signed LONG, and the step through DWORD keeps the upper half zero on a 64-bit
// host. MAKELONG(0, 0x8000) is 0x80000000; widened directly it would become 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h)    ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h)    ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h)   ((LRESULT)(DWORD)MAKELONG(l, h))

// Resource types.
#define RT_CURSOR       MAKEINTRESOURCEW(1)
#define RT_BITMAP       MAKEINTRESOURCEW(2)
#define RT_ICON         MAKEINTRESOURCEW(3)
#define RT_MENU         MAKEINTRESOURCEW(4)
#define RT_DIALOG       MAKEINTRESOURCEW(5)
#define RT_STRING       MAKEINTRESOURCEW(6)
#define RT_RCDATA       MAKEINTRESOURCEW(10)
// A group lists the variants of one cursor or icon, and the images are separate resources. Each
// group type is the image type plus 11: 1 + 11 = 12 and 3 + 11 = 14.
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON   MAKEINTRESOURCEW(14)

// Messages.
#define WM_NULL              0x0000
// lParam points to a CREATESTRUCTW. Returning -1 makes CreateWindowExW destroy the window and
// return null.
#define WM_CREATE            0x0001
#define WM_DESTROY           0x0002
#define WM_MOVE              0x0003
#define WM_SIZE              0x0005
#define WM_ACTIVATE          0x0006
#define WM_SETFOCUS          0x0007
#define WM_KILLFOCUS         0x0008
#define WM_ENABLE            0x000A
#define WM_SETREDRAW         0x000B
#define WM_SETTEXT           0x000C
#define WM_GETTEXT           0x000D
#define WM_GETTEXTLENGTH     0x000E
#define WM_PAINT             0x000F
#define WM_CLOSE             0x0010
#define WM_QUIT              0x0012
#define WM_ERASEBKGND        0x0014
#define WM_SYSCOLORCHANGE    0x0015
#define WM_SHOWWINDOW        0x0018
#define WM_WININICHANGE      0x001A
// The same number as WM_WININICHANGE, so a switch can't have a case for both.
#define WM_SETTINGCHANGE     WM_WININICHANGE
#define WM_CANCELMODE        0x001F
#define WM_SETCURSOR         0x0020
#define WM_MOUSEACTIVATE     0x0021
#define WM_DRAWITEM          0x002B
#define WM_MEASUREITEM       0x002C
#define WM_DELETEITEM        0x002D
#define WM_SETFONT           0x0030
#define WM_GETFONT           0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED  0x0047
#define WM_NOTIFY            0x004E
#define WM_HELP              0x0053
#define WM_STYLECHANGED      0x007D
#define WM_NCCREATE          0x0081
// The last message a window gets, after its children are gone, which makes it the place to free
// data attached to the window.
#define WM_NCDESTROY         0x0082
#define WM_NCCALCSIZE        0x0083
#define WM_NCHITTEST         0x0084
#define WM_NCPAINT           0x0085
#define WM_NCACTIVATE        0x0086
#define WM_GETDLGCODE        0x0087
// WM_KEYFIRST and WM_KEYLAST bound the range for message filters. The first equals WM_KEYDOWN,
// just as WM_MOUSEFIRST equals WM_MOUSEMOVE.
#define WM_KEYFIRST          0x0100
#define WM_KEYDOWN           0x0100
#define WM_KEYUP             0x0101
#define WM_CHAR              0x0102
#define WM_SYSKEYDOWN        0x0104
#define WM_SYSKEYUP          0x0105
#define WM_SYSCHAR           0x0106
#define WM_KEYLAST           0x0108
#define WM_INITDIALOG        0x0110
#define WM_COMMAND           0x0111
#define WM_SYSCOMMAND        0x0112
#define WM_TIMER             0x0113
#define WM_HSCROLL           0x0114
#define WM_VSCROLL           0x0115
#define WM_INITMENU          0x0116
#define WM_INITMENUPOPUP     0x0117
#define WM_MENUSELECT        0x011F
#define WM_MENUCHAR          0x0120
#define WM_ENTERIDLE         0x0121
#define WM_CTLCOLORMSGBOX    0x0132
// For the WM_CTLCOLOR messages wParam is the control's device context. The handler sets colours
// there and returns a background brush, which it still owns and must keep alive while the control
// uses it.
#define WM_CTLCOLOREDIT      0x0133
#define WM_CTLCOLORLISTBOX   0x0134
#define WM_CTLCOLORBTN       0x0135
#define WM_CTLCOLORDLG       0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC    0x0138
#define WM_MOUSEFIRST        0x0200
#define WM_MOUSEMOVE         0x0200
#define WM_LBUTTONDOWN       0x0201
#define WM_LBUTTONUP         0x0202
#define WM_LBUTTONDBLCLK     0x0203
#define WM_MOUSELAST         0x0209
#define MK_LBUTTON           0x0001
#define SIZE_RESTORED        0
#define WM_ENTERMENULOOP     0x0211
#define WM_EXITMENULOOP      0x0212
#define WM_CAPTURECHANGED    0x0215
#define WM_CUT               0x0300
#define WM_COPY              0x0301
#define WM_PASTE             0x0302
#define WM_CLEAR             0x0303
#define WM_UNDO              0x0304
// Windows CE sends this when memory runs low, asking the program to release what it can rebuild.
// It sits just below WM_USER, outside the private range.
#define WM_HIBERNATE         0x03FF
// Numbers from here on mean what each window class decides. DM_GETDEFID is WM_USER + 0, so a
// dialog that uses the same number for itself would clash with it.
#define WM_USER              0x0400

// Window styles.
#define WS_OVERLAPPED       0x00000000L
// This is the sign bit of a LONG, so GetWindowLongW returns a negative style for a popup. Cast to
// DWORD before comparing or widening it.
#define WS_POPUP            0x80000000L
#define WS_CHILD            0x40000000L
#define WS_VISIBLE          0x10000000L
#define WS_DISABLED         0x08000000L
#define WS_CLIPSIBLINGS     0x04000000L
#define WS_CLIPCHILDREN     0x02000000L
// Equal to WS_BORDER | WS_DLGFRAME, so a border alone gives a nonzero result with &. Test (style &
// WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION          0x00C00000L
#define WS_BORDER           0x00800000L
#define WS_DLGFRAME         0x00400000L
#define WS_VSCROLL          0x00200000L
#define WS_HSCROLL          0x00100000L
#define WS_SYSMENU          0x00080000L
#define WS_THICKFRAME       0x00040000L
#define WS_GROUP            0x00020000L
#define WS_TABSTOP          0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. Controls read the bit as
// the group or tab style, captioned windows as the box.
#define WS_MINIMIZEBOX      0x00020000L
#define WS_MAXIMIZEBOX      0x00010000L
// Has no WS_THICKFRAME or minimize and maximize boxes: the value is 0x00C00000 | 0x00080000 =
// 0x00C80000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME    0x00000001L
#define WS_EX_TOPMOST          0x00000008L
#define WS_EX_TOOLWINDOW       0x00000080L
#define WS_EX_WINDOWEDGE       0x00000100L
#define WS_EX_CLIENTEDGE       0x00000200L
#define WS_EX_CONTEXTHELP      0x00000400L
#define WS_EX_STATICEDGE       0x00020000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_NOANIMATION      0x04000000L
#define WS_EX_NOACTIVATE       0x08000000L
#define WS_EX_INK              0x10000000L
#define WS_EX_ABOVESTARTUP     0x20000000L
#define WS_EX_NODRAG           0x40000000L
#define WS_EX_CAPTIONOKBTN     0x80000000L

// Class styles.
#define CS_VREDRAW     0x0001
#define CS_HREDRAW     0x0002
#define CS_DBLCLKS     0x0008
#define CS_PARENTDC    0x0080
#define CS_NOCLOSE     0x0200
#define CS_GLOBALCLASS 0x4000

// The smallest int, chosen as a marker since no real position or size comes near it.
#define CW_USEDEFAULT ((int)0x80000000)

typedef struct tagWNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // May also be a system colour index plus 1, cast to a brush: COLOR_WINDOW is passed as 6. The
    // 1 keeps index 0, COLOR_SCROLLBAR, from looking like a null brush.
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;

// Sizes and positions are in the order cy, cx, y, x, the reverse of the CreateWindowExW arguments,
// so a positional initializer gets them wrong. lpCreateParams is the lpParam of that call.
typedef struct tagCREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;

// A WM_WINDOWPOSCHANGING handler may edit this record to alter the move before it happens. With
// WM_WINDOWPOSCHANGED the change is already made.
typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

// WM_STYLECHANGED: the styles before and after SetWindowLongW changed them.
typedef struct tagSTYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

// hwnd is null for a message from PostThreadMessageW. DispatchMessageW has no window to give it
// to, so the message loop has to handle it itself.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

// Filled by BeginPaint and passed unchanged to EndPaint. A nonzero fErase means the background
// still has to be drawn by the program.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass);
// Windows of the class must be destroyed first, otherwise the call fails.
BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass);
int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);

// WM_NCCREATE and WM_CREATE reach the window procedure before this returns, so the procedure can't
// rely on the caller's variable holding the handle yet. For a child window hMenu carries the
// control id instead of a menu.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
#define CreateWindowW(c, t, s, x, y, w, h, p, m, i, l)                                             \
    CreateWindowExW(0, c, t, s, x, y, w, h, p, m, i, l)
// Child windows are destroyed as well, and the call has to come from the thread that created the
// window.
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI IsIconic(HWND hWnd);
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);

// Window longs: 32-bit values. A window procedure stored with GWL_WNDPROC is a 32-bit
// token issued by the window manager (SubclassWindow of windowsx.h makes one); only
// CallWindowProcW and SetWindowLongW understand it.
#define GWL_WNDPROC   (-4)
#define GWL_ID        (-12)
#define GWL_STYLE     (-16)
#define GWL_EXSTYLE   (-20)
// Holds 32 bits, so a pointer doesn't fit on a 64-bit host; store an index or key that leads to
// the data.
#define GWL_USERDATA  (-21)
// Negative indexes select built-in values, while these are byte offsets into a dialog's extra
// storage: three 32-bit slots at 0, 4 and 8.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC   4
#define DWL_USER      8
LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex);
// Returns the previous value, which may itself be 0. To tell that from failure, call
// SetLastError(0) first and check GetLastError afterwards.
LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
// The token that stands for a window procedure in a window long (a token passes unchanged).
LONG WINAPI WndProcToLong(WNDPROC lpPrevWndFunc);
LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam);
LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// nMaxCount includes the terminator, so a buffer for the whole text needs GetWindowTextLengthW
// plus 1 characters.
int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int WINAPI GetWindowTextLengthW(HWND hWnd);
BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString);
// The result is the thread id; the process id comes back through the pointer.
DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Window tree and z-order.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST  1
#define GW_HWNDNEXT  2
#define GW_HWNDPREV  3
#define GW_OWNER     4
#define GW_CHILD     5
// Returns null when there is no such window, which ends a walk with GW_HWNDNEXT. Fetch the next
// window before destroying or reordering the current one, or the walk loses its place.
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
HWND WINAPI GetParent(HWND hWnd);
// Leaves WS_CHILD and WS_POPUP as they were, so the caller has to adjust the styles when a window
// turns from top-level into child or back.
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND WINAPI GetDesktopWindow(void);
HWND WINAPI WindowFromPoint(POINT Point);
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);

// Position, size and visibility.
#define HWND_TOP       ((HWND)0)
// These are position markers, not windows. HWND_TOP is null, so a null hWndInsertAfter raises the
// window unless SWP_NOZORDER is given.
#define HWND_BOTTOM    ((HWND)1)
#define HWND_TOPMOST   ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// After a style change that affects the frame, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
// SWP_FRAMECHANGED = 0x0027 has the frame recalculated and leaves place and order alone.
#define SWP_NOSIZE        0x0001
#define SWP_NOMOVE        0x0002
#define SWP_NOZORDER      0x0004
#define SWP_NOREDRAW      0x0008
#define SWP_NOACTIVATE    0x0010
#define SWP_FRAMECHANGED  0x0020
#define SWP_SHOWWINDOW    0x0040
#define SWP_HIDEWINDOW    0x0080
#define SWP_NOCOPYBITS    0x0100
#define SWP_NOOWNERZORDER 0x0200

#define SW_HIDE           0
#define SW_SHOWNORMAL     1
#define SW_SHOWMAXIMIZED  3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW           5
#define SW_MINIMIZE       6
#define SW_SHOWNA         8
#define SW_RESTORE        9

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                         UINT uFlags);
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// The result tells whether the window was visible before, not whether the call worked.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI BringWindowToTop(HWND hWnd);
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
// Left and top are 0, so right and bottom are the client width and height. GetWindowRect answers
// in screen coordinates instead.
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be converted in place as two points, with
// cPoints set to 2.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);

// Activation, focus and capture.
#define WA_INACTIVE    0
#define WA_ACTIVE      1
#define WA_CLICKACTIVE 2
#define MA_ACTIVATE    1
// An answer to WM_MOUSEACTIVATE: the window stays inactive but still gets the click.
#define MA_NOACTIVATE  3
HWND WINAPI GetForegroundWindow(void);
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetActiveWindow(void);
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetCapture(void);
// Mouse messages go to this window until ReleaseCapture or another capture. The window that loses
// it gets WM_CAPTURECHANGED, the place to drop any drag state.
HWND WINAPI SetCapture(HWND hWnd);
// The device has no mouse pointer: the cursor is remembered and never drawn.
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor(void);
// The system cursors (a null instance): IDC_ARROW and IDC_WAIT.
HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
#define LoadCursor LoadCursorW
#define IDC_ARROW  MAKEINTRESOURCEW(32512)
#define IDC_WAIT   MAKEINTRESOURCEW(32514)
BOOL WINAPI ReleaseCapture(void);

// Messages and the message loop.
#define HWND_BROADCAST ((HWND)0xffff)
#define PM_NOREMOVE    0x0000
#define PM_REMOVE      0x0001
LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so memory that lParam points to must outlive the call; a
// local variable will do for SendMessageW, which waits for the result.
BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Ends nothing by itself: it makes a later GetMessageW return 0, and the message loop then leaves
// with the exit code from wParam.
void WINAPI PostQuitMessage(int nExitCode);
// Despite the BOOL type there are three outcomes: positive for a message, 0 for WM_QUIT and -1 for
// an error, so a loop should test for > 0.
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg);
// Queues a WM_CHAR for a key press that produces text and leaves the message itself unchanged.
// Without this call before DispatchMessageW, text input doesn't arrive.
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessageW(const MSG* lpMsg);
DWORD WINAPI GetMessagePos(void);
LONG WINAPI GetMessageTime(void);

// Timers.
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// A WM_TIMER already in the queue is not removed, so a handler may still see the id once after
// this call.
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Painting.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
// Sends WM_PAINT directly to the window procedure, past the queue, and does nothing if no part of
// the window is invalid.
BOOL WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Marks the invalid area as valid and limits drawing to it. A WM_PAINT handler that neither calls
// this nor validates the area gets the message again and again.
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// Pair it with ReleaseDC. The context from BeginPaint is given back by EndPaint instead.
HDC WINAPI GetDC(HWND hWnd);
HDC WINAPI GetWindowDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
// Draws by inverting, so a second call with the same rectangle removes the first.
BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc);

#define DT_TOP             0x00000000
#define DT_LEFT            0x00000000
#define DT_CENTER          0x00000001
#define DT_RIGHT           0x00000002
// Takes effect together with DT_SINGLELINE, as DT_BOTTOM does. DT_TOP and DT_LEFT are 0, the
// defaults, and can't be tested with &.
#define DT_VCENTER         0x00000004
#define DT_BOTTOM          0x00000008
#define DT_WORDBREAK       0x00000010
#define DT_SINGLELINE      0x00000020
#define DT_EXPANDTABS      0x00000040
#define DT_TABSTOP         0x00000080
#define DT_NOCLIP          0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT        0x00000400
#define DT_NOPREFIX        0x00000800
#define DT_INTERNAL        0x00001000
#define DT_END_ELLIPSIS    0x00008000
// An nCount of -1 means the text ends at its terminator. DT_CALCRECT resizes lpRect to fit the
// text and draws nothing. Unless DT_NOPREFIX is set, & underlines the next character.
int WINAPI DrawTextW(HDC hDC, LPCWSTR lpString, int nCount, LPRECT lpRect, UINT uFormat);

// System colours.
#define COLOR_SCROLLBAR           0
#define COLOR_BACKGROUND          1
#define COLOR_ACTIVECAPTION       2
#define COLOR_INACTIVECAPTION     3
#define COLOR_MENU                4
#define COLOR_WINDOW              5
#define COLOR_WINDOWFRAME         6
#define COLOR_MENUTEXT            7
#define COLOR_WINDOWTEXT          8
#define COLOR_CAPTIONTEXT         9
#define COLOR_ACTIVEBORDER        10
#define COLOR_INACTIVEBORDER      11
#define COLOR_APPWORKSPACE        12
#define COLOR_HIGHLIGHT           13
#define COLOR_HIGHLIGHTTEXT       14
#define COLOR_BTNFACE             15
#define COLOR_BTNSHADOW           16
#define COLOR_GRAYTEXT            17
#define COLOR_BTNTEXT             18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT        20
#define COLOR_3DDKSHADOW          21
#define COLOR_3DLIGHT             22
#define COLOR_INFOTEXT            23
#define COLOR_INFOBK              24
#define COLOR_STATIC              25
#define COLOR_STATICTEXT          26
DWORD WINAPI GetSysColor(int nIndex);
// The brush belongs to the system and must not be deleted by the caller.
HBRUSH WINAPI GetSysColorBrush(int nIndex);

// Rectangles.
BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL WINAPI SetRectEmpty(LPRECT lprc);
BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL WINAPI IsRectEmpty(const RECT* lprc);
BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
// Moves each side outward, so the width grows by 2 * dx; negative values shrink the rectangle.
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy);
// Left and top count as inside, right and bottom as outside: 0, 0, 10, 10 contains (9, 9) but not
// (10, 10).
BOOL WINAPI PtInRect(const RECT* lprc, POINT pt);
// With no overlap it returns FALSE and leaves the destination empty.
BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

// System information.
#define SM_CXSCREEN     0
#define SM_CYSCREEN     1
#define SM_CXVSCROLL    2
#define SM_CYHSCROLL    3
#define SM_CYCAPTION    4
#define SM_CXBORDER     5
#define SM_CYBORDER     6
#define SM_CXDLGFRAME   7
#define SM_CYDLGFRAME   8
#define SM_CXICON       11
#define SM_CYICON       12
#define SM_CYMENU       15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
int WINAPI GetSystemMetrics(int nIndex);

#define SPI_SETWORKAREA       47
#define SPI_GETWORKAREA       48
#define SPI_SETSIPINFO        224
#define SPI_GETSIPINFO        225
#define SPI_SETCURRENTIM      226
#define SPI_GETCURRENTIM      227
#define SPI_GETPLATFORMTYPE   257
#define SPI_GETOEMINFO        258
#define SPIF_UPDATEINIFILE    0x0001
#define SPIF_SENDCHANGE       0x0002
#define SPIF_SENDWININICHANGE SPIF_SENDCHANGE
// What pvParam points to depends on uiAction: a RECT for SPI_GETWORKAREA, for instance.
// SPIF_SENDCHANGE has the change announced with WM_SETTINGCHANGE.
BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);

// Sound.
#define MB_OK              0x00000000L
#define MB_ICONHAND        0x00000010L
#define MB_ICONQUESTION    0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK    0x00000040L
BOOL WINAPI MessageBeep(UINT uType);

// Keyboard.
#define VK_LBUTTON       0x01
#define VK_BACK          0x08
#define VK_TAB           0x09
#define VK_RETURN        0x0D
#define VK_SHIFT         0x10
#define VK_CONTROL       0x11
#define VK_MENU          0x12
#define VK_ESCAPE        0x1B
#define VK_SPACE         0x20
#define VK_PRIOR         0x21
#define VK_NEXT          0x22
#define VK_END           0x23
#define VK_HOME          0x24
#define VK_LEFT          0x25
#define VK_UP            0x26
#define VK_RIGHT         0x27
#define VK_DOWN          0x28
#define VK_INSERT        0x2D
#define VK_DELETE        0x2E
#define VK_F1            0x70
// The digit is the code minus VK_NUMPAD0, so 0x65 is 5. Codes name keys, not characters: 0x60
// would be a backquote as text.
#define VK_NUMPAD0       0x60
#define VK_NUMPAD9       0x69
#define VK_MULTIPLY      0x6A
#define VK_ADD           0x6B
#define VK_SUBTRACT      0x6D
#define VK_DECIMAL       0x6E
#define VK_DIVIDE        0x6F
#define VK_LSHIFT        0xA0
#define VK_RSHIFT        0xA1
#define VK_LCONTROL      0xA2
#define VK_RCONTROL      0xA3
#define VK_OEM_1         0xBA
#define VK_OEM_PLUS      0xBB
#define VK_OEM_COMMA     0xBC
#define VK_OEM_MINUS     0xBD
#define VK_OEM_PERIOD    0xBE
#define VK_OEM_2         0xBF
#define VK_OEM_3         0xC0
#define VK_OEM_4         0xDB
#define VK_OEM_5         0xDC
#define VK_OEM_6         0xDD
#define VK_OEM_7         0xDE
#define KEYEVENTF_KEYUP  0x0002
#define KEYEVENTF_SILENT 0x0004
// One call is one transition. A full keystroke needs a second call with KEYEVENTF_KEYUP, or the
// key stays down.
void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, DWORD_PTR dwExtraInfo);
// The top bit means pressed, so the SHORT is negative while the key is down. The state matches the
// messages read so far, whereas GetAsyncKeyState looks at the present moment.
SHORT WINAPI GetKeyState(int nVirtKey);
SHORT WINAPI GetAsyncKeyState(int vKey);

// Resources loaded through the window manager.
HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
BOOL WINAPI DestroyIcon(HICON hIcon);

// Menus.
#define MF_INSERT       0x00000000L
#define MF_STRING       0x00000000L
#define MF_ENABLED      0x00000000L
#define MF_UNCHECKED    0x00000000L
#define MF_BYCOMMAND    0x00000000L
#define MF_GRAYED       0x00000001L
#define MF_DISABLED     0x00000002L
#define MF_CHECKED      0x00000008L
#define MF_POPUP        0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK    0x00000040L
#define MF_OWNERDRAW    0x00000100L
// MF_BYCOMMAND is 0, so leaving this flag out makes the number a command id, not an index.
#define MF_BYPOSITION   0x00000400L
#define MF_SEPARATOR    0x00000800L
#define MF_END          0x00000080L
// Shares its bit with MF_END, which marks the last item in a menu template; in a live menu the bit
// means highlighted.
#define MF_HILITE       0x00000080L
#define MF_MOUSESELECT  0x00008000L
#define MFT_STRING      MF_STRING
#define MFT_SEPARATOR   MF_SEPARATOR
#define MFS_GRAYED      0x00000003L
#define MFS_DISABLED    MFS_GRAYED
#define MFS_CHECKED     MF_CHECKED
#define MFS_ENABLED     MF_ENABLED
#define MFS_UNCHECKED   MF_UNCHECKED
#define MIIM_STATE      0x00000001
#define MIIM_ID         0x00000002
#define MIIM_SUBMENU    0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE       0x00000010
#define MIIM_DATA       0x00000020

// Set cbSize before use; fMask chooses which members are read or written. When text is fetched,
// cch goes in as the buffer size in characters and comes back as the text length.
typedef struct tagMENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
} MENUITEMINFOW, *LPMENUITEMINFOW;
typedef const MENUITEMINFOW* LPCMENUITEMINFOW;

#define TPM_LEFTBUTTON   0x0000L
#define TPM_LEFTALIGN    0x0000L
#define TPM_CENTERALIGN  0x0004L
#define TPM_RIGHTALIGN   0x0008L
#define TPM_TOPALIGN     0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN  0x0020L
#define TPM_HORIZONTAL   0x0000L
#define TPM_VERTICAL     0x0040L
#define TPM_NONOTIFY     0x0080L
// Makes TrackPopupMenuEx return the chosen command id in its BOOL, with 0 for no choice, so a
// command with id 0 can't be told apart.
#define TPM_RETURNCMD    0x0100L
// WM_MENUCHAR answers, in the high word.
#define MNC_IGNORE  0
#define MNC_CLOSE   1
#define MNC_EXECUTE 2
// The low word carries the item's position: MAKELRESULT(1, MNC_SELECT) is 0x00030001.
#define MNC_SELECT  3
typedef struct tagTPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
HMENU WINAPI CreateMenu(void);
HMENU WINAPI CreatePopupMenu(void);
// Submenus are destroyed along with it.
BOOL WINAPI DestroyMenu(HMENU hMenu);
HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos);
int WINAPI GetMenuItemCount(HMENU hMenu);
BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL WINAPI InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                        LPCWSTR lpNewItem);
// Detaches a submenu without destroying it, so the caller owns it again. DeleteMenu destroys it
// together with the item.
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL WINAPI GetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFOW lpmii);
BOOL WINAPI SetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW lpmii);
BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);

// Dialogs.
#define DS_ABSALIGN      0x01L
#define DS_SYSMODAL      0x02L
#define DS_3DLOOK        0x04L
#define DS_FIXEDSYS      0x08L
#define DS_SETFONT       0x40L
#define DS_MODALFRAME    0x80L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL       0x400L
#define DS_CENTER        0x800L

// The default push button of a dialog: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0.
#define DM_GETDEFID (WM_USER + 0)
// The marker in the high word separates a default button with id 0 from no default: for id 1 the
// answer is 0x534B0001.
#define DC_HASDEFID 0x534B

#pragma pack(push, 2)
// The packing keeps this at 4 + 4 + 2 + 4 * 2 = 18 bytes, as stored in resources. Padding to 20
// would misplace the menu, class and title that follow directly. Positions and sizes are in dialog
// units, not pixels.
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

// Returns while the dialog stays open, so the program's own loop must pass messages to
// IsDialogMessageW for the keyboard to work, and DestroyWindow closes the dialog.
HWND WINAPI CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
// For modal dialogs: nResult becomes the return value of DialogBoxIndirectParamW, once the dialog
// procedure has returned.
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
int WINAPI GetDlgCtrlID(HWND hWnd);
LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                   LPARAM lParam);
BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount);
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// TRUE means the message has been dealt with, and the loop must not translate or dispatch it
// again.
BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg);
LONG WINAPI GetDialogBaseUnits(void);
// Converts dialog units with the dialog's own font: horizontal units are quarters of the average
// character width, vertical ones eighths of the height. At 8 by 16 pixels, 50 across is 50 * 8 / 4
// = 100.
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);

#define IDOK     1
// Escape in a dialog arrives as WM_COMMAND with this id, even when there is no such button.
#define IDCANCEL 2

#ifdef __cplusplus
}
#endif

// The standard controls' styles, messages and notifications.
#include "winuser_controls.h"
