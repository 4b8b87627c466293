/*
 * Keeps the registry tree in memory: a key owns its sub-keys through shared pointers and points
 * back to its parent with a raw pointer. Lookups scan linearly and ignore case, and the create and
 * set paths search first, so two names differing only in case never coexist under one key. Removal
 * detaches the whole subtree but leaves the objects usable for whoever still holds them. The free
 * functions walk or extend the tree one path part at a time.
 */
#include "registry_key.h"

#include "base/text.h"

#include <algorithm>

namespace ce {

RegistryKey::RegistryKey(std::u16string name, RegistryKey* parent)
    : name_(std::move(name)), parent_(parent)
{
}

// Recurses up to the root. A deleted key has lost its parent, so its path is just its own name.
std::u16string RegistryKey::path() const
{
    if (parent_ == nullptr)
        return name_;
    return parent_->path() + u'\\' + name_;
}

std::shared_ptr<RegistryKey> RegistryKey::child(std::u16string_view name) const
{
    for (const auto& key : children_) {
        if (equalsIgnoreCase(key->name_, name))
            return key;
    }
    return nullptr;
}

std::shared_ptr<RegistryKey> RegistryKey::createChild(std::u16string_view name, bool& created)
{
    if (auto existing = child(name)) {
        created = false;
        return existing;
    }
    created = true;
    children_.push_back(std::make_shared<RegistryKey>(std::u16string(name), this));
    return children_.back();
}

bool RegistryKey::removeChild(std::u16string_view name)
{
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& key) { return equalsIgnoreCase(key->name_, name); });
    if (it == children_.end())
        return false;
    (*it)->markDeleted();
    children_.erase(it);
    return true;
}

// A handle may keep any key of the removed subtree alive after its parent object is gone, so each
// one drops its raw parent pointer here before it could dangle.
void RegistryKey::markDeleted()
{
    deleted_ = true;
    parent_ = nullptr;
    for (const auto& key : children_)
        key->markDeleted();
}

// The pointer refers into the value list; adding or removing a value can invalidate it.
const RegistryValue* RegistryKey::value(std::u16string_view name) const
{
    for (const RegistryValue& entry : values_) {
        if (equalsIgnoreCase(entry.name, name))
            return &entry;
    }
    return nullptr;
}

void RegistryKey::setValue(std::u16string_view name, DWORD type, std::vector<uint8_t> data)
{
    for (RegistryValue& entry : values_) {
        if (equalsIgnoreCase(entry.name, name)) {
            entry.type = type;
            entry.data = std::move(data);
            return;
        }
    }
    values_.push_back(RegistryValue{std::u16string(name), type, std::move(data)});
}

bool RegistryKey::removeValue(std::u16string_view name)
{
    auto it = std::find_if(values_.begin(), values_.end(), [&](const RegistryValue& entry) {
        return equalsIgnoreCase(entry.name, name);
    });
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

std::shared_ptr<RegistryKey> descendant(std::shared_ptr<RegistryKey> key,
                                        std::span<const std::u16string_view> parts)
{
    for (std::u16string_view part : parts) {
        if (!key)
            break;
        key = key->child(part);
    }
    return key;
}

std::shared_ptr<RegistryKey> createDescendant(std::shared_ptr<RegistryKey> key,
                                              std::span<const std::u16string_view> parts,
                                              bool& createdLast, bool& createdAny)
{
    size_t depth = 0;
    // Counts the levels above the start key; the root itself is 0. A key at depth 510 with three
    // more parts would reach 513, over the limit of 512, and is refused before anything is
    // created.
    for (const RegistryKey* up = key.get(); up->parent() != nullptr; up = up->parent())
        ++depth;
    if (depth + parts.size() > maxKeyDepth)
        return nullptr;
    for (std::u16string_view part : parts) {
        // Overwritten on each step, so it ends up describing the last part, while createdAny is
        // only ever raised and must be initialised by the caller.
        key = key->createChild(part, createdLast);
        if (createdLast)
            createdAny = true;
    }
    return key;
}

} // namespace ce
