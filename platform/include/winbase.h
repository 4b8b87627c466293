// Kernel services of the simulated device: processes, time, files, text helpers.
#pragma once

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// Last-error codes (shared with the registry functions, which return them).
#define ERROR_SUCCESS                 0L
// Same value as ERROR_SUCCESS, so a result can be compared with either name.
#define NO_ERROR                      0L
#define ERROR_INVALID_FUNCTION        1L
#define ERROR_FILE_NOT_FOUND          2L
#define ERROR_PATH_NOT_FOUND          3L
#define ERROR_ACCESS_DENIED           5L
#define ERROR_INVALID_HANDLE          6L
#define ERROR_NOT_ENOUGH_MEMORY       8L
#define ERROR_BAD_FORMAT              11L
#define ERROR_OUTOFMEMORY             14L
#define ERROR_NO_MORE_FILES           18L
#define ERROR_WRITE_FAULT             29L
#define ERROR_READ_FAULT              30L
#define ERROR_NOT_SUPPORTED           50L
#define ERROR_INVALID_PARAMETER       87L
#define ERROR_CALL_NOT_IMPLEMENTED    120L
#define ERROR_INSUFFICIENT_BUFFER     122L
#define ERROR_ALREADY_EXISTS          183L
#define ERROR_MORE_DATA               234L
#define ERROR_NO_MORE_ITEMS           259L
#define ERROR_KEY_DELETED             1018L
#define ERROR_INVALID_WINDOW_HANDLE   1400L
#define ERROR_INVALID_MENU_HANDLE     1401L
#define ERROR_INVALID_CURSOR_HANDLE   1402L
#define ERROR_CLASS_ALREADY_EXISTS    1410L
#define ERROR_CLASS_DOES_NOT_EXIST    1411L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

// The largest DWORD, which waits read as having no time limit, so a computed timeout must stay
// below it.
#define INFINITE             0xFFFFFFFF
// The cast through LONG_PTR widens -1 to pointer size first, so all 64 bits are set on the 64-bit
// host. CreateFileW and FindFirstFileW report failure with this value, and a test for null misses
// it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Read it straight after the call that failed, because a later call may replace the code.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD dwErrCode);

// Time: milliseconds of device time since boot.
DWORD WINAPI GetTickCount(void);

// Version.
#define VER_PLATFORM_WIN32_CE 3
// The caller stores sizeof the record in dwOSVersionInfoSize before calling GetVersionExW. WCHAR
// is 16 bits in both kinds of build, so the size is 5 * 4 + 128 * 2 = 276 bytes.
typedef struct _OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
} OSVERSIONINFOW, *LPOSVERSIONINFOW;
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);

// Processes.
typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
// CreateProcessW takes none on Windows CE (it must be NULL); declared whole for code that
// fills one anyway.
typedef struct _STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;
// Filled by CreateProcessW. Both handles then belong to the caller, who closes each with
// CloseHandle; closing them does not end the process. The two ids are plain numbers and need no
// release.
typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;
// Windows CE has no handle inheritance, environment blocks or current directory, so
// fInheritHandles is passed as FALSE and pvEnvironment and pszCurDir as null.
BOOL WINAPI CreateProcessW(LPCWSTR pszImageName, LPWSTR pszCmdLine,
                           LPSECURITY_ATTRIBUTES psaProcess, LPSECURITY_ATTRIBUTES psaThread,
                           BOOL fInheritHandles, DWORD fdwCreate, LPVOID pvEnvironment,
                           LPWSTR pszCurDir, LPSTARTUPINFOW psiStartInfo,
                           LPPROCESS_INFORMATION pProcInfo);
// For file, process and thread handles. A search handle from FindFirstFileW goes to FindClose
// instead.
BOOL WINAPI CloseHandle(HANDLE hObject);

