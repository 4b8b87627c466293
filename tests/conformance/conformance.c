/* Trace support of the window-manager scenarios (see conformance.h). Only the messages a
 * window-management scenario is about are traced; painting, hit testing and the desktop's
 * non-client and IME traffic are not (README.md says which and why). */
#include "conformance.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Menu-loop messages the platform header may not name yet. */
#ifndef WM_INITMENU
#define WM_INITMENU 0x0116
#endif
#ifndef WM_UNINITMENUPOPUP
#define WM_UNINITMENUPOPUP 0x0125
#endif

/* kNameLength and kLineLength include the terminating zero, so a name keeps at most 31 characters. */
enum { kMaxNames = 64, kNameLength = 32, kLineLength = 512, kMaxThreads = 8, kHeldSize = 16384 };

/* Entries are never removed. A NULL handler sends the window's messages to DefWindowProcW. */
struct named_window {
    HWND hwnd;
    char name[kNameLength];
    conf_handler handler;
};

static struct named_window names[kMaxNames];
static int name_count;
static HANDLE output = INVALID_HANDLE_VALUE;
static HINSTANCE instance;
/* How deep each thread is in traced handling. */
static struct {
    /* Zero marks a free slot. */
    DWORD thread;
    int depth;
} depths[kMaxThreads];
/* Lines of the held thread, written out by conf_release_thread. */
static DWORD held_thread;
static char held[kHeldSize];
static size_t held_length;
/* The name and handler of the window conf_window is creating, given to the first message
 * of a window not yet named. */
static const char* pending_name;
static conf_handler pending_handler;

/* Spelled out by character, so it does not depend on WCHAR being the compiler's wide character
   type. */
static const WCHAR kClassName[] = {'C', 'o', 'n', 'f', 'W', 'i', 'n', 'd', 'o', 'w', 0};

/* Returns the calling thread's counter, claiming the first free slot on its first call. Slots are
   not given back; threads beyond the eighth share one spare counter, which affects only their
   indentation. */
static int* thread_depth(void)
{
    static int spare;
    DWORD thread = GetCurrentThreadId();
    for (int i = 0; i < kMaxThreads; ++i) {
        if (depths[i].thread == thread || depths[i].thread == 0) {
            depths[i].thread = thread;
            return &depths[i].depth;
        }
    }
    return &spare;
}

/* Appends the newline and writes the line, or stores it if the calling thread is held. A
   511-character text needs 512 characters plus the zero, so it is cut to 511 with its last
   character replaced by the newline. */
static void write_line(const char* text)
{
    char line[kLineLength];
    int length = snprintf(line, sizeof line, "%s\n", text);
    if (length < 0 || output == INVALID_HANDLE_VALUE)
        return;
    if (length >= (int)sizeof line) {
        length = (int)sizeof line - 1;
        line[length - 1] = '\n';
    }
    if (held_thread != 0 && GetCurrentThreadId() == held_thread) {
        /* A line that does not fit is dropped whole, so the held text never ends in half a line. */
        if (held_length + (size_t)length <= sizeof held) {
            memcpy(held + held_length, line, (size_t)length);
            held_length += (size_t)length;
        }
        return;
    }
    DWORD written = 0;
    WriteFile(output, line, (DWORD)length, &written, NULL);
}

/* Until conf_release_thread, this thread's lines are buffered while other threads still write
   directly, so the held lines appear together after theirs. Starting a new hold discards lines not
   yet released. */
void conf_hold_thread(DWORD thread)
{
    held_thread = thread;
    held_length = 0;
}

void conf_release_thread(void)
{
    /* Cleared before the write, so lines the thread traces from now on go straight to the file. */
    held_thread = 0;
    DWORD written = 0;
    if (held_length > 0)
        WriteFile(output, held, (DWORD)held_length, &written, NULL);
    held_length = 0;
}

void conf_printf(const char* format, ...)
{
    char text[kLineLength];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    write_line(text);
}

/* A linear search in which unknown windows give NULL; callers use that to tell the scenario's own
   windows from others. */
