// Window classes and their registry: classes of a module instance are seen by windows
// created with that instance; system classes (CS_GLOBALCLASS, or registered without an
// instance) are seen by everyone. Class names compare without regard to case.
#pragma once

#include "windows.h"

#include <memory>
#include <string>
#include <vector>

namespace ce {

class WindowClass {
  public:
    WindowClass(const WNDCLASSW& description, LONG procToken, ATOM atom);

    const std::u16string& name() const { return name_; }
    ATOM atom() const { return atom_; }
    UINT style() const { return style_; }
    LONG procToken() const { return procToken_; }
    WNDPROC procedure() const { return procedure_; }
    int classExtraBytes() const { return classExtra_; }
    int windowExtraBytes() const { return windowExtra_; }
    HINSTANCE instance() const { return instance_; }
    HICON icon() const { return icon_; }
    HCURSOR cursor() const { return cursor_; }
    HBRUSH background() const { return background_; }
    bool global() const { return global_; }
    // The description as GetClassInfoW reports it.
    WNDCLASSW description() const;

  private:
    std::u16string name_;
    ATOM atom_;
    UINT style_;
    LONG procToken_;
    WNDPROC procedure_;
    int classExtra_;
    int windowExtra_;
    HINSTANCE instance_;
    HICON icon_;
    HCURSOR cursor_;
    HBRUSH background_;
    bool global_;
};

class ClassRegistry {
  public:
    // Null when a class of that name is already visible to that instance in the same scope.
    std::shared_ptr<WindowClass> add(const WNDCLASSW& description, LONG procToken);
    // The instance's own class first, then a system class.
    std::shared_ptr<WindowClass> find(std::u16string_view name, HINSTANCE instance) const;
    std::shared_ptr<WindowClass> findByAtom(ATOM atom, HINSTANCE instance) const;
    bool remove(std::u16string_view name, HINSTANCE instance);
    // Process end: every class the instance registered goes, global ones included, as on
    // Windows CE.
    void removeInstance(HINSTANCE instance);

  private:
    // Class atoms run from 0xC000 to 0xFFFF; a freed one is taken again after a full round.
    ATOM takeAtom();

    std::vector<std::shared_ptr<WindowClass>> classes_;
    ATOM nextAtom_ = kFirstAtom;
    static constexpr ATOM kFirstAtom = 0xC000;
};

} // namespace ce
