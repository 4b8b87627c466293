// libFuzzer target: the registry file reader (registry.reg).
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzRegistryFile(data, size);
    return 0;
}
