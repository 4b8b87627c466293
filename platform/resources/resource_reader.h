// Bounds-checked reading of binary resource data (menu and dialog templates): little-endian
// words, UTF-16 strings and "string or ordinal" fields. Reading past the end sets failed()
// and yields zeros, so a parser checks once at the end of each record.
#pragma once

#include "windef.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ce {

// A "string or ordinal" field: 0x0000 (none), 0xFFFF followed by a 16-bit ordinal, or a
// zero-terminated UTF-16 string.
struct NameOrOrdinal {
    bool present = false;
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::u16string name;
};

class ResourceReader {
  public:
    ResourceReader(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0)
    {
    }

    bool failed() const { return failed_; }
    size_t offset() const { return offset_; }
    size_t remaining() const { return failed_ ? 0 : size_ - offset_; }
    bool atEnd() const { return remaining() == 0; }

    uint16_t word();
    uint32_t dword();
    int16_t shortValue() { return static_cast<int16_t>(word()); }
    uint8_t byte();
    // A zero-terminated UTF-16 string; a missing terminator fails.
    std::u16string string();
    NameOrOrdinal nameOrOrdinal();
    // Skips to the next multiple of `alignment` from the start of the data.
    void align(size_t alignment);
    void skip(size_t count);

  private:
    bool take(size_t count);

    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
    bool failed_ = false;
};

} // namespace ce
