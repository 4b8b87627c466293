// Shell entry points: SIP control, extra controls and menu bars.
#include "aygshell.h"
#include "windows.h"

#include "menu_bar.h"
#include "shell.h"
#include "base/entry_point.h"
#include "kernel/kernel.h"

#include <cstddef>
#include <memory>

namespace {

// Yields null until the shell has both an object and a process, so the entry points below fail
// with ERROR_INVALID_FUNCTION when called before start().
ce::Shell* runningShell()
{
    ce::Shell* shell = ce::Shell::current();
    return shell && shell->process() ? shell : nullptr;
}

// The size of SIPINFO on the device (32-bit pointers); the host's is larger.
constexpr DWORD kDeviceSipInfoSize = 48;

// The caller must already have checked `info` for null and size. Only the flags, the two
// rectangles and dwImDataSize are written; cbSize stays as the program set it.
void fillSipInfo(const ce::Shell& shell, SIPINFO& info)
{
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    info.fdwFlags = SIPF_DOCKED;
    // The work area comes in the caller's view of the screen; so does the SIP's place.
    ce::Kernel* kernel = ce::Kernel::current();
    // Both rectangles have to be in the same coordinates, because they are compared below; without
    // a current kernel the rectangle stays in screen pixels.
    info.rcSipRect = kernel ? kernel->callerScaling().toLegacy(shell.sipRect()) : shell.sipRect();
    info.rcVisibleDesktop = work;
    if (shell.sipVisible()) {
        info.fdwFlags |= SIPF_ON;
        // The SIP cuts the visible desktop only where it reaches into it. With no scaling, a SIP
        // from 214 to 294 and a work area ending at 320 give a visible bottom of 214.
        if (info.rcSipRect.top < info.rcVisibleDesktop.bottom)
            info.rcVisibleDesktop.bottom = info.rcSipRect.top;
    }
    info.dwImDataSize = 0;
}

} // namespace

namespace ce::entry {

BOOL WINAPI SHInitExtraControls(void)
{
    if (runningShell() == nullptr) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI SHSipPreference(HWND hwnd, SIPSTATE st)
{
    ce::Shell* shell = runningShell();
    if (shell == nullptr) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    // The answer of showSip() is passed on, so raising or lowering fails when there is no SIP
    // window. SIP_UNCHANGED and SIP_INPUTDIALOG succeed without touching it.
    switch (st) {
    case SIP_UP: return shell->showSip(true) ? TRUE : FALSE;
    case SIP_DOWN:
    case SIP_FORCEDOWN: return shell->showSip(false) ? TRUE : FALSE;
    case SIP_UNCHANGED:
    case SIP_INPUTDIALOG: return TRUE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
}

BOOL WINAPI SHSipInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    ce::Shell* shell = runningShell();
    if (shell == nullptr) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    auto* info = static_cast<SIPINFO*>(pvParam);
    // Tested against the device's 48 bytes, since a program that states that size would fail a
    // test against the host's sizeof. Other actions skip this test and end in the default case.
    if ((uiAction == SPI_GETSIPINFO || uiAction == SPI_SETSIPINFO) &&
        (info == nullptr || info->cbSize < kDeviceSipInfoSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    switch (uiAction) {
    case SPI_GETSIPINFO: fillSipInfo(*shell, *info); return TRUE;
    // Only SIPF_ON counts here; rectangles the caller passes are not read.
    case SPI_SETSIPINFO: return shell->showSip((info->fdwFlags & SIPF_ON) != 0) ? TRUE : FALSE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
}

BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* pmbi)
{
    ce::Shell* shell = runningShell();
    if (shell == nullptr) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    if (pmbi == nullptr || pmbi->cbSize == 0 || pmbi->hwndParent == nullptr ||
        !::IsWindow(pmbi->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared before the steps that can still fail, so that a failure from here on leaves no stale
    // handle.
    pmbi->hwndMB = nullptr;
    if (shell->faults().windowSuppressed(
            reinterpret_cast<const char16_t*>(ce::MenuBar::kClassName))) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    HMENU menu = nullptr;
    // In the other cases `menu` stays null and the bar is still created, without a menu.
    if ((pmbi->dwFlags & SHCMBF_EMPTYBAR) == 0 && (pmbi->dwFlags & SHCMBF_HMENU) != 0 &&
        pmbi->nToolBarId != 0)
        menu = ::LoadMenuW(pmbi->hInstRes, MAKEINTRESOURCEW(pmbi->nToolBarId));

    auto bar = std::make_unique<ce::MenuBar>(*shell, pmbi->hwndParent);
    bool created = bar->create(shell->instance(), (pmbi->dwFlags & SHCMBF_HIDDEN) != 0, menu);
    // The loaded menu belongs to this function and goes on success and failure alike, so the bar
    // must not use the handle after create() returns.
    if (menu != nullptr)
        ::DestroyMenu(menu);
    if (!created) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    // The shell takes over ownership, which leaves `bar` empty; the handle is therefore read
    // through the returned reference.
    pmbi->hwndMB = shell->addMenuBar(std::move(bar)).hwnd();
    return TRUE;
}

} // namespace ce::entry
