/*
 * Starts and ends the simulated processes and keeps track of whose code is running. launch finds
 * an image by its key, creates the Process and either calls the built-in entry on the caller's
 * stack or runs the module's WinMain on a fiber through the scheduler. Endings meet in
 * finishProcess; kill first sets the module and the fibers aside, and shutdown unwinds those
 * fibers once the scheduler has stopped. current_ and code_ hold the running thread and an
 * optional override of the code's process. The scope classes save and restore them, so scopes must
 * end in the reverse order of their creation.
 */
#include "kernel.h"

#include "base/text.h"
#include "fiber.h"
#include "module_instance.h"
#include "resources/resource_file.h"
#include "window_system.h"

#include <iostream>

namespace ce {

namespace {

// Registration and lookup both go through this key, so images that differ only in case or folder
// share one record, and the later registration wins.
std::u16string imageKey(std::u16string_view image)
{
    std::u16string key(image);
    for (char16_t& c : key)
        c = foldCase(c);
    // "\Windows\notes.exe" names the image "notes.exe".
    auto slash = key.find_last_of(u"\\/");
    if (slash != std::u16string::npos)
        key.erase(0, slash + 1);
    return key;
}

// A program module is built with 16-bit wchar_t, so its WinMain takes wchar_t* where the
// platform's LPWSTR is char16_t*: it is called through its own type.
using WinMainEntry = int (*)(HINSTANCE, HINSTANCE, wchar_t*, int);

// A module is high-resolution aware when it says so with the resource HI_RES_AWARE of type
// CEUX whose data (a WORD) is not 0; without it, or with 0, it is a legacy program.
HighResolution declaredResolution(const ResourceFile* resources)
{
    if (resources == nullptr)
        return HighResolution::Legacy;
    auto data = resources->lookup(ResourceName::text(u"CEUX"), ResourceName::text(u"HI_RES_AWARE"));
    // Data shorter than a WORD counts as legacy. Both bytes are tested, so the value 0x0100,
    // stored as 00 01, is aware too.
    bool aware = data.size() >= 2 && (data[0] != 0 || data[1] != 0);
    return aware ? HighResolution::Aware : HighResolution::Legacy;
}

} // namespace

Kernel::Kernel(const DeviceProfile& profile, std::filesystem::path stateDir, Clock& clock,
               const Faults& faults)
    : profile_(profile), clock_(clock), faults_(faults), scheduler_(*this),
      files_(std::move(stateDir))
{
    // The device's own thread: the code that drives the device when no process runs.
    deviceProcess_ = std::make_unique<Process>(0, u"(device)", u"");
    // current_ must point to a thread from here on, as currentThread() dereferences it unchecked.
    // Ids 0 and 1 lie below the first value of nextId_, and this process stays out of processes_,
    // so findProcess, findThread and shutdown do not reach it.
    current_ = &deviceProcess_->addThread(1, false);
    LegacyScaling::setCallerScaleSource([] {
        Kernel* kernel = Kernel::current();
        return kernel ? kernel->callerScaling().scale() : 1;
    });
}

// Defined here because the header only declares Fiber and ModuleInstance, and destroying the
// unique_ptrs that own them needs the full types.
Kernel::~Kernel() = default;

void Kernel::registerBuiltin(std::u16string image, BuiltinEntry entry, HighResolution resolution)
{
    Image& record = images_[imageKey(image)];
    record.builtin = std::move(entry);
    record.resolution = resolution;
    record.module.clear();
}

void Kernel::registerModule(std::u16string image, std::filesystem::path module,
                            std::filesystem::path resources)
{
    Image& record = images_[imageKey(image)];
    // An empty builtin is what makes launch treat the image as a module. The old resolution may
    // stay, since launch reads it only for built-in images.
    record.builtin = nullptr;
    record.module = std::move(module);
    record.resources = std::move(resources);
}

bool Kernel::knowsImage(std::u16string_view image) const
{
    return images_.count(imageKey(image)) != 0;
}

Process* Kernel::launch(std::u16string_view image, std::u16string_view commandLine)
{
    auto found = images_.find(imageKey(image));
    if (found == images_.end())
        return nullptr;
    const Image& record = found->second;

    // The checks that can return null come before the process is created, so a refused launch uses
    // up no id and leaves nothing in processes_.
    std::error_code missing;
    if (!record.builtin && !std::filesystem::is_regular_file(record.module, missing)) {
        std::cerr << "tandemo-emu: no module file " << record.module << " for image "
                  << utf16ToUtf8(image) << "\n";
        return nullptr;
    }
    std::shared_ptr<ResourceFile> resources;
    if (!record.builtin && !record.resources.empty()) {
        std::string error;
        resources = ResourceFile::load(record.resources, error);
        if (!resources) {
            std::cerr << "tandemo-emu: " << error << "\n";
            return nullptr;
        }
    }

    DWORD pid = nextId_;
    // The step of 8 leaves room for the main thread's pid + 1. The first process gets 0x100, its
    // main thread 0x101 and its instance handle 0x1000000; the next id handed out is 0x108.
    nextId_ += 8;
    auto owned = std::make_unique<Process>(pid, found->first, std::u16string(commandLine));
    // The Process itself is on the heap, so this reference survives a nested launch that makes
    // processes_ grow.
    Process& process = *owned;
    processes_.push_back(std::move(owned));
    process.setInstance(reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(pid) << 16));
    HighResolution resolution =
        record.builtin ? record.resolution : declaredResolution(resources.get());
    if (resolution == HighResolution::Legacy)
        process.setLegacyScale(LegacyScaling::legacyScaleOf(profile_));
    // Once set, the flag stays set, even after the scaled process has ended.
    scalesSomeProcess_ = scalesSomeProcess_ || process.legacyScale() > 1;
    process.setResources(std::move(resources));
    Thread& main = process.addThread(pid + 1, !record.builtin);

