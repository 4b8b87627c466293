// The window manager against desktop Win32: each scenario of tests/conformance runs on a
// fresh device and its trace must equal the one recorded on the reference implementation
// (<scenario>.wine), once the expected differences (<scenario>.ce) are applied.
#include "device/device.h"
#include "kernel/kernel.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tandemo::conformance {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kSources = TANDEMO_CONFORMANCE_SOURCES;
const fs::path kModules = TANDEMO_CONFORMANCE_MODULES;

// Device time a scenario may take (timers) before it counts as hung.
constexpr uint32_t kTimeLimitMs = 10'000;
// Each advance moves the device's clock by this much, so a scenario gets at most 10000 / 10 = 1000
// advances.
constexpr uint32_t kTimeStepMs = 10;

// A file that cannot be opened gives no lines and no error. The callers rely on it: a scenario
// without a .ce file has no differences, and one that wrote no trace compares as empty.
Lines readLines(const fs::path& path)
{
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Traces with CRLF line ends must compare equal to those with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One expected difference: the fixture lines it replaces, what the device prints instead
// (nothing when the lines are absent) and why.
struct Difference {
    // Only checked for being empty; its text does not appear in the failure messages.
    std::string reason;
    Lines fixture;
    // Empty when the device prints nothing in place of the fixture lines, which removes them.
    Lines device;
    // Counts from 1; 0 means that the block has not begun.
    int sourceLine = 0;
};

// Reads <scenario>.ce: blocks separated by blank lines, each "# reason" lines, then
// "- fixture line" and "+ device line" lines. Malformed blocks are reported in `errors`.
std::vector<Difference> readDifferences(const fs::path& path, std::vector<std::string>& errors)
{
    std::vector<Difference> differences;
    Difference block;
    // Ends the current block and starts an empty one. A block with nothing in it is passed over,
    // so several blank lines in a row do no harm. A faulty block is reported but still kept.
    auto close = [&](int lineNumber) {
        if (block.reason.empty() && block.fixture.empty() && block.device.empty())
            return;
        if (block.reason.empty())
            errors.push_back("difference at line " + std::to_string(block.sourceLine) +
                             " gives no reason");
        // Without a fixture line nothing says where the device lines belong: an empty search would
        // match right at the cursor.
        if (block.fixture.empty())
            errors.push_back("difference at line " + std::to_string(block.sourceLine) +
                             " names no fixture line");
        differences.push_back(block);
        block = Difference{};
        (void)lineNumber;
    };
    Lines lines = readLines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        int number = static_cast<int>(i + 1);
        if (line.empty()) {
            close(number);
            continue;
        }
        if (block.sourceLine == 0)
            block.sourceLine = number;
        // Drops the marker and the space after it. A marker alone stands for an empty line of the
        // trace.
        std::string text = line.size() > 2 ? line.substr(2) : "";
        if (line[0] == '#') {
            // A reason that follows fixture or device lines opens a new block even without a blank
            // line between them.
            if (!block.fixture.empty() || !block.device.empty()) {
                close(number);
                // Closing reset the block after its line number was set above, so the number is
                // set again for the new one.
                block.sourceLine = number;
            }
            block.reason += (block.reason.empty() ? "" : " ") + line.substr(1);
        } else if (line.rfind("- ", 0) == 0 || line == "-") {
            block.fixture.push_back(text);
        } else if (line.rfind("+ ", 0) == 0 || line == "+") {
            block.device.push_back(text);
        } else {
            errors.push_back("line " + std::to_string(number) + " of " + path.filename().string() +
                             " is neither a reason, a fixture line nor a device line");
        }
    }
    // The last block needs no blank line after it.
    close(static_cast<int>(lines.size()));
    return differences;
}

