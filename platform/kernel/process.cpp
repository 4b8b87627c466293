/*
 * Changes what a process owns: its threads, a shared hold on its resources and sole ownership of
 * its module.
 */
#include "process.h"

#include "module_instance.h"
#include "resources/resource_file.h"

namespace ce {

Process::Process(DWORD id, std::u16string image, std::u16string commandLine)
    : id_(id), image_(std::move(image)), commandLine_(std::move(commandLine))
{
}

// Defined here because destroying the module pointer needs the complete ModuleInstance type.
Process::~Process() = default;

void Process::markEnded(std::optional<int> exitCode)
{
    running_ = false;
    exitCode_ = exitCode;
}

Thread& Process::addThread(DWORD id, bool ownsMessageLoop)
{
    // Each thread has its own allocation, so references stay valid as the vector grows; the first
    // one added is the main thread.
    threads_.push_back(std::make_unique<Thread>(id, *this, ownsMessageLoop));
    return *threads_.back();
}

void Process::setResources(std::shared_ptr<const ResourceFile> resources)
{
    resources_ = std::move(resources);
}

void Process::setModule(std::unique_ptr<ModuleInstance> module)
{
    module_ = std::move(module);
}

std::unique_ptr<ModuleInstance> Process::takeModule()
{
    return std::move(module_);
}

} // namespace ce
