// The fuzz corpora replayed as ordinary tests: every file of fuzz/corpus/TARGET, the crash
// inputs kept there among them, fed to the entry function its fuzz target calls. An input that
// once broke a parser fails here again if the fault comes back.
#include "file_bytes.h"

#include "fuzz_entry_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

namespace tandemo::fuzz {

// Test names and failure messages show the target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out)
{
    *out << target.name;
}

} // namespace tandemo::fuzz

namespace {

namespace fs = std::filesystem;
using tandemo::fuzz::FuzzTarget;

std::vector<fs::path> corpusFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryInputRunsClean)
{
    const FuzzTarget& target = GetParam();
    const fs::path folder = fs::path(TANDEMO_FUZZ_CORPUS) / target.name;
    ASSERT_TRUE(fs::is_directory(folder)) << "no corpus folder " << folder;
    const std::vector<fs::path> files = corpusFiles(folder);
    ASSERT_FALSE(files.empty()) << "the corpus " << folder << " is empty";
    for (const fs::path& file : files) {
        const std::string bytes = tandemo::test::readFile(file);
        try {
            target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        } catch (const tandemo::fuzz::FuzzFinding& finding) {
            ADD_FAILURE() << file.filename() << ": " << finding.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << file.filename() << ": unexpected exception: " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::ValuesIn(tandemo::fuzz::fuzzTargets().begin(),
                                             tandemo::fuzz::fuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