    if (record.builtin) {
        // A built-in entry has no fiber: it runs here on the caller's stack and must return. The
        // scope makes calls such as currentProcess() answer for the new process meanwhile.
        ThreadScope scope(main);
        main.setActive(true);
        record.builtin(process);
        main.setActive(false);
    } else {
        startModule(process, record);
    }
    return &process;
}

void Kernel::startModule(Process& process, const Image& image)
{
    Thread& main = process.mainThread();
    // The body keeps its own copy of the path, so registering the image again cannot change what
    // this process loads.
    std::filesystem::path modulePath = image.module;
    auto body = [this, &process, modulePath]() {
        std::string error;
        std::unique_ptr<ModuleInstance> module = ModuleInstance::load(modulePath, error);
        auto entry = module ? reinterpret_cast<WinMainEntry>(module->symbol("WinMain")) : nullptr;
        if (entry == nullptr) {
            std::cerr << "tandemo-emu: "
                      << (module ? "no WinMain in " + modulePath.string() : error) << "\n";
            // The process already exists by now, so a module that fails to load or lacks WinMain
            // shows up as exit code -1, not as a null result of launch.
            finishProcess(process, -1, false);
            return;
        }
        // The process must own the module before WinMain runs, so that kill can take it over and
        // keep its code loaded while the program waits.
        process.setModule(std::move(module));
        std::u16string commandLine = process.commandLine();
        // WinMain takes a writable, zero-terminated string, so it gets a copy that lives on the
        // fiber's stack until the body ends.
        std::vector<WCHAR> buffer(commandLine.begin(), commandLine.end());
        buffer.push_back(0);
        int exitCode = entry(process.instance(), nullptr, reinterpret_cast<wchar_t*>(buffer.data()),
                             5 /* SW_SHOW */);
        // The instance's process-wide objects end now, still as this process.
        if (ModuleInstance* loaded = process.module())
            loaded->unload();
        // This comes after the unload because it destroys the windows, which the module's exit
        // code may still use.
        finishProcess(process, exitCode, false);
    };
    main.setFiber(std::make_unique<Fiber>(std::move(body)));
    scheduler_.start(main);
}

