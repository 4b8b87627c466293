// A resource found in a module's resource file: the file, kept alive, and its entry.
#pragma once

#include "resource_file.h"

#include <cstdint>
#include <memory>
#include <span>

namespace ce {

struct FoundResource {
    std::shared_ptr<const ResourceFile> file;
    const ResourceFile::Entry* entry = nullptr;

    std::span<const uint8_t> data() const { return file->data(*entry); }
};

} // namespace ce
