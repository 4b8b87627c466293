// The 32-bit tokens that stand for window procedures in window longs. A procedure gets
// its token on first use and keeps it; a token passes through unchanged.
#pragma once

#include "windows.h"

#include <map>
#include <vector>

namespace ce {

class WindowProcedures {
  public:
    // The token of a real procedure, issuing one on first use; a token is returned as it
    // is. 0 for a null procedure.
    LONG tokenFor(WNDPROC procedure);
    // The procedure a token (or a real procedure's address) stands for; null for an
    // unknown token.
    WNDPROC resolve(LONG token) const;
    // A value received as WNDPROC that may be a token widened to a pointer.
    WNDPROC resolvePointer(WNDPROC maybeToken) const;
    bool isToken(uintptr_t value) const;

    // The process whose code a procedure is (the first to register or install it); 0, the
    // device's, for the procedures of the system's classes.
    void noteOwner(WNDPROC procedure, DWORD processId);
    DWORD ownerOf(WNDPROC procedure) const;

  private:
    static constexpr LONG kFirstToken = 0x0CE00010;
    static constexpr LONG kTokenStep = 0x10;
    std::map<WNDPROC, LONG> tokens_;
    std::vector<WNDPROC> procedures_;
    std::map<WNDPROC, DWORD> owners_;
};

} // namespace ce
