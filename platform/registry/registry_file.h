// The text format of registry exports ("Windows Registry Editor Version 5.00"), UTF-8:
//   [HKEY_LOCAL_MACHINE\Path]   a key (created when missing); [-HKEY_...\Path] deletes one
//   "name"="text"               REG_SZ, with \\ and \" escapes; @ names the default value
//   "name"=dword:0000002a       REG_DWORD
//   "name"=hex:01,02            REG_BINARY; hex(N): any other type N (hex); a line ending in
//                               a backslash continues on the next line
//   "name"=-                    deletes the value
//   ; comment
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ce {

class Registry;

class RegistryFile {
  public:
    static constexpr std::string_view header = "Windows Registry Editor Version 5.00";

    struct Problem {
        int line;
        std::string reason;
    };

    // Applies the keys and values of `text` to `registry`. Lines that cannot be read are
    // skipped and listed; everything else is kept.
    static std::vector<Problem> read(std::string_view text, Registry& registry);

    // The whole registry as export text. Values that the text forms cannot carry exactly
    // (a REG_SZ without its single terminating zero, a REG_DWORD that is not 4 bytes) are
    // written as hex(N): so that reading the file back gives the same bytes.
    static std::string write(const Registry& registry);
};

} // namespace ce