static struct named_window* find_named(HWND hwnd)
{
    for (int i = 0; i < name_count; ++i) {
        if (names[i].hwnd == hwnd)
            return &names[i];
    }
    return NULL;
}

/* Renames a known window in place, else takes a new entry. With all 64 entries taken it returns
   NULL, and the window is then traced as unnamed. */
static struct named_window* add_name(HWND hwnd, const char* name, conf_handler handler)
{
    struct named_window* entry = find_named(hwnd);
    if (entry == NULL) {
        if (name_count == kMaxNames)
            return NULL;
        entry = &names[name_count++];
    }
    entry->hwnd = hwnd;
    snprintf(entry->name, sizeof entry->name, "%s", name);
    entry->handler = handler;
    return entry;
}

/* Keeps the handler of a window already known, so renaming does not change how its messages are
   handled. */
void conf_name(HWND hwnd, const char* name)
{
    struct named_window* entry = find_named(hwnd);
    add_name(hwnd, name, entry ? entry->handler : NULL);
}

/* Gives names instead of handle values, which differ from run to run. Control ids are formatted
   into four buffers used in turn, so up to four such results can share one trace line; a fifth
   call overwrites the first. */
const char* conf_name_of(HWND hwnd)
{
    static char numbered[4][kNameLength];
    static int next;
    if (hwnd == NULL)
        return "0";
    struct named_window* entry = find_named(hwnd);
    if (entry != NULL)
        return entry->name;
    /* An unnamed child is known by its control id. */
    if (GetParent(hwnd) != NULL && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        /* The style was tested too because GetParent also returns the owner of a popup, which has
           no control id. */
        char* text = numbered[next++ % 4];
        snprintf(text, kNameLength, "#%d", GetDlgCtrlID(hwnd));
        return text;
    }
    return "?";
}

/* The special values are compared before any lookup. HWND_TOP is a null handle, which conf_name_of
   would show as 0. */
static const char* insert_after_name(HWND after)
{
    if (after == HWND_TOPMOST)
        return "HWND_TOPMOST";
    if (after == HWND_NOTOPMOST)
        return "HWND_NOTOPMOST";
    if (after == HWND_BOTTOM)
        return "HWND_BOTTOM";
    if (after == HWND_TOP)
        return "HWND_TOP";
    return conf_name_of(after);
}

/* The documented SWP_ flags by name; bits Win32 keeps for itself are left out. */
static void position_flags(UINT flags, char* text, size_t size)
{
    static const struct {
        UINT flag;
        const char* name;
    } known[] = {
        {SWP_NOSIZE, "NOSIZE"},         {SWP_NOMOVE, "NOMOVE"},
        {SWP_NOZORDER, "NOZORDER"},     {SWP_NOREDRAW, "NOREDRAW"},
        {SWP_NOACTIVATE, "NOACTIVATE"}, {SWP_FRAMECHANGED, "FRAMECHANGED"},
        {SWP_SHOWWINDOW, "SHOWWINDOW"}, {SWP_HIDEWINDOW, "HIDEWINDOW"},
        {SWP_NOCOPYBITS, "NOCOPYBITS"}, {SWP_NOOWNERZORDER, "NOOWNERZORDER"},
        {0x0400, "NOSENDCHANGING"},     {0x4000, "ASYNCWINDOWPOS"},
    };
    /* snprintf returns the length it wanted, so used can pass size; the test in the loop then
       stops further writing. SWP_NOSIZE with SWP_NOMOVE gives NOSIZE|NOMOVE, in table order
       whatever the bit order. */
    size_t used = 0;
    text[0] = 0;
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
        if ((flags & known[i].flag) && used < size)
            used +=
                (size_t)snprintf(text + used, size - used, "%s%s", used ? "|" : "", known[i].name);
    }
    if (used == 0)
        snprintf(text, size, "0");
}

