// libFuzzer target: DecompressImageIndirect with BMP, GIF and JPEG files.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzDecompressImage(data, size);
    return 0;
}
