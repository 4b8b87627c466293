// The registry of a state folder through whole emulator runs: a file with text that is not
// UTF-8 is reported, loses nothing after the bad bytes, dumps, and is written back valid.
#include "emulator_test_support.h"
#include "file_bytes.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace {

using namespace emutest;

TEST(EmulatorRegistry, InvalidTextInTheStateRegistryIsReportedKeptAndDumped)
{
    WorkingFolder folder;
    std::filesystem::path state = folder / "state";
    std::filesystem::create_directories(state);
    const std::string damaged = "Windows Registry Editor Version 5.00\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\n"
                                "\"Name\"=\"hello w\xf6rld\"\n";
    tandemo::test::writeFile(state / "registry.reg", damaged);
    folder.write("run.script", "dump during.json\n");
    ce::emu::SessionOptions options = scriptOptions(folder / "run.script");
    options.stateDir = state;
    options.dump = folder / "end.json";

    testing::internal::CaptureStderr();
    RunResult first = run(options);
    std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_NE(reported.find("registry.reg:3: text that is not valid UTF-8"), std::string::npos)
        << reported;
    EXPECT_EQ(tandemo::test::readFile(state / "registry.reg.damaged"), damaged);
    for (const char* dump : {"during.json", "end.json"}) {
        SCOPED_TRACE(dump);
        nlohmann::json values =
            readJson(folder / dump)["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
        EXPECT_EQ(values["Name"]["data"], "hello w\xEF\xBF\xBDrld");
    }
    std::string written = tandemo::test::readFile(state / "registry.reg");
    EXPECT_EQ(ce::invalidUtf8Offset(written), std::string::npos) << written;

    // The next run reads the file as written without a complaint.
    testing::internal::CaptureStderr();
    RunResult second = run(options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(readJson(folder / "end.json")["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\"
                                                        "Tandemo"]["Name"]["data"],
              "hello w\xEF\xBF\xBDrld");
}

} // namespace
