// libFuzzer target: the .res reader with the menu, dialog, bitmap and icon resources in it.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzResourceFile(data, size);
    return 0;
}
