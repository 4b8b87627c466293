// A private copy of a program module loaded into the device: its own process-wide objects,
// constructed when it is loaded and destroyed when it is unloaded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace ce {

class ModuleInstance {
  public:
    // Copies the module file and loads the copy with local symbol binding, so that every
    // instance has its own data. Static constructors run here, on the caller's thread.
    static std::unique_ptr<ModuleInstance> load(const std::filesystem::path& module,
                                                std::string& error);
    // Leaves the module loaded: a killed instance must not run its exit actions.
    ~ModuleInstance();

    void* symbol(const char* name) const;
    // Runs the static destructors (the instance's exit actions) and unloads the copy.
    void unload();

  private:
    explicit ModuleInstance(void* handle) : handle_(handle) {}
    void* handle_;
};

} // namespace ce
