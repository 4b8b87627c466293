/*
 * Keeps window classes as records without setters and finds them by name or atom.
 * ClassRegistry::add() rejects a clash within the same scope, draws an atom from takeAtom() and
 * stores the new WindowClass in one vector, which the other registry methods search from front to
 * back. Records are handed out as shared_ptr, so one that is removed lives on while a caller still
 * holds it.
 */
#include "window_class.h"

#include "base/text.h"

#include <algorithm>

namespace ce {

// Negative extra byte counts become 0, so readers of the sizes need no check of their own.
WindowClass::WindowClass(const WNDCLASSW& description, LONG procToken, ATOM atom)
    : name_(view(description.lpszClassName)), atom_(atom), style_(description.style),
      procToken_(procToken), procedure_(description.lpfnWndProc),
      classExtra_(std::max(0, description.cbClsExtra)),
      windowExtra_(std::max(0, description.cbWndExtra)), instance_(description.hInstance),
      icon_(description.hIcon), cursor_(description.hCursor),
      background_(description.hbrBackground),
      global_((description.style & CS_GLOBALCLASS) != 0 || description.hInstance == nullptr)
{
}

WNDCLASSW WindowClass::description() const
{
    WNDCLASSW d{};
    d.style = style_;
    d.lpfnWndProc = procedure_;
    d.cbClsExtra = classExtra_;
    d.cbWndExtra = windowExtra_;
    d.hInstance = instance_;
    d.hIcon = icon_;
    d.hCursor = cursor_;
    d.hbrBackground = background_;
    d.lpszMenuName = nullptr;
    // This pointer leads into name_, so the returned structure must not outlive the WindowClass.
    d.lpszClassName = reinterpret_cast<LPCWSTR>(name_.c_str());
    return d;
}

std::shared_ptr<WindowClass> ClassRegistry::add(const WNDCLASSW& description, LONG procToken)
{
    std::u16string_view name = view(description.lpszClassName);
    bool global = (description.style & CS_GLOBALCLASS) != 0 || description.hInstance == nullptr;
    for (const auto& existing : classes_) {
        // Scope is part of the key: a global class and an instance's class may share a name, as
        // may classes of two instances. Two global classes clash whatever their instances are.
        if (existing->global() == global && equalsIgnoreCase(existing->name(), name) &&
            (global || existing->instance() == description.hInstance))
            return nullptr;
    }
    ATOM atom = takeAtom();
    if (atom == 0)
        return nullptr;
    auto added = std::make_shared<WindowClass>(description, procToken, atom);
    classes_.push_back(added);
    return added;
}

ATOM ClassRegistry::takeAtom()
{
    // The bound gives 0x4000 tries, one for each atom from 0xC000 to 0xFFFF, so 0 comes back only
    // when all are taken.
    for (int tried = 0; tried <= 0xFFFF - kFirstAtom; ++tried) {
        ATOM atom = nextAtom_;
        nextAtom_ = atom == 0xFFFF ? kFirstAtom : static_cast<ATOM>(atom + 1);
        bool inUse = std::any_of(classes_.begin(), classes_.end(),
                                 [atom](const auto& c) { return c->atom() == atom; });
        if (!inUse)
            return atom;
    }
    return 0;
}

std::shared_ptr<WindowClass> ClassRegistry::find(std::u16string_view name, HINSTANCE instance) const
{
    std::shared_ptr<WindowClass> system;
    for (const auto& c : classes_) {
        if (!equalsIgnoreCase(c->name(), name))
            continue;
        if (!c->global() && c->instance() == instance)
            return c;
        if (c->global() && !system)
            system = c;
    }
    return system;
}

std::shared_ptr<WindowClass> ClassRegistry::findByAtom(ATOM atom, HINSTANCE instance) const
{
    for (const auto& c : classes_) {
        if (c->atom() == atom && (c->global() || c->instance() == instance))
            return c;
    }
    return nullptr;
}

bool ClassRegistry::remove(std::u16string_view name, HINSTANCE instance)
{
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](const auto& c) {
        return equalsIgnoreCase(c->name(), name) && (c->instance() == instance || c->global());
    });
    if (it == classes_.end())
        return false;
    classes_.erase(it);
    return true;
}

void ClassRegistry::removeInstance(HINSTANCE instance)
{
    // System classes registered without an instance also hold a null instance, and a null argument
    // would erase them all.
    if (instance == nullptr)
        return;
    classes_.erase(std::remove_if(classes_.begin(), classes_.end(),
                                  [instance](const auto& c) { return c->instance() == instance; }),
                   classes_.end());
}

} // namespace ce
