/*
 * Takes one emulator run from its options to an exit status. A Session prepares the state folder,
 * builds the device on it and registers the programs; then outputs are checked, the device boots,
 * and a script, a default run or a desktop window drives it. Results are written while the device
 * is still up, and shutdown comes last because it saves the registry. Errors travel as exceptions
 * up to runSession, which alone turns them into messages and statuses.
 */
#include "session.h"

#include "device_recording.h"
#include "message_trace.h"
#include "output_file.h"
#include "screenshot.h"
#include "script_parser.h"
#include "script_runner.h"
#include "state_dump.h"
#include "stop_signals.h"

#include "apps/sample_apps.h"
#include "desktop/desktop_run.h"
#include "device/device.h"
#include "base/device_profile.h"
#include "base/faults.h"
#include "base/text.h"
#include "kernel/device_files.h"
#include "kernel/kernel.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <unistd.h>

namespace ce::emu {

namespace {

std::filesystem::path makeTemporaryStateDir()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    // mkdtemp overwrites the six X's in place, so after the call the pattern holds the path of the
    // new folder, which is what gets returned.
    std::string pattern = (base / "tandemo-emu-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw EmulatorError("cannot make a temporary state folder in '" + base.string() + "'");
    return pattern;
}

std::filesystem::path prepareStateDir(const std::filesystem::path& dir)
{
    std::error_code error;
    if (std::filesystem::exists(dir, error)) {
        if (!std::filesystem::is_directory(dir, error))
            throw EmulatorError("--state '" + dir.string() + "' is not a folder");
    } else if (!std::filesystem::create_directories(dir, error) || error) {
        throw EmulatorError("cannot create the state folder '" + dir.string() +
                            "': " + error.message());
    }
    // The registry is written there; find out now rather than at the end.
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        throw EmulatorError("cannot write to the state folder '" + dir.string() + "'");
    return dir;
}

// Whether `path` lies in `folder`, links and ".." resolved as far as the path exists.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    // weakly_canonical yields an empty path on failure. An empty base would match every path, so
    // failure has to count as "not inside".
    if (base.empty() || resolved.empty())
        return false;
    // The comparison goes by path component, not by character: /tmp/state2 is not inside
    // /tmp/state, while /tmp/state/a/b is, because all of the folder's components are used up
    // first. The folder itself also counts as inside.
    return std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end()).first ==
           base.end();
}

DeviceProfile findProfile(const std::string& name)
{
    // The profile is copied out, so the caller may change or move it without touching the table
    // entry. An unknown name is answered with the list of known ones.
    if (const DeviceProfile* profile = DeviceProfile::find(name))
        return *profile;
    std::string names;
    for (const std::string& known : DeviceProfile::names())
        names += (names.empty() ? "" : ", ") + known;
    throw EmulatorError("unknown profile '" + name + "' (profiles: " + names + ")");
}

Faults parseFaults(const std::vector<std::string>& arguments)
{
    Faults faults;
    for (const std::string& argument : arguments) {
        try {
            // A malformed argument is reported as an EmulatorError that names the option, since
            // the text of the exception alone would not tell the user where it came from.
            faults.add(argument);
        } catch (const std::invalid_argument& error) {
            throw EmulatorError(std::string("--fault: ") + error.what());
        }
    }
    return faults;
}

// Copies the program's help files into the device's \Windows folder, over older copies, as
// the program's installer would. A file that cannot be copied is left out.
void installHelpFiles(Device& device, const std::filesystem::path& helpDir)
{
    // Every file system call here takes an error code, so a missing or unreadable help folder
    // never stops the start. An error while stepping through the folder ends the loop with the
    // files copied so far.
    std::error_code error;
    if (!std::filesystem::is_directory(helpDir, error))
        return;
    std::filesystem::directory_iterator entry(helpDir, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file(error))
            continue;
        std::u16string name = utf8ToUtf16(entry->path().filename().string());
        std::optional<std::filesystem::path> target =
            device.kernel().files().hostPath(u"\\Windows\\" + name);
        // create_directories also returns false when the folder already exists, so only false
        // together with an error code means failure.
        std::error_code failure;
        if (!target ||
            (!std::filesystem::create_directories(target->parent_path(), failure) && failure))
            continue;
        std::filesystem::copy_file(entry->path(), *target,
                                   std::filesystem::copy_options::overwrite_existing, failure);
    }
}

} // namespace

