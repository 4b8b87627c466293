/*
 * Parses a compiled resource image held in memory into a list of entries that point back into the
 * same bytes. load reads the path and hands the bytes to parse, which builds the object and lets
 * read and readRecords walk it record by record; the object is returned only when the whole walk
 * succeeds. Sizes are checked against what is left before they are used, so stored offsets and
 * sizes lie inside bytes_. The lookups depend on that, and on bytes_ and entries_ staying
 * unchanged after parsing.
 */
#include "resource_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace ce {

namespace {

// A .res file larger than this is refused rather than read into memory.
constexpr uintmax_t maxFileSize = 64u * 1024 * 1024;
constexpr size_t fixedHeaderSize = 8;     // DataSize, HeaderSize
constexpr size_t trailingHeaderSize = 16; // DataVersion ... Characteristics

// Little-endian read without a bounds check: the caller makes sure that offset + 1 is inside the
// vector. Bytes 34 12 give 0x1234.
uint16_t word(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t dword(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The cast comes before the shift because a uint16_t would be promoted to a signed int, which
    // a high word of 0x8000 or more would overflow.
    return word(bytes, offset) | (static_cast<uint32_t>(word(bytes, offset + 2)) << 16);
}

std::string hexOffset(size_t offset)
{
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "0x%zx", offset);
    return buffer;
}

// Reads a TYPE or NAME field at `offset`, which must end before `end`.
bool readName(const std::vector<uint8_t>& bytes, size_t& offset, size_t end, ResourceName& name)
{
    if (offset + 2 > end)
        return false;
    // 0xFFFF marks an ordinal and the next word is its value: FF FF 10 00 gives ordinal 16 and
    // moves offset on by 4.
    if (word(bytes, offset) == 0xFFFF) {
        if (offset + 4 > end)
            return false;
        name = ResourceName::ordinal(word(bytes, offset + 2));
        offset += 4;
        return true;
    }
    // Anything else is the first character of a string. A zero right away gives an empty text
    // name, which is not the same as ordinal 0.
    std::u16string text;
    while (offset + 2 <= end) {
        char16_t c = static_cast<char16_t>(word(bytes, offset));
        offset += 2;
        if (c == 0) {
            name = ResourceName::text(std::move(text));
            return true;
        }
        text.push_back(c);
    }
    return false; // no terminator inside the header
}

} // namespace

ResourceFile::ResourceFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

ResourceFile::~ResourceFile() = default;

std::shared_ptr<ResourceFile> ResourceFile::load(const std::filesystem::path& path,
                                                 std::string& error)
{
    std::error_code code;
    // The error_code overloads report failure through their results instead of throwing, so a bad
    // path ends in a message and a null pointer.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path.string() + ": no such resource file";
        return nullptr;
    }
    uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size > maxFileSize) {
        error = path.string() + ": resource file too large or unreadable";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // A failed open is noticed here: it sets the fail bit without the end-of-file bit, and the
    // read above then yields no bytes.
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot read the resource file";
        return nullptr;
    }
    auto file = parse(std::move(bytes), error);
    if (!file)
        error = path.string() + ": " + error;
    return file;
}

std::shared_ptr<ResourceFile> ResourceFile::parse(std::vector<uint8_t> bytes, std::string& error)
{
    // The constructor is private, so std::make_shared cannot reach it and plain new is used.
    std::shared_ptr<ResourceFile> file(new ResourceFile(std::move(bytes)));
    if (!file->read(error))
        return nullptr;
    return file;
}

bool ResourceFile::read(std::string& error)
{
    bool first = true;
    // readRecords clears first once the leading record is accepted, so its value afterwards tells
    // a foreign file from a damaged one. Three stray bytes give "not a 32-bit resource file
    // (record at offset 0x0: truncated header)". The rfind call is a starts-with test that keeps a
    // message already worded that way from being wrapped twice.
    if (!readRecords(first, error)) {
        // A file whose very first record is unreadable is not in this format at all.
        if (first && !bytes_.empty() && error.rfind("not a", 0) != 0)
            error = "not a 32-bit resource file (" + error + ")";
        return false;
    }
    return true;
}

