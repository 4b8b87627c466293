// libFuzzer target: the RT_MENU template reader.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzMenuTemplate(data, size);
    return 0;
}
