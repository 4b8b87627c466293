/*
 * Process id plus atomic counter keeps the folders of concurrent tests apart.
 */
#include "temp_dir.h"

#include <atomic>
#include <string>
#include <system_error>

#include <unistd.h>

namespace tandemo::test {

TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tandemo-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // A recycled process id may have left files here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // A throwing removal would terminate the program from this destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace tandemo::test