void Kernel::kill(Process& process)
{
    if (!process.running())
        return;
    // The module stays loaded so that none of its exit actions run; a fiber is kept too, as
    // its stack may still be in use further up when a process is killed from inside.
    if (auto module = process.takeModule())
        abandonedModules_.push_back(std::move(module));
    for (const auto& thread : process.threads()) {
        if (thread->fiber() != nullptr)
            abandonedFibers_.push_back({thread.get(), thread->releaseFiber()});
    }
    // No exit code is passed, which sets a killed process apart from one that ended with a code of
    // its own.
    finishProcess(process, std::nullopt, false);
}

void Kernel::shutdown()
{
    // The scheduler stops before anything is killed or unwound, so that a message loop entered by
    // a destructor cannot wait again.
    scheduler_.stop();
    for (const auto& process : processes_) {
        if (process->running())
            kill(*process);
    }
    // The processes' windows are gone, so the destructors that run as a stack unwinds find
    // none to act on; a loop still waiting gives up, as the scheduler has stopped.
    for (AbandonedFiber& abandoned : abandonedFibers_) {
        // Destructors on the stack must see their own thread as the current one. The thread
        // pointer is still valid because processes_ is never shrunk.
        ThreadScope scope(*this, *abandoned.thread);
        abandoned.fiber->unwind();
    }
    // unwind() leaves a running fiber alone, so if shutdown was called from one, that fiber is
    // kept: its stack is still in use.
    std::erase_if(abandonedFibers_,
                  [](const AbandonedFiber& abandoned) { return abandoned.fiber->finished(); });
}

void Kernel::endProcess(Process& process, int exitCode)
{
    // A second call does nothing, so the first exit code stands.
    if (process.running())
        finishProcess(process, exitCode, false);
}

void Kernel::finishProcess(Process& process, std::optional<int> exitCode, bool sendMessages)
{
    // The windows go before the process is marked as ended, so it still counts as running while
    // they are destroyed. With no window system attached there is nothing to destroy.
    if (windows_ != nullptr)
        windows_->destroyWindowsOf(process, sendMessages);
    process.markEnded(exitCode);
}

Process* Kernel::findProcess(DWORD pid) const
{
    // Ended processes stay in the list, so their ids can still be found.
    for (const auto& process : processes_) {
        if (process->id() == pid)
            return process.get();
    }
    return nullptr;
}

Thread* Kernel::findThread(DWORD tid) const
{
    for (const auto& process : processes_) {
        for (const auto& thread : process->threads()) {
            if (thread->id() == tid)
                return thread.get();
        }
    }
    return nullptr;
}

Thread& Kernel::createThread(Process& process, bool ownsMessageLoop)
{
    DWORD tid = nextId_;
    // Ids move on by 4 here and by 8 in launch, so they remain multiples of 4 and never meet a
    // main thread's pid + 1.
    nextId_ += 4;
    return process.addThread(tid, ownsMessageLoop);
}

Thread& Kernel::startThread(Process& process, std::function<void()> body)
{
    Thread& thread = createThread(process, true);
    // The fiber must be in place before the scheduler starts the thread. The body may already have
    // ended when this method returns.
    thread.setFiber(std::make_unique<Fiber>(std::move(body)));
    scheduler_.start(thread);
    return thread;
}

// Needs a current kernel, as the pointer is dereferenced unchecked; shutdown names its kernel
// instead.
Kernel::ThreadScope::ThreadScope(Thread& thread) : ThreadScope(*Kernel::current(), thread) {}

Kernel::ThreadScope::ThreadScope(Kernel& kernel, Thread& thread)
    : kernel_(kernel), previous_(kernel.current_), previousCode_(kernel.code_)
{
    kernel_.current_ = &thread;
    // An outer CodeScope must not leak into the new thread, so codeProcess() falls back to that
    // thread's own process until the scope ends.
    kernel_.code_ = nullptr;
}

Kernel::ThreadScope::~ThreadScope()
{
    kernel_.current_ = previous_;
    kernel_.code_ = previousCode_;
}

Kernel::CodeScope::CodeScope(Kernel& kernel, Process* process)
    : kernel_(kernel), previous_(kernel.code_)
{
    // A null code_ means no override, so the device's own code is expressed by its process and not
    // by null.
    kernel_.code_ = process ? process : kernel.deviceProcess_.get();
}

Kernel::CodeScope::~CodeScope()
{
    kernel_.code_ = previous_;
}

} // namespace ce