bool ResourceFile::readRecords(bool& first, std::string& error)
{
    const size_t total = bytes_.size();
    size_t offset = 0;
    // offset is a multiple of 4 at the top of each pass and below total, so the subtractions from
    // total cannot wrap.
    while (offset < total) {
        const std::string where = "record at offset " + hexOffset(offset) + ": ";
        if (total - offset < fixedHeaderSize) {
            error = where + "truncated header";
            return false;
        }
        const size_t dataSize = dword(bytes_, offset);
        const size_t headerSize = dword(bytes_, offset + 4);
        // The smallest header is 32 bytes: 8 for the two sizes, 4 each for an ordinal type and
        // name, and 16 for the trailing fields.
        if (headerSize < fixedHeaderSize + 8 + trailingHeaderSize || headerSize % 4 != 0) {
            error = where + "bad header size " + std::to_string(headerSize);
            return false;
        }
        if (headerSize > total - offset) {
            error = where + "header size " + std::to_string(headerSize) + " runs past the end";
            return false;
        }
        const size_t headerEnd = offset + headerSize;
        // Comparing with the remaining length, rather than adding dataSize to an offset, keeps a
        // huge size from overflowing the check.
        if (dataSize > total - headerEnd) {
            error = where + "data size " + std::to_string(dataSize) + " runs past the end";
            return false;
        }
        Entry entry;
        size_t position = offset + fixedHeaderSize;
        if (!readName(bytes_, position, headerEnd, entry.type) ||
            !readName(bytes_, position, headerEnd, entry.name)) {
            error = where + "type or name runs past the header";
            return false;
        }
        // Rounds up to a DWORD boundary. With an ordinal type and the name "AB", position is 8 + 4
        // + 6 = 18 bytes into the record and becomes 20, which makes the header at least 36 bytes
        // long.
        position = (position + 3) & ~size_t(3);
        if (position + trailingHeaderSize > headerEnd) {
            error = where + "header too short for its fields";
            return false;
        }
        entry.dataVersion = dword(bytes_, position);
        entry.memoryFlags = word(bytes_, position + 4);
        entry.language = word(bytes_, position + 6);
        entry.version = dword(bytes_, position + 8);
        entry.characteristics = dword(bytes_, position + 12);
        entry.offset = headerEnd;
        entry.size = dataSize;
        // The leading record only identifies the format; it is checked and then dropped, so
        // entries_ holds real resources alone.
        if (first) {
            if (dataSize != 0 || !entry.type.isOrdinal() || entry.type.id() != 0 ||
                !entry.name.isOrdinal() || entry.name.id() != 0) {
                error = "not a 32-bit resource file (the first record is not the empty one)";
                return false;
            }
            first = false;
        } else {
            entries_.push_back(std::move(entry));
        }
        // The next record starts at a DWORD boundary; the last one's padding may be missing.
        size_t next = headerEnd + dataSize;
        // Data ending at 69 puts the next record at 72. If the file also ends at 69, offset is set
        // to total and the loop stops.
        next = (next + 3) & ~size_t(3);
        offset = next < total ? next : total;
    }
    // Reached only for zero bytes of input, since a completed pass through the loop clears first.
    if (first) {
        error = "empty resource file";
        return false;
    }
    return true;
}

// Searches in file order, so among entries that differ only in language the earliest wins. The
// pointer goes into entries_ and is valid only while this object lives.
const ResourceFile::Entry* ResourceFile::find(const ResourceName& type,
                                              const ResourceName& name) const
{
    for (const Entry& entry : entries_) {
        if (entry.type.matches(type) && entry.name.matches(name))
            return &entry;
    }
    return nullptr;
}

bool ResourceFile::hasType(const ResourceName& type) const
{
    for (const Entry& entry : entries_) {
        if (entry.type.matches(type))
            return true;
    }
    return false;
}

std::span<const uint8_t> ResourceFile::data(const Entry& entry) const
{
    // The range is used without another check, so the entry must come from this same file. The
    // span owns nothing and must not outlive the object.
    return std::span<const uint8_t>(bytes_).subspan(entry.offset, entry.size);
}

std::span<const uint8_t> ResourceFile::lookup(const ResourceName& type,
                                              const ResourceName& name) const
{
    const Entry* entry = find(type, name);
    // A resource of size zero also gives an empty span; use find to tell it from a missing one.
    return entry == nullptr ? std::span<const uint8_t>() : data(*entry);
}

} // namespace ce