// The fixture with the differences applied, each matched in order from where the one before
// ended. `skip` leaves one difference out (-1: none).
Lines applyDifferences(const Lines& fixture, const std::vector<Difference>& differences,
                       std::vector<std::string>& errors, int skip = -1)
{
    Lines expected;
    size_t cursor = 0;
    for (size_t d = 0; d < differences.size(); ++d) {
        const Difference& difference = differences[d];
        // The search starts at the cursor and takes the first match, so the entries must stand in
        // the order of the trace, and lines that repeat are told apart by what was matched before
        // them.
        auto found = std::search(fixture.begin() + static_cast<long>(cursor), fixture.end(),
                                 difference.fixture.begin(), difference.fixture.end());
        // The cursor stays where it was, so one entry that matches nothing does not keep the later
        // ones from applying.
        if (found == fixture.end()) {
            errors.push_back("the difference at line " + std::to_string(difference.sourceLine) +
                             " names fixture lines not found (after line " +
                             std::to_string(cursor) + ")");
            continue;
        }
        size_t at = static_cast<size_t>(found - fixture.begin());
        expected.insert(expected.end(), fixture.begin() + static_cast<long>(cursor), found);
        // A skipped difference is still searched for and still moves the cursor, so the later ones
        // match the same lines as without the skip; only its replacement text changes.
        const Lines& replacement =
            static_cast<int>(d) == skip ? difference.fixture : difference.device;
        expected.insert(expected.end(), replacement.begin(), replacement.end());
        cursor = at + difference.fixture.size();
    }
    expected.insert(expected.end(), fixture.begin() + static_cast<long>(cursor), fixture.end());
    return expected;
}

// A line diff of the expected and the actual trace: " " both, "-" expected only, "+" the
// device only.
std::string lineDiff(const Lines& expected, const Lines& actual)
{
    size_t n = expected.size();
    size_t m = actual.size();
    // common[i][j] is the length of the longest common subsequence of the lines from i and from j
    // on. The extra row and column of zeros stand for an exhausted side.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the end, since each cell needs the one below, the one to the right and the one
    // diagonal to both.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::ostringstream out;
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out << "  " << expected[i++] << "\n";
            // The test for i == n comes first, so the table is not read past its last row. On a
            // tie the device's line is printed before the expected one.
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            out << "+ " << actual[j++] << "\n";
        } else {
            out << "- " << expected[i++] << "\n";
        }
    }
    return out.str();
}

// Runs one scenario on a fresh device (no shell, as a bare desktop) and returns its trace.
Lines runOnDevice(const std::string& scenario)
{
    // Declared before the device, so the folder outlives it.
    tandemo::test::TempDir state;
    ce::Device device(*ce::DeviceProfile::find("qvga"), state.path());
    // Widens character by character, which holds for the ASCII names in the table.
    std::u16string image(scenario.begin(), scenario.end());
    image += u".exe";
    device.kernel().registerModule(image, kModules / (scenario + ".so"), "");
    // The argument is a device path; the root of the device is the state folder, where the trace
    // is read below.
    ce::Process* process = device.kernel().launch(image, u"\\trace.txt");
    // The text becomes the trace, so the failure shows in the diff like any other difference.
    if (process == nullptr)
        return {"(the scenario did not start)"};
    // The limit counts the device's clock and not real time.
    for (uint32_t waited = 0; process->running() && waited < kTimeLimitMs; waited += kTimeStepMs)
        device.advance(kTimeStepMs);
    Lines trace = readLines(state.path() / "trace.txt");
    // Added after the file's own lines, so a scenario that hangs fails even if its trace up to
    // then is complete.
    if (process->running())
        trace.push_back("(the scenario did not end)");
    return trace;
}

class Conformance : public ::testing::TestWithParam<const char*> {};

