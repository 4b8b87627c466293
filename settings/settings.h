// The one preferences record: loaded from the registry when the process starts and saved back
// when it ends. Everything else reads and changes it in memory through GetSettings.
#pragma once

#include <windows.h>

constexpr int CAPTION_LENGTH = 16;
constexpr int IMAGE_PATH_LENGTH = 256;
constexpr int SETTINGS_VALUE_COUNT = 16;

class Settings {
  public:
    // Opens or creates the key and loads it; a failed load writes the whole record.
    Settings();
    // Saves the record and closes the key.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // True only if every value was read.
    bool Load();
    // True only if every value was written.
    bool Save();

    LPCWSTR getCaption() const { return caption; }
    void setCaption(LPCWSTR text);
    LPCWSTR getImagePath() const { return imagePath; }
    void setImagePath(LPCWSTR text);

    DWORD getColorAxis() const { return colorAxis; }
    void setColorAxis(DWORD value) { colorAxis = value; }
    DWORD getColorMode() const { return colorMode; }
    void setColorMode(DWORD value) { colorMode = value; }
    DWORD getRevision() const { return revision; }
    void setRevision(DWORD value) { revision = value; }

    COLORREF getStartColor() const { return startColor; }
    void setStartColor(COLORREF value) { startColor = value; }
    COLORREF getStopColor() const { return stopColor; }
    void setStopColor(COLORREF value) { stopColor = value; }
    COLORREF getTextColor() const { return textColor; }
    void setTextColor(COLORREF value) { textColor = value; }
    COLORREF getControlColor() const { return controlColor; }
    void setControlColor(COLORREF value) { controlColor = value; }

    bool getTextShadow() const { return textShadow != 0; }
    void setTextShadow(bool value) { textShadow = value ? 1 : 0; }
    bool getUseCaption() const { return useCaption != 0; }
    void setUseCaption(bool value) { useCaption = value ? 1 : 0; }
    bool getEyeAnimation() const { return eyeAnimation != 0; }
    void setEyeAnimation(bool value) { eyeAnimation = value ? 1 : 0; }
    bool getSipAutosize() const { return sipAutosize != 0; }
    void setSipAutosize(bool value) { sipAutosize = value ? 1 : 0; }
    bool getAutoCapture() const { return autoCapture != 0; }
    void setAutoCapture(bool value) { autoCapture = value ? 1 : 0; }
    bool getWindowAutosize() const { return windowAutosize != 0; }
    void setWindowAutosize(bool value) { windowAutosize = value ? 1 : 0; }

    POINT getEyePosition() const { return eyePosition; }
    void setEyePosition(POINT position) { eyePosition = position; }

  private:
    // One registry value: its name, type, the field it is read into and the read limit.
    struct StoredValue {
        LPCWSTR name;
        DWORD type;
        BYTE* field;
        DWORD readSize;
    };
    void ListStoredValues(StoredValue values[SETTINGS_VALUE_COUNT]);
    bool ReadValue(const StoredValue& value);
    bool WriteValue(const StoredValue& value);

    WCHAR caption[CAPTION_LENGTH];
    WCHAR imagePath[IMAGE_PATH_LENGTH];
    HKEY key;
    DWORD colorAxis;
    DWORD textShadow;
    DWORD useCaption;
    DWORD eyeAnimation;
    DWORD sipAutosize;
    DWORD autoCapture;
    DWORD windowAutosize;
    DWORD colorMode;
    DWORD revision;
    POINT eyePosition;
    COLORREF startColor;
    COLORREF stopColor;
    COLORREF textColor;
    COLORREF controlColor;
};

// The process's one record.
Settings* GetSettings();
