// SIGINT and SIGTERM during a headless run. The handler only notes the signal; the run looks
// at its checkpoints (between script commands, within long waits) and stops there, so the
// device shuts down and the temporary state folder is removed as after an error.
#pragma once

#include <exception>
#include <string>

namespace ce::emu {

// Thrown at a checkpoint after a stop signal arrived.
class RunStopped : public std::exception {
  public:
    explicit RunStopped(int signal);
    int signal() const { return signal_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    int signal_;
    std::string message_;
};

class StopSignals {
  public:
    // Catches SIGINT and SIGTERM until destroyed (one instance at a time), unless they are
    // ignored. A second signal of the same kind ends the process at once, as without the
    // handler, should the run never reach a checkpoint.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived, or 0.
    static int pending();
    // Throws RunStopped when a signal arrived.
    static void checkpoint();
};

// The exit status of a run stopped by `signal`, as a shell reports a process it ended.
constexpr int exitStatusOfStop(int signal)
{
    return 128 + signal;
}

} // namespace ce::emu