static void trace_window_pos(const char* who, const char* message, const WINDOWPOS* pos)
{
    /* All twelve names with their separators take 132 characters, so nothing is cut. */
    char flags[160];
    position_flags(pos->flags, flags, sizeof flags);
    /* With SWP_NOZORDER the insert-after handle is ignored by Win32, so it is left out of the
       trace. The %*s with an empty string prints two spaces per depth level. */
    if (pos->flags & SWP_NOZORDER)
        conf_printf("%*s%s: %s %d,%d %dx%d %s", *thread_depth() * 2, "", who, message, pos->x,
                    pos->y, pos->cx, pos->cy, flags);
    else
        conf_printf("%*s%s: %s %d,%d %dx%d %s after=%s", *thread_depth() * 2, "", who, message,
                    pos->x, pos->y, pos->cx, pos->cy, flags,
                    insert_after_name(pos->hwndInsertAfter));
}

static const char* activate_state(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case WA_INACTIVE: return "WA_INACTIVE";
    case WA_ACTIVE: return "WA_ACTIVE";
    case WA_CLICKACTIVE: return "WA_CLICKACTIVE";
    }
    return "WA_?";
}

static const char* size_type(WPARAM wParam)
{
    static const char* types[] = {"SIZE_RESTORED", "SIZE_MINIMIZED", "SIZE_MAXIMIZED",
                                  "SIZE_MAXSHOW", "SIZE_MAXHIDE"};
    /* WPARAM is unsigned, so the upper bound is the only check needed. */
    return wParam < 5 ? types[wParam] : "SIZE_?";
}

/* Messages traced with no parameters. */
static const char* plain_message(UINT message)
{
    switch (message) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_CANCELMODE: return "WM_CANCELMODE";
    }
    return NULL;
}

/* Writes one line for a message it knows and nothing for others, so adding a case here changes the
   trace of each scenario that receives the message. It is to be called before conf_enter, so that
   the line stands at the outer depth and whatever the handling causes is indented below it. */
