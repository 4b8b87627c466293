// Common-control entry points: registering the status bar and list view classes.
#include "base/entry_point.h"
#include "common_controls.h"
#include "property_sheet.h"
#include "tab_control.h"
#include "user/controls/list_view.h"
#include "user/controls/status_bar.h"
#include "user/controls/system_class.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include "commctrl.h"
#include "winbase.h"

using namespace ce;

namespace {

// Registers a common-control class unless the device has it already.
bool ensureClass(WindowManager& windows, const SystemClass& description)
{
    // An existing class counts as success, so programs may initialise the controls repeatedly.
    if (windows.classes().find(description.name, nullptr))
        return true;
    return registerSystemClass(windows, description);
}

bool registerCommonControls(DWORD classes)
{
    // Classes belong to the current window manager, so without one nothing can be registered.
    WindowManager* current = WindowManager::current();
    if (!current)
        return false;
    WindowManager& windows = *current;
    bool ok = true;
    // The call stands to the left of && so that it runs even after an earlier failure; with the
    // operands swapped, one failed class would keep the later ones from being registered.
    if (classes & ICC_BAR_CLASSES)
        ok = ensureClass(windows, SystemClass{statusBarClassName, statusBarWindowProc, 0}) && ok;
    if (classes & ICC_LISTVIEW_CLASSES)
        ok = ensureClass(windows, SystemClass{listViewClassName, listViewWindowProc, 0}) && ok;
    if (classes & ICC_TAB_CLASSES)
        ok = ensureClass(windows, SystemClass{tabControlClassName, tabControlWindowProc, 0}) && ok;
    // Bits other than these three are ignored, so a request with none of them succeeds.
    return ok;
}

} // namespace

namespace ce::entry {

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* lpInitCtrls)
{
    if (!WindowManager::current())
        return FALSE;
    // The size must match exactly, and the null test has to come first because dwSize is read
    // through the pointer.
    if (!lpInitCtrls || lpInitCtrls->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return registerCommonControls(lpInitCtrls->dwICC) ? TRUE : FALSE;
}

void WINAPI InitCommonControls(void)
{
    // There is no return value to carry a failure, so the result is dropped.
    registerCommonControls(ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES);
}

HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW lppsp)
{
    CommonControls* controls = CommonControls::current();
    if (!controls)
        return nullptr;
    if (!lppsp) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HPROPSHEETPAGE page = controls->pages().create(*lppsp);
    if (!page)
        SetLastError(ERROR_INVALID_PARAMETER);
    return page;
}

BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hPSPage)
{
    CommonControls* controls = CommonControls::current();
    // A missing device and an unknown page handle are reported alike, as an invalid handle.
    if (!controls || !controls->pages().destroy(hPSPage)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph)
{
    if (!CommonControls::current())
        return -1;
    // The size is a minimum here, not an exact match, so longer headers pass. A sheet may have no
    // parent, but a parent that is given must be a live window.
    if (!lppsph || lppsph->dwSize < 40 || (lppsph->hwndParent && !::IsWindow(lppsph->hwndParent))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The sheet's tab strip needs its class whether or not the program asked for it.
    registerCommonControls(ICC_TAB_CLASSES);
    // The sheet lives on this stack frame while its window keeps a plain pointer to it, which
    // works because run() returns only after the modal loop has ended.
    PropertySheet sheet(*lppsph);
    if (!sheet.valid()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return sheet.run();
}

} // namespace ce::entry
