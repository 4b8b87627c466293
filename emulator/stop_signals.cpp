/*
 * Turns SIGINT and SIGTERM into a RunStopped exception at a moment the run picks. The handler
 * stores the signal number in a process-wide flag, and checkpoint, called from ordinary code,
 * throws from it. The constructor installs the handler and the destructor puts the saved actions
 * back.
 */
#include "stop_signals.h"

#include <csignal>
#include <cstring>

namespace ce::emu {

namespace {

volatile std::sig_atomic_t arrived = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
struct sigaction previous[2];

void noteSignal(int signal)
{
    arrived = signal;
}

std::string nameOf(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
    }
}

} // namespace

RunStopped::RunStopped(int signal)
    : signal_(signal), message_("stopped by " + nameOf(signal) + "; no outputs written")
{
}

StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so a signal that arrives during the setup is kept.
    arrived = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], nullptr, &previous[i]);
        // A signal ignored by whoever started the run (a background job's SIGINT) stays so.
        if (previous[i].sa_handler != SIG_IGN)
            sigaction(kStopSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &previous[i], nullptr);
    arrived = 0;
}

int StopSignals::pending()
{
    return arrived;
}

void StopSignals::checkpoint()
{
    if (int signal = arrived)
        throw RunStopped(signal);
}

} // namespace ce::emu