void conf_trace(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* who = conf_name_of(hwnd);
    int indent = *thread_depth() * 2;
    const char* plain = plain_message(message);
    if (plain != NULL) {
        conf_printf("%*s%s: %s", indent, "", who, plain);
        return;
    }
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        trace_window_pos(who, "WM_WINDOWPOSCHANGING", (const WINDOWPOS*)lParam);
        return;
    case WM_WINDOWPOSCHANGED:
        trace_window_pos(who, "WM_WINDOWPOSCHANGED", (const WINDOWPOS*)lParam);
        return;
    case WM_MOVE:
        /* The casts to short keep negative positions: a low word of 0xFFF6 prints as -10. */
        conf_printf("%*s%s: WM_MOVE %d,%d", indent, "", who, (short)LOWORD(lParam),
                    (short)HIWORD(lParam));
        return;
    case WM_SIZE:
        conf_printf("%*s%s: WM_SIZE %s %dx%d", indent, "", who, size_type(wParam), LOWORD(lParam),
                    HIWORD(lParam));
        return;
    case WM_SHOWWINDOW:
        conf_printf("%*s%s: WM_SHOWWINDOW %s status=%ld", indent, "", who,
                    wParam ? "shown" : "hidden", (long)lParam);
        return;
    case WM_ACTIVATE:
        /* The low word holds the activation state and the high word tells whether the window is
           minimized. */
        conf_printf("%*s%s: WM_ACTIVATE %s%s other=%s", indent, "", who, activate_state(wParam),
                    HIWORD(wParam) ? " minimized" : "", conf_name_of((HWND)lParam));
        return;
    case WM_NCACTIVATE:
        conf_printf("%*s%s: WM_NCACTIVATE %s", indent, "", who, wParam ? "active" : "inactive");
        return;
    case WM_SETFOCUS:
        conf_printf("%*s%s: WM_SETFOCUS from=%s", indent, "", who, conf_name_of((HWND)wParam));
        return;
    case WM_KILLFOCUS:
        conf_printf("%*s%s: WM_KILLFOCUS to=%s", indent, "", who, conf_name_of((HWND)wParam));
        return;
    case WM_TIMER:
        conf_printf("%*s%s: WM_TIMER id=%lu", indent, "", who, (unsigned long)wParam);
        return;
    case WM_STYLECHANGED: {
        const STYLESTRUCT* change = (const STYLESTRUCT*)lParam;
        /* Any index other than GWL_STYLE is printed as GWL_EXSTYLE. */
        conf_printf("%*s%s: WM_STYLECHANGED %s 0x%08lx -> 0x%08lx", indent, "", who,
                    (int)wParam == GWL_STYLE ? "GWL_STYLE" : "GWL_EXSTYLE",
                    (unsigned long)change->styleOld, (unsigned long)change->styleNew);
        return;
    }
    case WM_INITDIALOG:
        conf_printf("%*s%s: WM_INITDIALOG focus=%s param=%ld", indent, "", who,
                    conf_name_of((HWND)wParam), (long)lParam);
        return;
    case WM_COMMAND:
        /* A command from a menu carries no control handle and so prints from=0. */
        conf_printf("%*s%s: WM_COMMAND id=%u code=%u from=%s", indent, "", who, LOWORD(wParam),
                    HIWORD(wParam), conf_name_of((HWND)lParam));
        return;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        conf_printf("%*s%s: WM_NOTIFY from=%s code=%d", indent, "", who,
                    conf_name_of(header->hwndFrom), (int)header->code);
        return;
    }
    case WM_ENTERMENULOOP:
        conf_printf("%*s%s: WM_ENTERMENULOOP popup=%d", indent, "", who, (int)wParam);
        return;
    case WM_EXITMENULOOP:
        conf_printf("%*s%s: WM_EXITMENULOOP popup=%d", indent, "", who, (int)wParam);
        return;
    case WM_INITMENU: conf_printf("%*s%s: WM_INITMENU", indent, "", who); return;
    case WM_INITMENUPOPUP:
        conf_printf("%*s%s: WM_INITMENUPOPUP index=%d system=%d", indent, "", who, LOWORD(lParam),
                    HIWORD(lParam));
        return;
    case WM_UNINITMENUPOPUP: conf_printf("%*s%s: WM_UNINITMENUPOPUP", indent, "", who); return;
    case WM_MENUSELECT:
        conf_printf("%*s%s: WM_MENUSELECT item=%u flags=0x%04x", indent, "", who, LOWORD(wParam),
                    HIWORD(wParam));
        return;
    case WM_CAPTURECHANGED:
        conf_printf("%*s%s: WM_CAPTURECHANGED to=%s", indent, "", who, conf_name_of((HWND)lParam));
        return;
    }
    /* Only the first 256 private messages are traced, by their offset: WM_USER + 5 prints as
       WM_USER+5. */
    if (message >= WM_USER && message < WM_USER + 0x100)
        conf_printf("%*s%s: WM_USER+%u %lu %ld", indent, "", who, message - WM_USER,
                    (unsigned long)wParam, (long)lParam);
}

/* Each call needs a conf_leave on the same thread, on every path, or later lines of that thread
   stay indented. */
void conf_enter(void)
{
    ++*thread_depth();
}

void conf_leave(void)
{
    --*thread_depth();
}

/* Handles all windows of the conformance class: names the window if it is new, traces the message,
   then handles it one level deeper. Messages sent during the handling come back through here and
   are indented under the one that caused them. */
LRESULT CALLBACK conf_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    struct named_window* entry = find_named(hwnd);
    /* CreateWindowExW sends messages before it returns the handle, so the name is attached at the
       first of them. Clearing it at once keeps a window created during that handling from taking
       the same name. */
    if (entry == NULL && pending_name != NULL) {
        entry = add_name(hwnd, pending_name, pending_handler);
        pending_name = NULL;
    }
    conf_trace(hwnd, message, wParam, lParam);
    conf_enter();
    /* A handler replaces the default handling, so it has to call DefWindowProcW itself where that
       is wanted. */
    LRESULT result = entry && entry->handler ? entry->handler(hwnd, message, wParam, lParam)
                                             : DefWindowProcW(hwnd, message, wParam, lParam);
    conf_leave();
    return result;
}

