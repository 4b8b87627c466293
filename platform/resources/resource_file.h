// A compiled resource file (.res) of a module: resources by type and name.
// (Contract used by the kernel; the rest of the class is the resource reader's own.)
//
// The 32-bit .res format is a sequence of records, each DWORD aligned:
//   DWORD DataSize, DWORD HeaderSize,
//   TYPE and NAME, each 0xFFFF + a 16-bit ordinal or a zero-terminated UTF-16 string,
//   padding to a DWORD, DWORD DataVersion, WORD MemoryFlags, WORD LanguageId,
//   DWORD Version, DWORD Characteristics, then DataSize bytes of data.
// The first record is an empty one (both sizes 0 and 32, type and name ordinal 0), which
// tells the 32-bit format from the 16-bit one.
#pragma once

#include "resource_name.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ce {

class ResourceFile : public std::enable_shared_from_this<ResourceFile> {
  public:
    struct Entry {
        ResourceName type;
        ResourceName name;
        uint16_t language = 0;
        uint16_t memoryFlags = 0;
        uint32_t dataVersion = 0;
        uint32_t version = 0;
        uint32_t characteristics = 0;
        size_t offset = 0; // of the data in the file
        size_t size = 0;
    };

    // Reads and checks a .res file; null with a readable `error` when it is missing or
    // damaged.
    static std::shared_ptr<ResourceFile> load(const std::filesystem::path& path,
                                              std::string& error);
    // The same checks on bytes in memory.
    static std::shared_ptr<ResourceFile> parse(std::vector<uint8_t> bytes, std::string& error);
    ~ResourceFile();

    // The first resource of that type and name (any language); null when there is none.
    const Entry* find(const ResourceName& type, const ResourceName& name) const;
    bool hasType(const ResourceName& type) const;
    // The data of a resource of this file.
    std::span<const uint8_t> data(const Entry& entry) const;
    // The data of the resource of that type and name; empty when there is none.
    std::span<const uint8_t> lookup(const ResourceName& type, const ResourceName& name) const;

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    explicit ResourceFile(std::vector<uint8_t> bytes);
    bool read(std::string& error);
    // `first` stays true until the leading empty record has been read.
    bool readRecords(bool& first, std::string& error);

    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
};

} // namespace ce
