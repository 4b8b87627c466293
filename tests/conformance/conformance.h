/* Trace support of the window-manager scenarios. Each scenario is a small Win32 program
 * built twice, for the simulated device and for desktop Win32; both builds print the same
 * trace, one line per traced message or observation, into the file named by the command
 * line. Lines: "<window>: <message> <decoded parameters>", indented two spaces for each
 * message sent while another traced one is being handled; "== <step>" before each step;
 * "<call> -> <result>" for results; "geometry", "state" and "zorder" lines for what a
 * step left behind. Windows are printed by the names the scenario gives them. */
#ifndef CONFORMANCE_H
#define CONFORMANCE_H

#include <windows.h>

/* Called on a named window's own messages after they are traced; returns what the window
 * procedure returns. Falls back to DefWindowProcW when a window has none. */
typedef LRESULT (*conf_handler)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* What a dialog procedure returns: BOOL on Windows CE, INT_PTR on desktop Win32. */
#ifdef _WIN32
typedef INT_PTR conf_dialog_result;
#else
typedef BOOL conf_dialog_result;
#endif

/* The scenario's body, defined once by each scenario program. */
void conf_scenario(void);

/* The module instance the scenario's windows belong to. */
HINSTANCE conf_instance(void);

/* Creates a window of the traced class named `name` (its first messages are traced under
 * that name) whose messages go on to `handler` (or DefWindowProcW when null). */
HWND conf_window(const char* name, DWORD exStyle, DWORD style, int x, int y, int cx, int cy,
                 HWND parentOrOwner, conf_handler handler);
/* Names a window made some other way (a dialog, a control) for the trace. */
void conf_name(HWND hwnd, const char* name);
/* The name the trace prints for a window ("0" for none, "?" for an unnamed one). */
const char* conf_name_of(HWND hwnd);

/* Prints the message as its window received it; called first by every traced procedure.
 * conf_enter / conf_leave bracket the handling so nested messages are indented. */
void conf_trace(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void conf_enter(void);
void conf_leave(void);
/* A window procedure that traces, then calls the window's handler. */
LRESULT CALLBACK conf_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* Replaces a window's procedure through GWL_WNDPROC and returns the previous one, fit only
 * for CallWindowProcW. */
WNDPROC conf_subclass(HWND hwnd, WNDPROC procedure);

/* A step that moves or sizes one window (SetWindowPos with `flags` plus SWP_NOZORDER and
 * SWP_NOACTIVATE), then prints its geometry. */
void conf_position_step(const char* step, HWND hwnd, int x, int y, int cx, int cy, UINT flags);

/* What a dialog procedure answers to a message whose result is the dialog's DWL_MSGRESULT
 * (a notification); the procedure then returns TRUE. */
void conf_dialog_answer(HWND dialog, LONG answer);

/* A dialog template built in memory: the header (no menu, class or font), then each item
 * (`atom` names its class: 0x0080 button, 0x0081 edit, 0x0082 static). */
struct conf_template {
    WORD words[256];
    size_t used;
};
void conf_template_begin(struct conf_template* t, DWORD style, WORD items, short x, short y,
                         short cx, short cy, const char* title);
void conf_template_item(struct conf_template* t, DWORD style, short x, short y, short cx, short cy,
                        WORD id, WORD atom, const char* text);
LPCDLGTEMPLATE conf_template(const struct conf_template* t);

/* Output lines. */
void conf_step(const char* text);
void conf_printf(const char* format, ...);
void conf_result(const char* call, long value);
/* Window and client rectangle (screen coordinates) and visibility of a named window. */
void conf_geometry(HWND hwnd);
/* The active, focus and foreground windows. */
void conf_state(void);
/* The named top-level windows, front to back. */
void conf_zorder(void);

/* Messages sent across threads may be handled at the same time as the sender's own: the
 * lines of the held thread wait until conf_release_thread, so each thread's lines come
 * whole, the holder's first. */
void conf_hold_thread(DWORD thread);
void conf_release_thread(void);

/* Retrieves and dispatches what is waiting, without waiting for more. */
void conf_pump(void);
/* Runs the message loop until a handler sets *done (or WM_QUIT arrives). */
void conf_loop_until(volatile int* done);

#endif
