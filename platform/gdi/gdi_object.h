// GDI objects and the handle table that maps HGDIOBJ values to them.
#pragma once

#include "base/handle_table.h"
#include "windef.h"

#include <cstdint>
#include <memory>

namespace ce {

enum class GdiObjectKind { Pen, Brush, Font, Bitmap, DeviceContext };

class GdiObject {
  public:
    virtual ~GdiObject() = default;
    virtual GdiObjectKind kind() const = 0;

    // Device contexts this object is selected into; a selected object cannot be deleted.
    int selections() const { return selections_; }
    void selected() { ++selections_; }
    void deselected() { --selections_; }

  private:
    int selections_ = 0;
};

// Handles are small numbers well above the values of the system colour brushes
// ((HBRUSH)(COLOR_WINDOW + 1) and so on) and are never reused, so a stale handle is found
// stale.
class GdiObjectTable {
  public:
    // Adds the object; a permanent one (stock objects, system colour brushes) ignores
    // deletion.
    HGDIOBJ add(std::shared_ptr<GdiObject> object, bool permanent = false);
    std::shared_ptr<GdiObject> find(HGDIOBJ handle) const;
    template <class T> std::shared_ptr<T> findAs(HGDIOBJ handle, GdiObjectKind kind) const
    {
        auto object = find(handle);
        if (!object || object->kind() != kind)
            return nullptr;
        return std::static_pointer_cast<T>(object);
    }
    // The same without taking a share of the object, for a call that is done with it before
    // any object can be deleted.
    GdiObject* lookup(HGDIOBJ handle) const;
    template <class T> T* lookupAs(HGDIOBJ handle, GdiObjectKind kind) const
    {
        GdiObject* object = lookup(handle);
        return object && object->kind() == kind ? static_cast<T*>(object) : nullptr;
    }
    bool isPermanent(HGDIOBJ handle) const;
    // Forgets the handle; false when it is unknown.
    bool remove(HGDIOBJ handle);

    static constexpr uintptr_t firstHandle = 0x1000;
    static constexpr uintptr_t handleStep = 4;

  private:
    struct Entry {
        std::shared_ptr<GdiObject> object;
        bool permanent = false;
    };
    HandleTable<Entry> entries_{firstHandle, handleStep};
};

} // namespace ce
