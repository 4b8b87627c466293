// tandemo-emu run as a child process, for what only a process shows: its exit status, a
// signal sent to it, a limit on the size of the files it writes, folder permissions that
// hold even for root.
#pragma once

#include "session.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace emutest {

struct ChildOptions {
    // RLIMIT_FSIZE: a write past it fails with EFBIG, as on a full disk.
    std::optional<rlim_t> fileSizeLimit;
    // TMPDIR, where the run makes its temporary state folder.
    std::optional<std::filesystem::path> temporaryFolder;
};

class EmulatorChild {
  public:
    // Starts tandemo-emu in the current folder, its standard output and error in `output`.
    EmulatorChild(std::vector<std::string> arguments, const std::filesystem::path& output,
                  const ChildOptions& options = {})
        : output_(output)
    {
        std::filesystem::path binary = ce::emu::executableFolder() / "tandemo-emu";
        arguments.insert(arguments.begin(), binary.string());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0)
            becomeEmulator(binary, argv.data(), output, options);
    }
    ~EmulatorChild()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    EmulatorChild(const EmulatorChild&) = delete;
    EmulatorChild& operator=(const EmulatorChild&) = delete;

    pid_t pid() const { return pid_; }

    // The wait status once it ended, nothing when it still runs after `timeout`.
    std::optional<int> wait(std::chrono::milliseconds timeout)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!status_) {
            int status = 0;
            pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_)
                status_ = status;
            else if (done < 0 || std::chrono::steady_clock::now() >= end)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }
    // Its exit status, -1 when a signal ended it or it did not end within a minute.
    int exitStatus()
    {
        std::optional<int> status = wait(std::chrono::minutes(1));
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
    std::string output() const
    {
        std::ifstream in(output_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    // In the child: never returns.
    [[noreturn]] static void becomeEmulator(const std::filesystem::path& binary, char** argv,
                                            const std::filesystem::path& output,
                                            const ChildOptions& options);

    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

inline void EmulatorChild::becomeEmulator(const std::filesystem::path& binary, char** argv,
                                          const std::filesystem::path& output,
                                          const ChildOptions& options)
{
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        ::_exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    // The signals as a shell's foreground job has them.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (options.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Root passes every permission check; without these capabilities after exec, folder
    // permissions hold for it as for anyone else.
    if (::geteuid() == 0) {
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    if (options.temporaryFolder)
        ::setenv("TMPDIR", options.temporaryFolder->c_str(), 1);
    ::execv(binary.c_str(), argv);
    ::_exit(127);
}

} // namespace emutest
