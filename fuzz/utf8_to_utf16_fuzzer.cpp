// libFuzzer target: the UTF-8 to UTF-16 converter.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzUtf8ToUtf16(data, size);
    return 0;
}