TEST_P(Conformance, TraceMatchesTheReferenceOnceTheExpectedDifferencesApply)
{
    std::string scenario = GetParam();
    Lines fixture = readLines(kSources / (scenario + ".wine"));
    // Stops here, since a missing fixture reads as empty and would compare with nothing.
    ASSERT_FALSE(fixture.empty()) << "no fixture " << scenario << ".wine";

    std::vector<std::string> errors;
    std::vector<Difference> differences = readDifferences(kSources / (scenario + ".ce"), errors);
    Lines expected = applyDifferences(fixture, differences, errors);
    // Faulty or unmatched entries fail the test even when the traces turn out equal, but the
    // scenario still runs.
    for (const std::string& error : errors)
        ADD_FAILURE() << scenario << ".ce: " << error;

    Lines actual = runOnDevice(scenario);
    if (actual == expected)
        return;
    std::ostringstream stale;
    // Leaves out one difference at a time and compares again. An entry is named only when it alone
    // explains the mismatch.
    for (size_t d = 0; d < differences.size(); ++d) {
        // These errors were already reported by the first pass, so they are dropped.
        std::vector<std::string> ignored;
        if (applyDifferences(fixture, differences, ignored, static_cast<int>(d)) == actual)
            stale << "\nthe difference at line " << differences[d].sourceLine << " of " << scenario
                  << ".ce no longer occurs: the device prints the fixture's lines";
    }
    ADD_FAILURE() << scenario << ": the device's trace differs (- expected, + device):\n"
                  << lineDiff(expected, actual) << stale.str();
}

// The scenarios, one program each in tests/conformance.
const char* const kScenarios[] = {
    "activation",      "dialog",      "edit_windowpos", "hide_active", "move_size",
    "nested_position", "next_active", "other_thread",   "popup_menu",  "property_sheet",
    "subclass",        "timers",      "topmost",
};

// The scenario's name becomes the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, Conformance, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST(ConformanceScenarios, EveryScenarioProgramHasAFixtureAndIsRun)
{
    for (const auto& entry : fs::directory_iterator(kSources)) {
        // conformance.c is not a scenario, so it needs neither a table entry nor a fixture.
        if (entry.path().extension() != ".c" || entry.path().stem() == "conformance")
            continue;
        std::string name = entry.path().stem().string();
        // The name is a std::string, so the search compares text and not pointers.
        EXPECT_TRUE(std::find(std::begin(kScenarios), std::end(kScenarios), name) !=
                    std::end(kScenarios))
            << name << ".c is not in the table of scenarios";
        EXPECT_TRUE(fs::exists(kSources / (name + ".wine"))) << name << " has no fixture";
    }
}

// The differences machinery itself: a replaced line, an absent line, and a stale entry.
TEST(ConformanceDifferences, ReplaceRemoveAndReportWhatNoLongerMatches)
{
    tandemo::test::TempDir dir;
    fs::path file = dir.path() / "sample.ce";
    std::ofstream(file) << "# moves differ\n- a: WM_MOVE 1,2\n+ a: WM_MOVE 3,4\n\n"
                        << "# not sent\n- a: WM_SIZE\n\n"
                        << "# gone\n- a: WM_TIMER\n";
    std::vector<std::string> errors;
    std::vector<Difference> differences = readDifferences(file, errors);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_TRUE(errors.empty());
    Lines fixture = {"== x", "a: WM_MOVE 1,2", "a: WM_SIZE", "== y"};
    Lines expected = applyDifferences(fixture, differences, errors);
    EXPECT_EQ(expected, (Lines{"== x", "a: WM_MOVE 3,4", "== y"}));
    ASSERT_EQ(errors.size(), 1u) << "the WM_TIMER entry matches nothing";
    EXPECT_NE(errors[0].find("line 8"), std::string::npos) << errors[0];

    // Opening the file again empties it. The single line has no reason and no blank line after it,
    // so the final close must report it.
    std::ofstream(file) << "- a: WM_MOVE 1,2\n";
    errors.clear();
    readDifferences(file, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no reason"), std::string::npos);
}

TEST(ConformanceDifferences, DiffMarksMissingAndExtraLines)
{
    // After "a", dropping "b" keeps "c" in common while skipping "c" keeps nothing, so "- b" comes
    // first; "d" is left over on the device's side.
    EXPECT_EQ(lineDiff({"a", "b", "c"}, {"a", "c", "d"}), "  a\n- b\n  c\n+ d\n");
}

} // namespace
} // namespace tandemo::conformance
