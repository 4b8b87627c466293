/*
 * Builds resource types and names from ordinals, strings or Win32 arguments and compares them.
 * isOrdinal_ decides whether id_ or name_ counts, so ordinal 5 and the text "5" do not match.
 */
#include "resource_name.h"

#include "base/text.h"

namespace ce {

ResourceName ResourceName::ordinal(uint16_t id)
{
    ResourceName result;
    result.id_ = id;
    return result;
}

ResourceName ResourceName::text(std::u16string name)
{
    ResourceName result;
    result.isOrdinal_ = false;
    result.name_ = std::move(name);
    return result;
}

std::optional<ResourceName> ResourceName::fromWin32(LPCWSTR name)
{
    if (name == nullptr)
        return std::nullopt;
    auto value = reinterpret_cast<uintptr_t>(name);
    // A value that fits in 16 bits is an id, not an address, and must be caught before view reads
    // it as a string.
    if ((value >> 16) == 0)
        return ordinal(static_cast<uint16_t>(value));
    std::u16string_view text = view(name);
    // "#123" names the ordinal 123.
    if (text.size() > 1 && text.size() <= 6 && text[0] == u'#') {
        uint32_t id = 0;
        bool digits = true;
        for (char16_t c : text.substr(1)) {
            digits = digits && c >= u'0' && c <= u'9';
            id = id * 10 + static_cast<uint32_t>(c - u'0');
        }
        // Six characters leave room for five digits. "#65535" becomes an ordinal, while "#65536"
        // and "#12a" fall through and stay text.
        if (digits && id <= 0xFFFF)
            return ordinal(static_cast<uint16_t>(id));
    }
    return ResourceName::text(std::u16string(text));
}

bool ResourceName::matches(const ResourceName& other) const
{
    if (isOrdinal_ != other.isOrdinal_)
        return false;
    return isOrdinal_ ? id_ == other.id_ : equalsIgnoreCase(name_, other.name_);
}

std::string ResourceName::describe() const
{
    return isOrdinal_ ? std::to_string(id_) : "\"" + utf16ToUtf8(name_) + "\"";
}

} // namespace ce
