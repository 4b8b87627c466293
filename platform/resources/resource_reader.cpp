/*
 * Reads binary data through a cursor that take guards. Once a read does not fit, failed_ stays
 * set, and later reads return zeros without moving the cursor.
 */
#include "resource_reader.h"

namespace ce {

bool ResourceReader::take(size_t count)
{
    // offset_ never passes size_, so this subtraction cannot wrap, whereas offset_ + count could.
    if (failed_ || count > size_ - offset_) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t ResourceReader::byte()
{
    if (!take(1))
        return 0;
    return data_[offset_++];
}

uint16_t ResourceReader::word()
{
    if (!take(2))
        return 0;
    uint16_t value = static_cast<uint16_t>(data_[offset_] | (data_[offset_ + 1] << 8));
    offset_ += 2;
    return value;
}

uint32_t ResourceReader::dword()
{
    // Separate statements fix the order, low word first; inside one expression the order of the
    // two calls would be unspecified.
    uint32_t low = word();
    uint32_t high = word();
    return low | (high << 16);
}

std::u16string ResourceReader::string()
{
    std::u16string text;
    while (!failed_) {
        char16_t c = static_cast<char16_t>(word());
        if (failed_ || c == 0)
            break;
        text.push_back(c);
    }
    return failed_ ? std::u16string() : text;
}

NameOrOrdinal ResourceReader::nameOrOrdinal()
{
    NameOrOrdinal field;
    uint16_t first = word();
    if (failed_ || first == 0)
        return field;
    field.present = true;
    if (first == 0xFFFF) {
        field.isOrdinal = true;
        field.ordinal = word();
        return field;
    }
    // This word was already consumed while testing for a marker, so it is put in front of the rest
    // of the string.
    field.name.push_back(static_cast<char16_t>(first));
    field.name += string();
    return field;
}

void ResourceReader::align(size_t alignment)
{
    size_t misalignment = offset_ % alignment;
    if (misalignment == 0)
        return;
    // At offset 5 with alignment 4, padding is 3 and the cursor moves to 8.
    size_t padding = alignment - misalignment;
    // Padding at the very end of the data may be missing; that is not an error.
    offset_ = padding > size_ - offset_ ? size_ : offset_ + padding;
}

void ResourceReader::skip(size_t count)
{
    if (take(count))
        offset_ += count;
}

} // namespace ce
