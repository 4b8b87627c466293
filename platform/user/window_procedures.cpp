/*
 * Maps window procedure pointers to small integer tokens and back by arithmetic on a vector index.
 * tokenFor appends each new procedure, so the order of that vector must stay fixed or issued
 * tokens would name other procedures. resolve and resolvePointer reverse the arithmetic once
 * isToken has accepted the value. Owning processes are kept in a separate map that the conversions
 * do not consult.
 */
#include "window_procedures.h"

namespace ce {

bool WindowProcedures::isToken(uintptr_t value) const
{
    // A token may come back widened with or without sign extension.
    uint64_t high = static_cast<uint64_t>(value) >> 32;
    if (high != 0 && high != 0xFFFFFFFFu)
        return false;
    LONG token = static_cast<LONG>(static_cast<uint32_t>(value));
    if (token < kFirstToken || (token - kFirstToken) % kTokenStep != 0)
        return false;
    size_t index = static_cast<size_t>((token - kFirstToken) / kTokenStep);
    // With three procedures stored, 0x0CE00030 gives index 2 and passes; 0x0CE00040 gives index 3
    // and is refused.
    return index < procedures_.size();
}

LONG WindowProcedures::tokenFor(WNDPROC procedure)
{
    if (procedure == nullptr)
        return 0;
    auto known = tokens_.find(procedure);
    if (known != tokens_.end())
        return known->second;
    uintptr_t value = reinterpret_cast<uintptr_t>(procedure);
    if (isToken(value))
        return static_cast<LONG>(static_cast<uint32_t>(value));
    LONG token = kFirstToken + static_cast<LONG>(procedures_.size()) * kTokenStep;
    procedures_.push_back(procedure);
    tokens_.emplace(procedure, token);
    return token;
}

WNDPROC WindowProcedures::resolve(LONG token) const
{
    uintptr_t value = static_cast<uint32_t>(token);
    if (!isToken(value))
        return nullptr;
    return procedures_[static_cast<size_t>((token - kFirstToken) / kTokenStep)];
}

WNDPROC WindowProcedures::resolvePointer(WNDPROC maybeToken) const
{
    if (maybeToken == nullptr)
        return nullptr;
    // Registered addresses are matched first, so a real procedure whose address looks like a token
    // is not mistaken for one.
    if (tokens_.count(maybeToken) != 0)
        return maybeToken;
    uintptr_t value = reinterpret_cast<uintptr_t>(maybeToken);
    if (isToken(value))
        return procedures_[static_cast<size_t>(
            (static_cast<LONG>(static_cast<uint32_t>(value)) - kFirstToken) / kTokenStep)];
    return maybeToken;
}

void WindowProcedures::noteOwner(WNDPROC procedure, DWORD processId)
{
    // emplace leaves an existing entry alone, so the first owner noted stays.
    if (procedure != nullptr && processId != 0)
        owners_.emplace(procedure, processId);
}

DWORD WindowProcedures::ownerOf(WNDPROC procedure) const
{
    auto found = owners_.find(procedure);
    return found == owners_.end() ? 0 : found->second;
}

} // namespace ce
