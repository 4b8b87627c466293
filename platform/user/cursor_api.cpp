// Cursor entry points. The device has no pointer: SetCursor only remembers the cursor (per
// device, with the stylus state in Input), and the system cursors are handles to blank
// images so that programs can pass them around as on the device.
#include "api_support.h"
#include "gdi/bitmap.h"
#include "input.h"
#include "resources/icon_table.h"

#include "winbase.h"
#include "base/entry_point.h"

#include <map>
#include <memory>

using namespace ce;

namespace {

constexpr int cursorSize = 32;

// One handle per system cursor for the host process, as icon handles are.
HCURSOR systemCursor(WORD id)
{
    static std::map<WORD, HCURSOR> cursors;
    IconTable& icons = IconTable::instance();
    HCURSOR& cursor = cursors[id];
    if (!cursor || !icons.find(cursor)) {
        auto blank = std::make_shared<Icon>();
        blank->width = blank->height = cursorSize;
        blank->image = std::make_shared<Bitmap>(cursorSize, cursorSize, 24);
        blank->transparent.assign(cursorSize * cursorSize, 1);
        cursor = icons.add(std::move(blank));
    }
    return cursor;
}

bool isSystemCursor(LPCWSTR name)
{
    return name == IDC_ARROW || name == IDC_WAIT;
}

} // namespace

namespace ce::entry {

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    if (hCursor && !IconTable::instance().find(hCursor)) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    return windows->input().setCursor(hCursor);
}

HCURSOR WINAPI GetCursor(void)
{
    WindowManager* windows = WindowManager::current();
    return windows ? windows->input().cursor() : nullptr;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName)
{
    if (WindowManager::current() == nullptr)
        return nullptr;
    // Only the system cursors exist; a module's own cursor resources are not read.
    if (hInstance || !isSystemCursor(lpCursorName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return systemCursor(static_cast<WORD>(reinterpret_cast<uintptr_t>(lpCursorName)));
}

} // namespace ce::entry
