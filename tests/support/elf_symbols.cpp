/*
 * Lists the C function names in an object file's dynamic symbol table by loading the whole file
 * and reading its structures in place. dynamicFunctions goes from the ELF header to the section
 * headers, then from each dynamic symbol section to its linked string table, and filters the
 * symbols through wanted. Offsets taken from the file go through ElfImage, which answers null
 * outside the bytes, so a truncated or unreadable file gives fewer names or none.
 */
#include "elf_symbols.h"

#include <elf.h>

#include <fstream>
#include <iterator>
#include <string_view>

namespace tandemo::test {

namespace {

// The file's bytes, with checked views into them.
class ElfImage {
  public:
    explicit ElfImage(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    template <typename T> const T* at(uint64_t offset) const
    {
        // Comparing with the bytes left, not adding sizeof(T) to the offset, keeps a huge offset
        // from wrapping past the check. With 100 bytes and a 64-byte T, offset 36 passes and 37
        // gives null.
        return offset <= bytes_.size() && sizeof(T) <= bytes_.size() - offset
                   ? reinterpret_cast<const T*>(bytes_.data() + offset)
                   : nullptr;
    }
    // The zero-terminated name at `offset`, or null when it runs past the end.
    const char* name(uint64_t offset) const
    {
        if (offset >= bytes_.size())
            return nullptr;
        size_t end = bytes_.find('\0', offset);
        return end == std::string::npos ? nullptr : bytes_.data() + offset;
    }

  private:
    std::string bytes_;
};

bool wanted(const Elf64_Sym& symbol, Symbols which)
{
    if (ELF64_ST_BIND(symbol.st_info) != STB_GLOBAL)
        return false;
    unsigned type = ELF64_ST_TYPE(symbol.st_info);
    if (which == Symbols::Exported)
        return type == STT_FUNC && symbol.st_shndx != SHN_UNDEF;
    // Undefined symbols often carry no type, so an import may be STT_NOTYPE as well as STT_FUNC.
    return (type == STT_FUNC || type == STT_NOTYPE) && symbol.st_shndx == SHN_UNDEF &&
           symbol.st_name != 0;
}

} // namespace

std::set<std::string> dynamicFunctions(const std::filesystem::path& file, Symbols which)
{
    ElfImage image(file);
    const auto* header = image.at<Elf64_Ehdr>(0);
    if (header == nullptr || std::string_view(reinterpret_cast<const char*>(header->e_ident), 4) !=
                                 std::string_view(ELFMAG, SELFMAG))
        return {};
    auto section = [&](uint64_t i) {
        return image.at<Elf64_Shdr>(header->e_shoff + i * sizeof(Elf64_Shdr));
    };
    std::set<std::string> names;
    for (uint64_t i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr* symbols = section(i);
        if (symbols == nullptr || symbols->sh_type != SHT_DYNSYM)
            continue;
        // In a dynamic symbol section, sh_link is the index of the section holding its names.
        const Elf64_Shdr* strings = section(symbols->sh_link);
        for (uint64_t s = 0; strings != nullptr && s < symbols->sh_size / sizeof(Elf64_Sym); ++s) {
            const auto* symbol = image.at<Elf64_Sym>(symbols->sh_offset + s * sizeof(Elf64_Sym));
            const char* name =
                symbol != nullptr ? image.name(strings->sh_offset + symbol->st_name) : nullptr;
            if (name != nullptr && wanted(*symbol, which) &&
                std::string_view(name).substr(0, 2) != "_Z")
                names.insert(name);
        }
    }
    return names;
}

} // namespace tandemo::test
