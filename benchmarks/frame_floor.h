// The floor the device's benchmarks are read against: one copy of a whole QVGA frame
// (240 x 320 pixels of 32 bits), the least work a composed screen can cost.
#pragma once

namespace tandemo::bench {

// The median time of one full-frame memcpy on this machine, measured once per process.
double frameCopySeconds();

} // namespace tandemo::bench
