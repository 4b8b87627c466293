// Window class entry points.
#include "api_support.h"
#include "base/entry_point.h"
#include "base/text.h"
#include "kernel/kernel.h"
#include "window.h"
#include "window_class.h"
#include "window_procedures.h"

using namespace ce;

namespace ce {

// `windows` is set even when the handle is unknown, and is null when there is no window manager.
// Both cases return null with the same error.
Window* windowFromHandle(HWND handle, WindowManager*& windows)
{
    windows = WindowManager::current();
    Window* window = windows ? windows->find(handle) : nullptr;
    if (window == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

Window* windowFromHandle(HWND handle)
{
    WindowManager* windows = nullptr;
    return windowFromHandle(handle, windows);
}

// Answers for the process whose code is calling, as the kernel sees it, so the result can differ
// between calls.
LegacyScaling callerScaling(const WindowManager& windows)
{
    return windows.kernel().callerScaling();
}

} // namespace ce

namespace ce::entry {

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass)
{
    WindowManager* windows = WindowManager::current();
    // The order matters: the pointers are tested before they are read, and IS_INTRESOURCE before
    // view(), because an atom in the name field is a number and not an address of text.
    if (windows == nullptr || lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr ||
        IS_INTRESOURCE(lpWndClass->lpszClassName) || view(lpWndClass->lpszClassName).empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The class is added with a token for its window procedure, so the token has to exist before
    // add().
    LONG token = windows->procedures().tokenFor(lpWndClass->lpfnWndProc);
    // Ties the procedure to the process whose code is registering it.
    windows->procedures().noteOwner(lpWndClass->lpfnWndProc, windows->kernel().codeProcess().id());
    auto added = windows->classes().add(*lpWndClass, token);
    // An empty result from add() is reported as a duplicate class.
    if (!added) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return added->atom();
}

BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance)
{
    WindowManager* windows = WindowManager::current();
    // Each test guards the next, so remove() sees a real string. An atom is not looked up here and
    // ends in the same error as an unknown name.
    if (windows == nullptr || lpClassName == nullptr || IS_INTRESOURCE(lpClassName) ||
        !windows->classes().remove(view(lpClassName), hInstance)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpClassName == nullptr || lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A value whose upper bits are all zero is an atom: 0xC001 goes to findByAtom(), while a real
    // pointer is read as a name. Unlike registration, this call accepts both forms.
    std::shared_ptr<WindowClass> c =
        IS_INTRESOURCE(lpClassName)
            ? windows->classes().findByAtom(
                  static_cast<ATOM>(reinterpret_cast<uintptr_t>(lpClassName)), hInstance)
            : windows->classes().find(view(lpClassName), hInstance);
    // Nothing has been written to the caller's structure at this point, so it stays unchanged on
    // failure.
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *lpWndClass = c->description();
    return TRUE;
}

int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount)
{
    Window* window = windowFromHandle(hWnd);
    // An unknown handle has its error set by windowFromHandle(). A null buffer or a count of 0 or
    // less returns 0 without setting one here.
    if (window == nullptr || lpClassName == nullptr || nMaxCount <= 0)
        return 0;
    return copyToBuffer(window->windowClass().name(), lpClassName, nMaxCount);
}

} // namespace ce::entry
