// libFuzzer target: the dialog template reader.
#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tandemo::fuzz::fuzzDialogTemplate(data, size);
    return 0;
}