/* Creates a window whose creation messages are already traced under its name. Returns NULL after
   tracing the failure. */
HWND conf_window(const char* name, DWORD exStyle, DWORD style, int x, int y, int cx, int cy,
                 HWND parentOrOwner, conf_handler handler)
{
    pending_name = name;
    pending_handler = handler;
    HWND hwnd = CreateWindowExW(exStyle, kClassName, NULL, style, x, y, cx, cy, parentOrOwner, NULL,
                                instance, NULL);
    /* Covers a creation that failed before any message arrived; otherwise the next unnamed window
       would get this name. */
    pending_name = NULL;
    if (hwnd == NULL)
        conf_printf("CreateWindowExW %s failed", name);
    return hwnd;
}

WNDPROC conf_subclass(HWND hwnd, WNDPROC procedure)
{
#ifdef _WIN64
    /* A procedure address needs the pointer-sized call here, as a 32-bit window long would cut it.
       The previous procedure is returned, for the new one to pass messages on to. */
    return (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)procedure);
#else
    /* The device's window longs are 32-bit: a procedure travels as its token. */
    return (WNDPROC)(ULONG_PTR)(DWORD)SetWindowLongW(hwnd, GWL_WNDPROC, WndProcToLong(procedure));
#endif
}

void conf_step(const char* text)
{
    conf_printf("== %s", text);
}

/* Words beyond the array's capacity are dropped, so a template that is too long is cut short
   instead of overrunning it. */
static void put_word(struct conf_template* t, WORD value)
{
    if (t->used < sizeof t->words / sizeof t->words[0])
        t->words[t->used++] = value;
}

/* Low word first, as a little-endian DWORD lies in memory: 0x80C80000 is stored as 0x0000, 0x80C8. */
static void put_dword(struct conf_template* t, DWORD value)
{
    put_word(t, LOWORD(value));
    put_word(t, HIWORD(value));
}

/* Widens each character by itself, which suits plain ASCII text; an empty text still writes its
   terminating zero. */
static void put_text(struct conf_template* t, const char* text)
{
    for (; *text; ++text)
        put_word(t, (WORD)*text);
    put_word(t, 0);
}

static void put_box(struct conf_template* t, short x, short y, short cx, short cy)
{
    put_word(t, (WORD)x);
    put_word(t, (WORD)y);
    put_word(t, (WORD)cx);
    put_word(t, (WORD)cy);
}

/* Starts the template over and writes the header in the order Win32 reads it. Exactly as many
   conf_template_item calls as items says must follow. The style must not include DS_SETFONT, since
   no font data is written after the title. */
void conf_template_begin(struct conf_template* t, DWORD style, WORD items, short x, short y,
                         short cx, short cy, const char* title)
{
    t->used = 0;
    put_dword(t, style);
    put_dword(t, 0);
    put_word(t, items);
    put_box(t, x, y, cx, cy);
    put_word(t, 0); /* no menu */
    put_word(t, 0); /* the dialog class */
    put_text(t, title);
}

void conf_template_item(struct conf_template* t, DWORD style, short x, short y, short cx, short cy,
                        WORD id, WORD atom, const char* text)
{
    /* The header takes 11 words before the title. The title "Box" adds 4, making 15, so one
       padding word moves the first item to 16. */
    if (t->used % 2) /* items start on a DWORD boundary */
        put_word(t, 0);
    put_dword(t, style | WS_CHILD | WS_VISIBLE);
    put_dword(t, 0);
    put_box(t, x, y, cx, cy);
    put_word(t, id);
    /* Marks the next word as the number of a predefined control class instead of the start of a
       class name. */
    put_word(t, 0xFFFF);
    put_word(t, atom);
    put_text(t, text);
    put_word(t, 0); /* no creation data */
}

/* Sets the result of a message for a dialog procedure, whose own return value only says whether it
   handled the message; the procedure must still return TRUE. */
