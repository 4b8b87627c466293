// Text entry points of the core library and of strsafe.h, on UTF-16 text.
#include "windows.h"

#include "strsafe.h"

#include "base/entry_point.h"
#include "base/text.h"
#include "text_format.h"

#include <cstdarg>

namespace {

// Win32 caps wsprintfW output at 1024 characters.
constexpr size_t kWsprintfLimit = 1024;
// Equals the largest 32-bit int, so a size that passes this limit survives the cast to int in
// StringCchCopyW.
constexpr size_t kStrsafeMax = 2147483647;

} // namespace

extern "C" {

int WINAPI lstrlenW(LPCWSTR lpString)
{
    return static_cast<int>(ce::view(lpString).size());
}

int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2)
{
    std::u16string_view a = ce::view(lpString1);
    std::u16string_view b = ce::view(lpString2);
    // Compares UTF-16 code units without regard to language, so "Z" (0x5A) sorts before "a"
    // (0x61). The sign is then reduced to -1, 0 or 1.
    int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2)
{
    return ce::compareIgnoreCase(ce::view(lpString1), ce::view(lpString2));
}

int _wcsicmp(const WCHAR* string1, const WCHAR* string2)
{
    return ce::compareIgnoreCase(ce::view(string1), ce::view(string2));
}

int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...)
{
    va_list arguments;
    va_start(arguments, lpFmt);
    size_t length = ce::formatText(lpOut, kWsprintfLimit, lpFmt, arguments);
    va_end(arguments);
    // formatText returns the uncut length, but the caller is told what was stored: a
    // 2000-character result leaves 1023 characters plus the terminator and returns 1023.
    return static_cast<int>(length < kWsprintfLimit ? length : kWsprintfLimit - 1);
}

} // extern "C"

namespace ce::entry {

// No size is passed, so the destination must have room for the whole source and its terminator.
LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2)
{
    if (lpString1 == nullptr || lpString2 == nullptr)
        return nullptr;
    size_t i = 0;
    for (; lpString2[i] != 0; ++i)
        lpString1[i] = lpString2[i];
    lpString1[i] = 0;
    return lpString1;
}

// Returns the destination even when the text was cut; null means only a null pointer or a limit
// below one.
LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength)
{
    if (lpString1 == nullptr || lpString2 == nullptr || iMaxLength <= 0)
        return nullptr;
    ce::copyToBuffer(ce::view(lpString2, static_cast<size_t>(iMaxLength)), lpString1, iMaxLength);
    return lpString1;
}

HRESULT StringCchCopyW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc)
{
    if (pszDest == nullptr || cchDest == 0 || cchDest > kStrsafeMax)
        return STRSAFE_E_INVALID_PARAMETER;
    std::u16string_view source = ce::view(pszSrc);
    ce::copyToBuffer(source, pszDest, static_cast<int>(cchDest));
    // The size leaves out the terminator, so a length equal to the capacity is already too long:
    // with 4 units "abc" fits, while "abcd" is cut and reported.
    return source.size() < cchDest ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

HRESULT StringCchPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, va_list arguments)
{
    if (pszDest == nullptr || cchDest == 0 || cchDest > kStrsafeMax)
        return STRSAFE_E_INVALID_PARAMETER;
    // The returned length is that of the full text, so the test below detects a cut although the
    // buffer holds only the shortened text.
    size_t length = ce::formatText(pszDest, cchDest, pszFormat, arguments);
    return length < cchDest ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

HRESULT StringCchLengthW(LPCWSTR psz, size_t cchMax, size_t* pcchLength)
{
    if (psz == nullptr || cchMax > kStrsafeMax) {
        if (pcchLength != nullptr)
            *pcchLength = 0;
        return STRSAFE_E_INVALID_PARAMETER;
    }
    size_t length = ce::view(psz, cchMax).size();
    // Reaching cchMax means no terminator was found within the limit: "abc" gives 3 with a limit
    // of 4, but fails with a stored length of 0 when the limit is 3. A limit of 0 therefore fails
    // for any text.
    if (pcchLength != nullptr)
        *pcchLength = length < cchMax ? length : 0;
    return length < cchMax ? S_OK : STRSAFE_E_INVALID_PARAMETER;
}

} // namespace ce::entry
