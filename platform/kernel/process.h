// A simulated process: an image with its command line, threads and exit code.
#pragma once

#include "thread.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ce {

class ResourceFile;
class ModuleInstance;

// Whether a program draws for the screen's real density (it declares itself aware) or is
// run in the compatibility mode of a high-resolution screen.
enum class HighResolution { Aware, Legacy };

class Process {
  public:
    Process(DWORD id, std::u16string image, std::u16string commandLine);
    ~Process();

    DWORD id() const { return id_; }
    const std::u16string& image() const { return image_; }
    const std::u16string& commandLine() const { return commandLine_; }
    // The module instance handle of the process's image (what WinMain receives).
    HINSTANCE instance() const { return instance_; }
    void setInstance(HINSTANCE instance) { instance_ = instance; }

    // How the process sees the screen: scale 1 for an aware process and on 96-dpi screens,
    // 2 for a legacy process on a 192-dpi screen.
    int legacyScale() const { return legacyScale_; }
    void setLegacyScale(int scale) { legacyScale_ = scale < 1 ? 1 : scale; }

    bool running() const { return running_; }
    std::optional<int> exitCode() const { return exitCode_; }
    void markEnded(std::optional<int> exitCode);

    Thread& mainThread() const { return *threads_.front(); }
    const std::vector<std::unique_ptr<Thread>>& threads() const { return threads_; }
    Thread& addThread(DWORD id, bool ownsMessageLoop);

    // Resources of the image (null for images without any).
    const ResourceFile* resources() const { return resources_.get(); }
    void setResources(std::shared_ptr<const ResourceFile> resources);

    // The loaded copy of the program's module, for images that are modules.
    ModuleInstance* module() const { return module_.get(); }
    void setModule(std::unique_ptr<ModuleInstance> module);
    std::unique_ptr<ModuleInstance> takeModule();

  private:
    DWORD id_;
    std::u16string image_;
    std::u16string commandLine_;
    HINSTANCE instance_ = nullptr;
    int legacyScale_ = 1;
    bool running_ = true;
    std::optional<int> exitCode_;
    std::vector<std::unique_ptr<Thread>> threads_;
    std::shared_ptr<const ResourceFile> resources_;
    std::unique_ptr<ModuleInstance> module_;
};

} // namespace ce