// Threads. The new thread runs until it first waits (or ends) before CreateThread returns;
// dwCreationFlags must be 0 and dwStackSize is not used.
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
// Since the start routine runs before this returns, whatever lpParameter points to must be
// complete before the call, and the routine can't rely on the creator having stored the returned
// handle yet.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, DWORD dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                           DWORD dwCreationFlags, LPDWORD lpThreadId);
DWORD WINAPI GetCurrentProcessId(void);
DWORD WINAPI GetCurrentThreadId(void);
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);

// Files of the device's file system ("\My Documents\...").
#define GENERIC_READ          0x80000000
#define GENERIC_WRITE         0x40000000
#define FILE_SHARE_READ       0x00000001
#define FILE_SHARE_WRITE      0x00000002
// The dispositions are alternatives, not bits: CREATE_NEW | CREATE_ALWAYS would give 3, which is
// OPEN_EXISTING.
#define CREATE_NEW            1
#define CREATE_ALWAYS         2
#define OPEN_EXISTING         3
#define OPEN_ALWAYS           4
#define TRUNCATE_EXISTING     5
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// Declared by name without a body, so callers can pass a pointer, normally null, but can't create
// a record.
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;
HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// At the end of the file the call succeeds with a count of 0, so a read loop has to test the count
// as well as the result.
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
// Lengths are in bytes: five UTF-16 units need 10.
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);

// Searching a folder: wildcards (* and ?) in the last component only. The record has the
// Windows CE layout (an object id, no short name).
#define FILE_ATTRIBUTE_READONLY   0x00000001
#define FILE_ATTRIBUTE_HIDDEN     0x00000002
#define FILE_ATTRIBUTE_SYSTEM     0x00000004
#define FILE_ATTRIBUTE_DIRECTORY  0x00000010
#define FILE_ATTRIBUTE_ARCHIVE    0x00000020
#define FILE_ATTRIBUTE_INROM      0x00000040
#define FILE_ATTRIBUTE_TEMPORARY  0x00000100
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#define FILE_ATTRIBUTE_ROMMODULE  0x00002000
// Every bit is set, so a failed lookup also passes a test for FILE_ATTRIBUTE_DIRECTORY. Compare
// with this value before testing single bits.
#define INVALID_FILE_ATTRIBUTES   ((DWORD)-1)
// One 64-bit count of 100-nanosecond steps split into halves. Join them as ((ULONGLONG)high << 32)
// | low; casting the record's address to a 64-bit pointer could break alignment, since its members
// need just 4 bytes.
typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;
// cFileName holds the name without its folder, so the caller has to put the searched folder in
// front to open the file.
typedef struct _WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;
typedef LPWIN32_FIND_DATAW LPWIN32_FIND_DATA;
// A successful call has already filled in the first match, so the loop handles the record before
// it asks FindNextFileW for another.
HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
// FALSE ends the loop; GetLastError tells the normal end, ERROR_NO_MORE_FILES, from a real
// failure.
BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL WINAPI FindClose(HANDLE hFindFile);
DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName);
#define FindFirstFile     FindFirstFileW
#define FindNextFile      FindNextFileW
#define GetFileAttributes GetFileAttributesW

// Resources of a module.
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
// Takes the HRSRC from FindResourceW, and its result goes to LockResource for the data pointer.
// SizeofResource wants the HRSRC again, not the loaded handle.
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL WINAPI FreeResource(HGLOBAL hResData);

// Text helpers of the core library (UTF-16, no locale).
int WINAPI lstrlenW(LPCWSTR lpString);
LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2);
// iMaxLength counts the terminator: copying "abcdef" with 4 stores "abc" and a zero.
LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength);
int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
int _wcsicmp(const WCHAR* string1, const WCHAR* string2);
// There is no buffer length argument, so lpOut must have room for the longest text the format and
// its arguments can produce.
int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...);

// The program's entry point, called by the device's loader for each new instance.
__attribute__((visibility("default"))) int WINAPI WinMain(HINSTANCE hInstance,
                                                          HINSTANCE hPrevInstance, LPWSTR lpCmdLine,
                                                          int nShowCmd);

#ifdef __cplusplus
}
#endif