std::filesystem::path executableFolder()
{
    // The link in /proc names the running binary itself, whatever the current folder is. Where it
    // cannot be read, the current folder stands in.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Returns false only when the module or its resource file is missing. The sample applications and
// the help files are already in place by then, so the device stays usable without tandemo.exe.
bool registerImages(Device& device, const std::filesystem::path& binDir)
{
    registerSampleApps(device.kernel());
    installHelpFiles(device, binDir / "help");
    std::error_code error;
    if (!std::filesystem::is_regular_file(binDir / "tandemo.so", error) ||
        !std::filesystem::is_regular_file(binDir / "tandemo.res", error))
        return false;
    device.kernel().registerModule(u"tandemo.exe", binDir / "tandemo.so", binDir / "tandemo.res");
    return true;
}

Session::Session(SessionOptions options) : options_(std::move(options))
{
    // The profile and the faults are parsed before any folder is made, so a mistyped option leaves
    // nothing behind on disk.
    DeviceProfile profile = findProfile(options_.profile);
    Faults faults = parseFaults(options_.faults);
    if (options_.stateDir) {
        stateDir_ = prepareStateDir(*options_.stateDir);
    } else {
        stateDir_ = makeTemporaryStateDir();
        temporaryState_ = true;
    }
    device_ = std::make_unique<Device>(std::move(profile), stateDir_, std::move(faults));
    if (options_.traceClass)
        trace_ = std::make_unique<MessageTrace>(
            *device_, options_.traceOutput ? *options_.traceOutput : std::cout,
            *options_.traceClass);
    // A missing program is no error yet, because a script may never launch it. The reason is kept
    // for makeRunner and launchDefaultApplications to report when it matters.
    std::filesystem::path binDir = options_.binDir.empty() ? executableFolder() : options_.binDir;
    if (!registerImages(*device_, binDir))
        missingProgram_ = "no tandemo.so and tandemo.res in '" + binDir.string() + "'";
}

Session::~Session()
{
    // The order matters: the recording and the trace were built on the device and must go before
    // it, and the device must be gone before its state folder is deleted. A folder named by the
    // user is kept.
    recording_.reset();
    trace_.reset();
    device_.reset();
    if (temporaryState_) {
        std::error_code error;
        std::filesystem::remove_all(stateDir_, error);
    }
}

// Meant to run before boot, so that an output that cannot be written is found before time is spent
// on the run. A bad option becomes an EmulatorError, a bad path in a script a ScriptError with its
// line. Script paths inside the state folder are passed over here.
void Session::checkOutputs(const Script* script) const
{
    for (const auto& output : {options_.screenshot, options_.dump, options_.record}) {
        try {
            if (output)
                checkWritable(*output);
        } catch (const std::runtime_error& error) {
            throw EmulatorError(error.what());
        }
    }
    if (script == nullptr)
        return;
    for (const ScriptCommand& command : script->commands) {
        if ((command.kind != ScriptCommand::Kind::Dump &&
             command.kind != ScriptCommand::Kind::Screenshot &&
             command.kind != ScriptCommand::Kind::Record) ||
            isInside(command.text, stateDir_))
            continue;
        try {
            checkWritable(command.text);
        } catch (const std::runtime_error& failure) {
            throw ScriptError(command.line, failure.what(), script->file);
        }
    }
}

void Session::boot()
{
    // The recording is created before the device boots, so it is already attached during the boot.
    if (options_.record) {
        try {
            recording_ = std::make_unique<DeviceRecording>(*device_, *options_.record);
        } catch (const std::runtime_error& error) {
            throw EmulatorError(error.what());
        }
    }
    device_->boot();
}

ScriptRunner Session::makeRunner()
{
    // The runner keeps a reference to the device, so it must not outlive this session. The
    // checkpoint lets a stop signal end the run between commands and during waits.
    ScriptRunner runner(*device_);
    runner.setCheckpoint(&StopSignals::checkpoint);
    if (!missingProgram_.empty())
        runner.explainUnknownImage("tandemo.exe", missingProgram_);
    return runner;
}

void Session::runScript(const Script& script)
{
    makeRunner().run(script);
}

void Session::launchDefaultApplications()
{
    // Checked first, so that no other application is started for a run that cannot succeed.
    if (!missingProgram_.empty())
        throw EmulatorError("cannot start tandemo.exe: " + missingProgram_);
    for (const char16_t* image : kDefaultApplications) {
        if (device_->kernel().launch(image, u"") == nullptr)
            throw EmulatorError("cannot start " + utf16ToUtf8(image));
        // Each application handles its pending work before the next one starts; tandemo.exe comes
        // last, after the defaults have settled.
        device_->runUntilIdle();
    }
    if (device_->kernel().launch(u"tandemo.exe", u"") == nullptr)
        throw EmulatorError("cannot start tandemo.exe");
    device_->runUntilIdle();
}

void Session::runDefault()
{
    launchDefaultApplications();
    // Waiting through a runner rather than on the device directly brings a checkpoint after each
    // 1000 ms of device time, so a signal can cut the run short.
    makeRunner().wait(kDefaultRunMs);
}

void Session::runInteractive(std::ostream& errors)
{
    // The desktop is set up before anything is launched, so a failure here can still fall back to
    // a headless run on an untouched device.
    std::unique_ptr<DesktopRun> desktop;
    if (SdlVideo::displayNamed()) {
        try {
            desktop = std::make_unique<DesktopRun>(*device_);
        } catch (const DesktopUnavailable&) {
            desktop.reset();
        }
    }
    if (!desktop) {
        errors << "tandemo-emu: no display; running headless (use --headless to say so)\n";
        // runSession installs no signal handling for interactive runs, so the fallback brings its
        // own. The checkpoint below has to come before this object goes out of scope.
        StopSignals stopSignals;
        runDefault();
        StopSignals::checkpoint();
        return;
    }
    launchDefaultApplications();
    desktop->run();
}

void Session::writeOutputs()
{
    // Needs the device still running, so it belongs before shutdown. A failure in one output skips
    // those after it.
    try {
        if (options_.screenshot)
            writeScreenshot(*device_, *options_.screenshot);
        if (options_.dump)
            writeStateDump(*device_, *options_.dump);
        if (recording_)
            recording_->finish();
    } catch (const std::runtime_error& error) {
        throw EmulatorError(error.what());
    }
}

void Session::shutdown()
{
    if (!device_->shutdown())
        throw EmulatorError("the registry could not be saved in '" + stateDir_.string() + "'");
}

// Returns 0 on success, 1 on an error, and a status derived from the signal when the run was
// stopped. The Session lives inside the try block, so it is destroyed, temporary folder included,
// before a handler prints its message.
int runSession(const SessionOptions& options, std::ostream& errors)
{
    // Headless runs stop cleanly on SIGINT and SIGTERM; the desktop window has its own
    // handling (SDL turns them into a quit).
    std::optional<StopSignals> stopSignals;
    if (options.script || options.headless)
        stopSignals.emplace();
    try {
        std::optional<Script> script;
        if (options.script) {
            try {
                // The script is parsed before the Session exists, so a syntax error costs neither
                // a state folder nor a boot.
                script = ScriptParser::parseFile(*options.script);
            } catch (const ScriptError&) {
                // Passed on unchanged, so that the handler below cannot turn it into an
                // EmulatorError and the final handler can print it without the program's prefix.
                throw;
            } catch (const std::runtime_error& error) {
                throw EmulatorError(error.what());
            }
        }
        Session session(options);
        session.checkOutputs(script ? &*script : nullptr);
        session.boot();
        if (script)
            session.runScript(*script);
        else if (options.headless)
            session.runDefault();
        else
            session.runInteractive(errors);
        // Catches a signal that arrived after the last checkpoint of the run; the outputs are then
        // not written.
        StopSignals::checkpoint();
        session.writeOutputs();
        // A fault that never took effect is only a warning: the status stays 0.
        for (const std::string& function : session.device().faults().unusedCallFaults())
            errors << "tandemo-emu: --fault fail:" << function
                   << " made no call fail (not called so often)\n";
        session.shutdown();
        return 0;
    } catch (const RunStopped& stop) {
        errors << "tandemo-emu: " << stop.what() << "\n";
        return exitStatusOfStop(stop.signal());
    } catch (const ScriptError& error) {
        errors << error.what() << "\n";
        return 1;
    } catch (const EmulatorError& error) {
        errors << "tandemo-emu: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        errors << "tandemo-emu: " << error.what() << "\n";
        return 1;
    }
}

} // namespace ce::emu
