// The registry entry points. Access rights are not checked (the device ignores them, as
// Windows CE does); the registry is saved when a key is closed or flushed after a change.
#include "registry.h"

#include "base/entry_point.h"
#include "base/text.h"
#include "winreg.h"

#include <cstring>

using ce::Registry;
using ce::RegistryKey;
using ce::RegistryValue;

namespace {

constexpr size_t maxKeyNameLength = 255;

// The key behind a handle, or the error to return for it.
LONG resolve(HKEY handle, Registry*& registry, std::shared_ptr<RegistryKey>& key)
{
    registry = Registry::current();
    if (registry == nullptr)
        return ERROR_INVALID_HANDLE;
    key = registry->keyOf(handle);
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (key->deleted())
        return ERROR_KEY_DELETED;
    return ERROR_SUCCESS;
}

// Gives the caller of RegCreateKeyExW or RegOpenKeyExW a new handle on `key`.
LONG issueHandle(Registry& registry, const std::shared_ptr<RegistryKey>& key, PHKEY result)
{
    HKEY handle = registry.handles().open(key);
    if (handle == nullptr)
        return ERROR_OUTOFMEMORY;
    *result = handle;
    return ERROR_SUCCESS;
}

// Splits a sub-key path relative to an open key. A trailing backslash is allowed; a leading
// or doubled one, or a name longer than 255 characters, is not.
bool splitSubKey(std::u16string_view path, std::vector<std::u16string_view>& parts)
{
    parts.clear();
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        std::u16string_view part = path.substr(start, end - start);
        if (part.empty() || part.size() > maxKeyNameLength)
            return false;
        parts.push_back(part);
        start = end + 1;
    }
    return true;
}

void copyValueData(const RegistryValue& value, LPBYTE data)
{
    if (!value.data.empty())
        std::memcpy(data, value.data.data(), value.data.size());
}

// The data part shared by RegQueryValueExW and RegEnumValueW: type when asked, the size
// alone for a null buffer, ERROR_MORE_DATA (buffer untouched) when it is too small.
LONG deliverValue(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (type != nullptr)
        *type = value.type;
    DWORD needed = static_cast<DWORD>(value.data.size());
    if (size == nullptr)
        return ERROR_SUCCESS;
    if (data == nullptr) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    copyValueData(value, data);
    *size = needed;
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of *length characters (terminator included); on
// success *length becomes the name's length without the terminator.
LONG deliverName(std::u16string_view name, LPWSTR buffer, LPDWORD length)
{
    if (*length < name.size() + 1)
        return ERROR_MORE_DATA;
    ce::copyToBuffer(name, buffer, static_cast<int>(name.size() + 1));
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

namespace ce::entry {

LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                            DWORD dwOptions, REGSAM samDesired,
                            LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                            LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    std::vector<std::u16string_view> parts;
    if (lpSubKey == nullptr || !splitSubKey(ce::view(lpSubKey), parts))
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    bool changed = false;
    key = createDescendant(key, parts, created, changed);
    if (!key)
        return ERROR_INVALID_PARAMETER; // deeper than a registry may go
    if (changed)
        registry->markChanged();
    if (LONG error = issueHandle(*registry, key, phkResult))
        return error;
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                          PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    std::vector<std::u16string_view> parts;
    if (!splitSubKey(ce::view(lpSubKey), parts))
        return ERROR_INVALID_PARAMETER;
    key = descendant(key, parts);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    return issueHandle(*registry, key, phkResult);
}

LONG WINAPI RegCloseKey(HKEY hKey)
{
    Registry* registry = Registry::current();
    if (registry == nullptr || !registry->keyOf(hKey))
        return ERROR_INVALID_HANDLE;
    // Closing a predefined root key is allowed and does nothing to the handle table.
    registry->handles().close(hKey);
    registry->saveIfChanged();
    return ERROR_SUCCESS;
}

LONG WINAPI RegFlushKey(HKEY hKey)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    return registry->saveIfChanged() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                             LPBYTE lpData, LPDWORD lpcbData)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    const RegistryValue* value = key->value(ce::view(lpValueName));
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return deliverValue(*value, lpType, lpData, lpcbData);
}

LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                           const BYTE* lpData, DWORD cbData)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    if (lpData == nullptr && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    std::vector<uint8_t> data;
    if (cbData != 0)
        data.assign(lpData, lpData + cbData);
    key->setValue(ce::view(lpValueName), dwType, std::move(data));
    registry->markChanged();
    return ERROR_SUCCESS;
}

LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    if (!key->removeValue(ce::view(lpValueName)))
        return ERROR_FILE_NOT_FOUND;
    registry->markChanged();
    return ERROR_SUCCESS;
}

// As on Windows CE, the key is deleted with all its sub-keys. Handles still open on a
// deleted key answer ERROR_KEY_DELETED.
LONG WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    std::vector<std::u16string_view> parts;
    if (lpSubKey == nullptr || !splitSubKey(ce::view(lpSubKey), parts) || parts.empty())
        return ERROR_INVALID_PARAMETER;
    key = descendant(key, std::span(parts).first(parts.size() - 1));
    if (!key || !key->removeChild(parts.back()))
        return ERROR_FILE_NOT_FOUND;
    registry->markChanged();
    return ERROR_SUCCESS;
}

LONG WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                          LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    if (lpValueName == nullptr || lpcchValueName == nullptr || lpReserved != nullptr ||
        (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    if (dwIndex >= key->values().size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = key->values()[dwIndex];
    if (LONG error = deliverName(value.name, lpValueName, lpcchValueName))
        return error;
    return deliverValue(value, lpType, lpData, lpcbData);
}

LONG WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                          LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                          void* lpftLastWriteTime)
{
    Registry* registry = nullptr;
    std::shared_ptr<RegistryKey> key;
    if (LONG error = resolve(hKey, registry, key))
        return error;
    if (lpName == nullptr || lpcchName == nullptr || lpReserved != nullptr ||
        (lpClass != nullptr && lpcchClass == nullptr))
        return ERROR_INVALID_PARAMETER;
    if (dwIndex >= key->children().size())
        return ERROR_NO_MORE_ITEMS;
    if (LONG error = deliverName(key->children()[dwIndex]->name(), lpName, lpcchName))
        return error;
    // Keys have no class here, and no write time is kept (FILETIME zero).
    if (lpcchClass != nullptr) {
        if (lpClass != nullptr && *lpcchClass > 0)
            lpClass[0] = 0;
        *lpcchClass = 0;
    }
    if (lpftLastWriteTime != nullptr)
        std::memset(lpftLastWriteTime, 0, 8);
    return ERROR_SUCCESS;
}

} // namespace ce::entry
