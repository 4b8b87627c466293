// The preferences record and its registry persistence.
#include "settings/settings.h"

#include "floatbutton/float_window.h"

#include <string.h>

namespace {

const WCHAR SETTINGS_KEY[] = L"SOFTWARE\\Norvaldt\\Tandemo";
const WCHAR DEFAULT_CAPTION[] = L"Tandemo";
// The largest read limit of any value ("Image Path").
constexpr DWORD LARGEST_VALUE = IMAGE_PATH_LENGTH * sizeof(WCHAR);

bool IsText(DWORD type)
{
    return type == REG_SZ;
}

// A field of the record as the registry reads and writes it.
BYTE* BytesOf(void* field)
{
    return static_cast<BYTE*>(field);
}

} // namespace

// Defined with the other process-wide objects so that it is built after them.
extern Settings processSettings;

Settings* GetSettings()
{
    return &processSettings;
}

Settings::Settings()
    : key(NULL), colorAxis(0), textShadow(1), useCaption(1), eyeAnimation(1), sipAutosize(1),
      autoCapture(1), windowAutosize(1), colorMode(0), revision(0), startColor(RGB(0, 212, 0)),
      stopColor(RGB(0, 0, 212)), textColor(RGB(255, 212, 255)), controlColor(RGB(255, 212, 255))
{
    lstrcpynW(caption, DEFAULT_CAPTION, CAPTION_LENGTH);
    imagePath[0] = 0;
    eyePosition.x = (GetSystemMetrics(SM_CXSCREEN) - FLOAT_BUTTON_SIZE) / 2;
    eyePosition.y = 5;

    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, NULL, REG_OPTION_NON_VOLATILE, 0, NULL,
                        &key, NULL) != ERROR_SUCCESS) {
        key = NULL;
        return;
    }
    // A first run, or a damaged or incomplete set of values: write them all again.
    if (!Load()) {
        Save();
    }
}

Settings::~Settings()
{
    Save();
    if (key != NULL) {
        RegCloseKey(key);
        key = NULL;
    }
}

void Settings::setCaption(LPCWSTR text)
{
    lstrcpynW(caption, text != NULL ? text : L"", CAPTION_LENGTH);
}

void Settings::setImagePath(LPCWSTR text)
{
    lstrcpynW(imagePath, text != NULL ? text : L"", IMAGE_PATH_LENGTH);
}

// The sixteen values in the order in which they are read and written.
void Settings::ListStoredValues(StoredValue values[SETTINGS_VALUE_COUNT])
{
    const StoredValue table[SETTINGS_VALUE_COUNT] = {
        {L"Caption", REG_SZ, BytesOf(caption), sizeof(caption)},
        {L"Color Axis", REG_DWORD, BytesOf(&colorAxis), sizeof(DWORD)},
        {L"Start Color", REG_DWORD, BytesOf(&startColor), sizeof(DWORD)},
        {L"Stop Color", REG_DWORD, BytesOf(&stopColor), sizeof(DWORD)},
        {L"Text Color", REG_DWORD, BytesOf(&textColor), sizeof(DWORD)},
        {L"Control Color", REG_DWORD, BytesOf(&controlColor), sizeof(DWORD)},
        {L"Text Shadow", REG_DWORD, BytesOf(&textShadow), sizeof(DWORD)},
        {L"Use Caption", REG_DWORD, BytesOf(&useCaption), sizeof(DWORD)},
        {L"Color Mode", REG_DWORD, BytesOf(&colorMode), sizeof(DWORD)},
        {L"Image Path", REG_SZ, BytesOf(imagePath), sizeof(imagePath)},
        {L"Eye Position", REG_BINARY, BytesOf(&eyePosition), 2 * sizeof(LONG)},
        {L"Eye Animation", REG_DWORD, BytesOf(&eyeAnimation), sizeof(DWORD)},
        {L"SIP Autosize", REG_DWORD, BytesOf(&sipAutosize), sizeof(DWORD)},
        {L"Auto Capture", REG_DWORD, BytesOf(&autoCapture), sizeof(DWORD)},
        {L"Window Autosize", REG_DWORD, BytesOf(&windowAutosize), sizeof(DWORD)},
        {L"Upgrade", REG_DWORD, BytesOf(&revision), sizeof(DWORD)},
    };
    for (int i = 0; i < SETTINGS_VALUE_COUNT; i++) {
        values[i] = table[i];
    }
}

// Reads one value into its field. The read goes through a copy of the field so that a value
// that is missing or too large leaves the field as it was.
bool Settings::ReadValue(const StoredValue& value)
{
    BYTE buffer[LARGEST_VALUE];
    memcpy(buffer, value.field, value.readSize);
    DWORD size = value.readSize;
    if (RegQueryValueExW(key, value.name, NULL, NULL, buffer, &size) != ERROR_SUCCESS) {
        return false;
    }
    memcpy(value.field, buffer, value.readSize);
    if (IsText(value.type)) {
        // Stored text need not carry its terminating zero.
        WCHAR* text = reinterpret_cast<WCHAR*>(value.field);
        DWORD units = value.readSize / sizeof(WCHAR);
        DWORD read = size / sizeof(WCHAR);
        text[read < units ? read : units - 1] = 0;
        text[units - 1] = 0;
    }
    return true;
}

bool Settings::WriteValue(const StoredValue& value)
{
    DWORD size = value.readSize;
    if (IsText(value.type)) {
        size = static_cast<DWORD>(lstrlenW(reinterpret_cast<LPCWSTR>(value.field)) + 1) *
               sizeof(WCHAR);
    }
    return RegSetValueExW(key, value.name, 0, value.type, value.field, size) == ERROR_SUCCESS;
}

bool Settings::Load()
{
    if (key == NULL) {
        return false;
    }
    StoredValue values[SETTINGS_VALUE_COUNT];
    ListStoredValues(values);
    for (int i = 0; i < SETTINGS_VALUE_COUNT; i++) {
        if (!ReadValue(values[i])) {
            return false;
        }
    }
    return true;
}

bool Settings::Save()
{
    if (key == NULL) {
        return false;
    }
    StoredValue values[SETTINGS_VALUE_COUNT];
    ListStoredValues(values);
    for (int i = 0; i < SETTINGS_VALUE_COUNT; i++) {
        if (!WriteValue(values[i])) {
            return false;
        }
    }
    return true;
}