void conf_dialog_answer(HWND dialog, LONG answer)
{
#ifdef _WIN64
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
#else
    SetWindowLongW(dialog, DWL_MSGRESULT, answer);
#endif
}

/* Points into t itself, so t must stay alive and unchanged while the dialog is being created. */
LPCDLGTEMPLATE conf_template(const struct conf_template* t)
{
    return (LPCDLGTEMPLATE)t->words;
}

void conf_position_step(const char* step, HWND hwnd, int x, int y, int cx, int cy, UINT flags)
{
    conf_step(step);
    /* The added flags confine the step to position, size and whatever the caller's flags ask for,
       without changing the order or the active window. */
    SetWindowPos(hwnd, NULL, x, y, cx, cy, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    conf_geometry(hwnd);
}

void conf_result(const char* call, long value)
{
    conf_printf("%s -> %ld", call, value);
}

void conf_geometry(HWND hwnd)
{
    RECT window;
    RECT client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    /* The client rectangle starts at 0,0, so its right and bottom are the client size; the window
       rectangle is in screen coordinates. */
    conf_printf("geometry %s: %ld,%ld-%ld,%ld client %ldx%ld %s", conf_name_of(hwnd),
                (long)window.left, (long)window.top, (long)window.right, (long)window.bottom,
                (long)client.right, (long)client.bottom,
                IsWindowVisible(hwnd) ? "visible" : "hidden");
}

/* The active and focus windows are those of the calling thread, while the foreground window is
   system-wide and may belong to another program, which prints as a question mark. */
void conf_state(void)
{
    conf_printf("state: active=%s focus=%s foreground=%s", conf_name_of(GetActiveWindow()),
                conf_name_of(GetFocus()), conf_name_of(GetForegroundWindow()));
}

/* Walks the top-level windows from the top down and lists only named ones, so other programs'
   windows do not alter the trace. */
void conf_zorder(void)
{
    char text[kLineLength];
    size_t used = (size_t)snprintf(text, sizeof text, "zorder:");
    HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD);
    for (; hwnd != NULL && used < sizeof text; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        if (find_named(hwnd) != NULL)
            used += (size_t)snprintf(text + used, sizeof text - used, " %s", conf_name_of(hwnd));
    }
    /* Written directly, because the finished text must not be read as a format string. */
    write_line(text);
}

/* Handles what is already queued and returns without waiting. WM_QUIT is taken off the queue like
   the rest and does not end the loop early. */
void conf_pump(void)
{
    MSG message;
    while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/* Sleeps in GetMessageW between messages, so a flag set by another thread is noticed only once a
   message arrives. WM_QUIT, which returns 0, and an error, which returns -1, also end the loop. */
void conf_loop_until(volatile int* done)
{
    MSG message;
    while (!*done && GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

HINSTANCE conf_instance(void)
{
    return instance;
}

/* Returns the exit code: 0 after a finished scenario, 2 when the output file cannot be created and
   3 when the class cannot be registered. An existing output file is overwritten. */
static int run(HINSTANCE module, LPCWSTR outputPath)
{
    instance = module;
    output =
        CreateFileW(outputPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (output == INVALID_HANDLE_VALUE)
        return 2;
    WNDCLASSW windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = conf_window_proc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) {
        write_line("RegisterClassW failed");
        CloseHandle(output);
        return 3;
    }
    conf_scenario();
    /* Marks in the trace that the scenario returned, so a run that broke off can be told apart. */
    conf_step("end");
    CloseHandle(output);
    return 0;
}

/* The device's WinMain takes the command line as wide text, as on Windows CE; desktop
 * Win32 calls that form wWinMain. */
#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE module, HINSTANCE previous, LPWSTR commandLine, int show)
#else
int WINAPI WinMain(HINSTANCE module, HINSTANCE previous, LPWSTR commandLine, int show)
#endif
{
    (void)previous;
    (void)show;
    /* The whole command line is taken as the output path, so quotes around it would count as part
       of the name. */
    return run(module, commandLine);
}
