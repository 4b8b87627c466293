// System information, colours and sound entry points.
#include "aygshell.h"
#include "api_support.h"
#include "base/entry_point.h"
#include "base/text.h"
#include "message_router.h"
#include "kernel/kernel.h"
#include "system_settings.h"

using namespace ce;

namespace {

bool copyText(std::u16string_view text, PVOID buffer, UINT bytes)
{
    // The size is in bytes and must cover the terminator: a text of 14 characters needs 30 bytes.
    // A short buffer gets nothing, not a cut-off text.
    if (buffer == nullptr || bytes < sizeof(WCHAR) * (text.size() + 1)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    copyToBuffer(text, static_cast<WCHAR*>(buffer), static_cast<int>(bytes / sizeof(WCHAR)));
    return true;
}

} // namespace

namespace ce::entry {

int WINAPI GetSystemMetrics(int nIndex)
{
    WindowManager* windows = WindowManager::current();
    if (!windows)
        return 0;
    // Every metric the device answers is a length in pixels.
    return callerScaling(*windows).lengthToLegacy(windows->settings().metric(nIndex));
}

BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SystemSettings& settings = windows->settings();
    // Cases that `break` share the ERROR_INVALID_PARAMETER ending; those that return directly keep
    // the last error of their helper, such as copyText's ERROR_INSUFFICIENT_BUFFER.
    switch (uiAction) {
    case SPI_GETWORKAREA:
        if (pvParam == nullptr)
            break;
        *static_cast<RECT*>(pvParam) = callerScaling(*windows).toLegacy(settings.workArea());
        return TRUE;
    case SPI_SETWORKAREA: {
        const DeviceProfile& p = windows->profile();
        // A null pointer sets the work area to the whole screen, including the strip the task bar
        // takes at startup.
        RECT area = pvParam ? callerScaling(*windows).toDevice(*static_cast<const RECT*>(pvParam))
                            : RECT{0, 0, p.screenWidth, p.screenHeight};
        // Only an inverted rectangle is refused; one of zero width or height passes.
        if (area.right < area.left || area.bottom < area.top)
            break;
        // Stored before the broadcast, so a window that asks for the work area while handling
        // WM_SETTINGCHANGE gets the new one.
        settings.setWorkArea(area);
        if (fWinIni & SPIF_SENDCHANGE)
            windows->router().broadcastToTopLevel(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        return TRUE;
    }
    case SPI_GETPLATFORMTYPE:
        return copyText(windows->profile().platformType, pvParam, uiParam) ? TRUE : FALSE;
    case SPI_GETOEMINFO: return copyText(u"Tandemo Device", pvParam, uiParam) ? TRUE : FALSE;
    case SPI_GETSIPINFO:
    case SPI_SETSIPINFO: return SHSipInfo(uiAction, uiParam, pvParam, fWinIni);
    default: break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// `uType` is not consulted: each kind of beep sounds the same.
BOOL WINAPI MessageBeep(UINT uType)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    windows->beep();
    return TRUE;
}

DWORD WINAPI GetSysColor(int nIndex)
{
    WindowManager* windows = WindowManager::current();
    // The index is checked here because the settings use it directly as an array position. A
    // result of 0 is also plain black, so it does not prove failure.
    if (windows == nullptr || !SystemSettings::validColor(nIndex))
        return 0;
    return windows->settings().color(nIndex);
}

HBRUSH WINAPI GetSysColorBrush(int nIndex)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || !SystemSettings::validColor(nIndex))
        return nullptr;
    // The brush is shared: later calls with the same index return the same handle.
    return windows->settings().brush(nIndex);
}

} // namespace ce::entry
