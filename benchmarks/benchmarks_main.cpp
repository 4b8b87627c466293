// The benchmarks' entry point. Each area's benchmarks live in a file of their own; every
// result is printed with its time as a multiple of one full-frame copy ("floors").
#include "frame_floor.h"

#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

// A run whose figure is a time: a single run, or a mean or median of repetitions.
bool isTime(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_type != benchmark::BenchmarkReporter::Run::RT_Aggregate ||
           run.aggregate_name == "mean" || run.aggregate_name == "median";
}

class FloorReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> withFloors = runs;
        for (Run& run : withFloors) {
            if (run.error_occurred || !isTime(run))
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
    // Counters inline rather than in columns: the columns' header would be printed again
    // wherever two benchmarks report different counters. Colours only on a terminal.
    FloorReporter reporter(isatty(STDOUT_FILENO) ? FloorReporter::OO_Color
                                                 : FloorReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
