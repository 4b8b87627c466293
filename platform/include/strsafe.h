// Bounded string functions: every result is terminated and never longer than the buffer.
#pragma once

#include "windef.h"

typedef LONG HRESULT;
#define S_OK                          ((HRESULT)0L)
#define STRSAFE_E_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)
#define STRSAFE_E_INVALID_PARAMETER   ((HRESULT)0x80070057L)
#define SUCCEEDED(hr)                 (((HRESULT)(hr)) >= 0)
#define FAILED(hr)                    (((HRESULT)(hr)) < 0)

#ifdef __cplusplus
extern "C" {
#endif

// Copies as much as fits and terminates; STRSAFE_E_INSUFFICIENT_BUFFER when cut short.
HRESULT StringCchCopyW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc);
// Formats %s %d %i %u %x %X %c %% (with optional width and '0' flag); cuts as above.
HRESULT StringCchPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, ...);
HRESULT StringCchLengthW(LPCWSTR psz, size_t cchMax, size_t* pcchLength);

#ifdef __cplusplus
}
#endif
