// What a program finds in a device folder through FindFirstFileW / FindNextFileW.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tandemo::test {

// Every name a search gives for `pattern`, with the error that ended it: FindFirstFileW's
// when it found nothing, else the one FindNextFileW set at the end.
inline std::pair<std::vector<std::u16string>, DWORD> foundFiles(const char16_t* pattern)
{
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return {{}, GetLastError()};
    std::vector<std::u16string> names{data.cFileName};
    while (FindNextFileW(search, &data))
        names.push_back(data.cFileName);
    DWORD end = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return {names, end};
}

} // namespace tandemo::test
