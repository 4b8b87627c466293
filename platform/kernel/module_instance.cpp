/*
 * Gives each load of a shared library its own file on disk, because the dynamic loader returns the
 * object it already has when the same file is opened twice. A load copies the module, opens the
 * copy and deletes it again; failures come back as null with the error text filled in. The handle
 * kept then serves symbol lookups until unload closes it.
 */
#include "module_instance.h"

#include <atomic>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace ce {

namespace {

std::filesystem::path copyFolder()
{
    return std::filesystem::temp_directory_path() /
           ("tandemo-modules-" + std::to_string(static_cast<long>(getpid())));
}

} // namespace

std::unique_ptr<ModuleInstance> ModuleInstance::load(const std::filesystem::path& module,
                                                     std::string& error)
{
    static std::atomic<unsigned> counter{0};
    std::error_code failure;
    std::filesystem::path folder = copyFolder();
    std::filesystem::create_directories(folder, failure);
    // The counter keeps names apart within the process: two loads of app.so become 1-app.so and
    // 2-app.so.
    std::filesystem::path copy =
        folder / (std::to_string(++counter) + "-" + module.filename().string());
    // This call sets or clears the error code anew, so a folder that could not be created shows up
    // here as a failed copy.
    std::filesystem::copy_file(module, copy, std::filesystem::copy_options::overwrite_existing,
                               failure);
    if (failure) {
        error = "cannot copy module " + module.string() + ": " + failure.message();
        return nullptr;
    }
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The mapping stays valid once loaded; the copy itself is not needed any more, nor the
    // folder once no other copy is in it.
    std::filesystem::remove(copy, failure);
    std::filesystem::remove(folder, failure);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load module " + module.string() + ": " + (reason ? reason : "unknown");
        return nullptr;
    }
    return std::unique_ptr<ModuleInstance>(new ModuleInstance(handle));
}

ModuleInstance::~ModuleInstance() = default;

void* ModuleInstance::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void ModuleInstance::unload()
{
    // Clearing the handle makes a second unload do nothing and later symbol lookups return null.
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

} // namespace ce
