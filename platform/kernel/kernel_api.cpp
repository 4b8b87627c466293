// Kernel entry points: errors, time, version, processes, module handles and files.
#include "windows.h"

#include "base/entry_point.h"
#include "base/text.h"
#include "kernel.h"

namespace {

// Null when no device is current; the entry points below test for it before use.
ce::Kernel* kernel()
{
    return ce::Kernel::current();
}

// Process handles are the process id with a tag, so they never collide with file handles.
constexpr uintptr_t kProcessHandleTag = 0x40000000;

// ReadFile and WriteFile: checks the arguments, moves the bytes with `transfer` and reports
// how many moved.
template <typename Buffer, typename Transfer>
BOOL transferFile(HANDLE file, Buffer buffer, DWORD size, LPDWORD transferred, Transfer transfer)
{
    ce::Kernel* k = kernel();
    // Cleared before the checks, so a failed call reports 0 bytes moved.
    if (transferred != nullptr)
        *transferred = 0;
    // A null buffer is accepted when no bytes are asked for.
    if (k == nullptr || (buffer == nullptr && size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto count = transfer(k->files(), reinterpret_cast<uintptr_t>(file), buffer, size);
    // Only a missing count is a failure. A count of 0, as a read at the end of a file gives, is
    // returned as success with 0 bytes.
    if (!count) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (transferred != nullptr)
        *transferred = static_cast<DWORD>(*count);
    return TRUE;
}

} // namespace

extern "C" {

DWORD WINAPI GetLastError(void)
{
    // The error belongs to the simulated thread, so code run under a ThreadScope sees and sets
    // that thread's value, not its caller's.
    ce::Kernel* k = kernel();
    return k ? k->currentThread().lastError() : 0;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
    // Without a kernel there is no thread to hold the code and it is dropped, so the entry points
    // that fail for that reason leave no error behind.
    if (ce::Kernel* k = kernel())
        k->currentThread().setLastError(dwErrCode);
}

DWORD WINAPI GetTickCount(void)
{
    // Time comes from the clock the kernel was given, so programs follow the device's time and not
    // necessarily the host's.
    ce::Kernel* k = kernel();
    return k ? k->clock().ticks() : 0;
}

DWORD WINAPI GetCurrentProcessId(void)
{
    ce::Kernel* k = kernel();
    // This is the current thread's process; a CodeScope, which changes only codeProcess(), has no
    // effect here.
    return k ? k->currentProcess().id() : 0;
}

DWORD WINAPI GetCurrentThreadId(void)
{
    ce::Kernel* k = kernel();
    return k ? k->currentThread().id() : 0;
}

} // extern "C"

namespace ce::entry {

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW info)
{
    ce::Kernel* k = kernel();
    // The caller must fill in the size beforehand. A smaller value is refused, since the writes
    // below could run past its structure; a larger one is accepted.
    if (k == nullptr || info == nullptr || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ce::DeviceProfile& profile = k->profile();
    info->dwMajorVersion = profile.osMajor;
    info->dwMinorVersion = profile.osMinor;
    info->dwBuildNumber = profile.osBuild;
    info->dwPlatformId = VER_PLATFORM_WIN32_CE;
    ce::copyToBuffer(u"", info->szCSDVersion, 128);
    return TRUE;
}

BOOL WINAPI CreateProcessW(LPCWSTR pszImageName, LPWSTR pszCmdLine, LPSECURITY_ATTRIBUTES,
                           LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPWSTR, LPSTARTUPINFOW,
                           LPPROCESS_INFORMATION pProcInfo)
{
    ce::Kernel* k = kernel();
    if (k == nullptr || pszImageName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // launch runs the new process until it first waits, so it may have opened windows, or even
    // ended, before this call returns.
    ce::Process* process = k->launch(ce::view(pszImageName), ce::view(pszCmdLine));
    if (process == nullptr) {
        // launch gives no reason for a null result, so an unknown image and unreadable resources
        // are both reported as a file not found.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (pProcInfo != nullptr) {
        // Process 0x100 gets the handle 0x40000100 and its main thread 0x40000101. The plain ids
        // go into the two fields below.
        pProcInfo->hProcess = reinterpret_cast<HANDLE>(kProcessHandleTag | process->id());
        pProcInfo->hThread =
            reinterpret_cast<HANDLE>(kProcessHandleTag | process->mainThread().id());
        pProcInfo->dwProcessId = process->id();
        pProcInfo->dwThreadId = process->mainThread().id();
    }
    return TRUE;
}

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddress,
                           LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    ce::Kernel* k = kernel();
    // Suspended creation is not offered.
    if (k == nullptr || lpStartAddress == nullptr || dwCreationFlags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The thread belongs to the current process and runs at once until it waits or ends, so
    // lpThreadId is filled in only after its first stretch. The value its start routine returns is
    // not kept.
    ce::Thread& thread = k->startThread(
        k->currentProcess(), [lpStartAddress, lpParameter] { lpStartAddress(lpParameter); });
    if (lpThreadId != nullptr)
        *lpThreadId = thread.id();
    return reinterpret_cast<HANDLE>(kProcessHandleTag | thread.id());
}

BOOL WINAPI CloseHandle(HANDLE hObject)
{
    ce::Kernel* k = kernel();
    auto value = reinterpret_cast<uintptr_t>(hObject);
    if (k == nullptr) {
        return FALSE;
    }
    // Process and thread handles own nothing, so closing one just succeeds, whether or not the id
    // exists. The second test limits this to 0x40000000 to 0x7FFFFFFF: INVALID_HANDLE_VALUE has
    // the tag bit set too, but its other bits exceed the tag, so it goes on to the file table.
    if ((value & kProcessHandleTag) != 0 && (value & ~kProcessHandleTag) < kProcessHandleTag)
        return TRUE;
    if (k->files().close(value))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName)
{
    ce::Kernel* k = kernel();
    if (k == nullptr)
        return nullptr;
    // A null name asks for the caller's own instance, the handle its WinMain received.
    if (lpModuleName == nullptr)
        return k->currentProcess().instance();
    // Processes are listed in launch order, so the oldest running one with that image name
    // answers. Ended ones are skipped although they stay in the list.
    for (const auto& process : k->processes()) {
        if (process->running() && ce::equalsIgnoreCase(process->image(), ce::view(lpModuleName)))
            return process->instance();
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                          DWORD dwCreationDisposition, DWORD, HANDLE)
{
    ce::Kernel* k = kernel();
    if (k == nullptr || lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    uint32_t error = 0;
    // Of the access flags only GENERIC_WRITE matters; without it the file is opened for reading.
    // Sharing, attributes and the template handle are ignored.
    uintptr_t handle = k->files().open(ce::view(lpFileName), (dwDesiredAccess & GENERIC_WRITE) != 0,
                                       dwCreationDisposition, &error);
    // DeviceFiles signals failure with 0, while callers of this function expect
    // INVALID_HANDLE_VALUE, so the two must not be mixed up.
    if (handle == 0) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(handle);
}

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED)
{
    // The overlapped argument is ignored: the transfer is complete when the call returns.
    return transferFile(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead,
                        [](ce::DeviceFiles& files, uintptr_t handle, LPVOID buffer, DWORD size) {
                            return files.read(handle, buffer, size);
                        });
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED)
{
    return transferFile(hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten,
                        [](ce::DeviceFiles& files, uintptr_t handle, LPCVOID buffer, DWORD size) {
                            return files.write(handle, buffer, size);
                        });
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh)
{
    ce::Kernel* k = kernel();
    // With no kernel the size is empty too, so both failures take the same path and leave
    // lpFileSizeHigh untouched.
    auto size = k ? k->files().size(reinterpret_cast<uintptr_t>(hFile)) : std::nullopt;
    if (!size) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    if (lpFileSizeHigh != nullptr)
        *lpFileSizeHigh = static_cast<DWORD>(*size >> 32);
    // A size of 0x100000005 is returned as 5 with 1 in the high part. A caller that passes no high
    // pointer gets the low 32 bits alone.
    return static_cast<DWORD>(*size & 0xFFFFFFFF);
}

} // namespace ce::entry
