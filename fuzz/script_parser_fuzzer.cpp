// libFuzzer target: the emulator's script parser.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzScriptParser(data, size);
    return 0;
}
