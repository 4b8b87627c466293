// libFuzzer target: the UTF-16 to UTF-8 converter.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzUtf16ToUtf8(data, size);
    return 0;
}
