// Processes, threads, images and the scheduler of the simulated device.
#pragma once

#include "base/device_current.h"

#include "device_files.h"
#include "process.h"
#include "scheduler.h"

#include "base/clock.h"
#include "base/device_profile.h"
#include "base/faults.h"
#include "base/legacy_scaling.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ce {

class Fiber;
class ModuleInstance;
class WindowSystem;

// Starts a built-in, event-driven image (the shell, a sample application): creates its
// windows and returns. The process lives on until it ends itself (WM_QUIT) or is killed.
using BuiltinEntry = std::function<void(Process& process)>;

class Kernel : public DeviceCurrent<Kernel> {
  public:
    // The device's files live under `stateDir`; `faults` leaves resources out.
    Kernel(const DeviceProfile& profile, std::filesystem::path stateDir, Clock& clock,
           const Faults& faults);
    ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // The window manager, which sits above the kernel; set once it exists. Until then no
    // thread has anything to retrieve and a process leaves no windows behind.
    void attachWindowSystem(WindowSystem* windows) { windows_ = windows; }
    WindowSystem* windowSystem() const { return windows_; }

    // A built-in image is a legacy program unless registered as high-resolution aware.
    void registerBuiltin(std::u16string image, BuiltinEntry entry,
                         HighResolution resolution = HighResolution::Legacy);
    // A program built as a loadable module with its compiled resources (.res); it is
    // high-resolution aware when its resources hold HI_RES_AWARE of type CEUX, not 0.
    void registerModule(std::u16string image, std::filesystem::path module,
                        std::filesystem::path resources);
    bool knowsImage(std::u16string_view image) const;

    // Starts a new process of that image (case-insensitive name) with that command line and
    // runs it until it waits. Null when the image is unknown or cannot be loaded.
    Process* launch(std::u16string_view image, std::u16string_view commandLine);

    // Ends a process from outside: its windows are destroyed without messages.
    void kill(Process& process);
    // At the device's end: kills every process still running and unwinds the stack of
    // every fiber left waiting (theirs and those of processes killed before), so what lives
    // on those stacks is freed. Nothing is scheduled after it.
    void shutdown();
    // Ends a process normally with its exit code (WM_QUIT of an event-driven process, or
    // the entry point's return).
    void endProcess(Process& process, int exitCode);

    Process* findProcess(DWORD pid) const;
    Thread* findThread(DWORD tid) const;
    const std::vector<std::unique_ptr<Process>>& processes() const { return processes_; }

    // The thread whose code is running now; the device's own thread when none is.
    Thread& currentThread() const { return *current_; }
    Process& currentProcess() const { return current_->process(); }
    // The process whose code runs now: the current thread's, unless a CodeScope says
    // otherwise (one process's window procedure installed on another's window).
    Process& codeProcess() const { return code_ ? *code_ : currentProcess(); }
    // How that process sees the screen.
    LegacyScaling callerScaling() const { return LegacyScaling(codeProcess().legacyScale()); }
    // Whether any process sees the screen at another scale (a legacy program on a VGA
    // screen). Until one does, nothing is converted and whose code runs changes nothing, so
    // the window manager skips both.
    bool scalesSomeProcess() const { return scalesSomeProcess_; }
    // What a CodeScope set (null for none): a thread that yields inside one takes it along.
    Process* codeScopeProcess() const { return code_; }
    void resumeCodeScope(Process* process) { code_ = process; }

    // Makes `thread` the current thread for the lifetime of the scope: window procedures
    // run as the thread of their window.
    class ThreadScope {
      public:
        explicit ThreadScope(Thread& thread);
        ThreadScope(Kernel& kernel, Thread& thread);
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

      private:
        Kernel& kernel_;
        Thread* previous_;
        Process* previousCode_;
    };

    // Makes `process` (null: the device's own code) the code process for the lifetime of the
    // scope.
    class CodeScope {
      public:
        CodeScope(Kernel& kernel, Process* process);
        ~CodeScope();
        CodeScope(const CodeScope&) = delete;
        CodeScope& operator=(const CodeScope&) = delete;

      private:
        Kernel& kernel_;
        Process* previous_;
    };

    // A new thread of an existing process (the shell's SIP thread).
    Thread& createThread(Process& process, bool ownsMessageLoop);
    // A new thread of the process that runs `body` on a fiber of its own, with message
    // loops of its own (CreateThread); it runs until it first waits or ends.
    Thread& startThread(Process& process, std::function<void()> body);

    Scheduler& scheduler() { return scheduler_; }
    DeviceFiles& files() { return files_; }
    const DeviceProfile& profile() const { return profile_; }
    Clock& clock() { return clock_; }
    const Faults& faults() const { return faults_; }

  private:
    friend class ThreadScope;
    struct Image {
        BuiltinEntry builtin;
        HighResolution resolution = HighResolution::Legacy;
        std::filesystem::path module;
        std::filesystem::path resources;
    };
    void startModule(Process& process, const Image& image);
    void finishProcess(Process& process, std::optional<int> exitCode, bool sendMessages);

    const DeviceProfile& profile_;
    Clock& clock_;
    const Faults& faults_;
    WindowSystem* windows_ = nullptr;
    Scheduler scheduler_;
    DeviceFiles files_;
    std::map<std::u16string, Image> images_;
    std::vector<std::unique_ptr<Process>> processes_;
    DWORD nextId_ = 0x100;
    std::unique_ptr<Process> deviceProcess_;
    std::vector<std::unique_ptr<ModuleInstance>> abandonedModules_;
    // Fibers of killed processes, kept until shutdown(): a process killed from inside may
    // still be running on its fiber further up the stack.
    struct AbandonedFiber {
        Thread* thread;
        std::unique_ptr<Fiber> fiber;
    };
    std::vector<AbandonedFiber> abandonedFibers_;
    Thread* current_ = nullptr;
    Process* code_ = nullptr;
    bool scalesSomeProcess_ = false;
};

} // namespace ce
