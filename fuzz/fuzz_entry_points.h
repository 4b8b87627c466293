// The parsers of outside input as the fuzz targets drive them. Each libFuzzer target hands its
// input to one of these functions, and the corpus replay test feeds every file of a target's
// corpus to the same function, so an input that once broke a parser keeps being tried.
//
// Each function runs the parser on the input, then checks what the parser promises (a file
// written back reads the same, valid text converts back unchanged, a decoded picture keeps
// to its limits). A broken promise throws FuzzFinding; the fuzzer stops on it as on a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace tandemo::fuzz {

class FuzzFinding : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The registry file reader, then the file it writes read back.
void fuzzRegistryFile(const uint8_t* data, size_t size);
// A .res file, then every menu, dialog, bitmap and icon resource in it.
void fuzzResourceFile(const uint8_t* data, size_t size);
// An RT_MENU resource, built into menus and destroyed again.
void fuzzMenuTemplate(const uint8_t* data, size_t size);
// A dialog template (DLGTEMPLATE or DLGTEMPLATEEX) with its controls.
void fuzzDialogTemplate(const uint8_t* data, size_t size);
// A picture file through DecompressImageIndirect, as the program reads one.
void fuzzDecompressImage(const uint8_t* data, size_t size);
// An emulator script.
void fuzzScriptParser(const uint8_t* data, size_t size);
// Bytes as UTF-8 to UTF-16.
void fuzzUtf8ToUtf16(const uint8_t* data, size_t size);
// Bytes as UTF-16 little-endian units to UTF-8.
void fuzzUtf16ToUtf8(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name; // also the folder of its corpus, fuzz/corpus/NAME
    void (*run)(const uint8_t* data, size_t size);
};

// Every target, in the order scripts/fuzz.sh lists them.
std::span<const FuzzTarget> fuzzTargets();

} // namespace tandemo::fuzz
