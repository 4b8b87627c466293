// The benchmarks' entry point. Each area's benchmarks live in a file of their own; every
// result is printed with its time as a multiple of one full-frame copy ("floors").
#include "frame_floor.h"

#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

class FloorReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> withFloors = runs;
        for (Run& run : withFloors) {
            if (run.error_occurred || run.aggregate_unit == benchmark::StatisticUnit::kPercentage)
                continue;
            double seconds =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            run.counters["floors"] =
                benchmark::Counter(seconds / tandemo::bench::frameCopySeconds());
        }
        ConsoleReporter::ReportRuns(withFloors);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colours only on a terminal, as the library's own reporter chooses.
    FloorReporter reporter(isatty(STDOUT_FILENO) ? FloorReporter::OO_ColorTabular
                                                 : FloorReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
