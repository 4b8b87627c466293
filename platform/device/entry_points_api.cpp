// The exported failable entry points: each row of base/entry_points.h becomes the function of
// that name, which fails as the row says when a fault is aimed at the call and otherwise hands
// the call to its implementation, ce::entry::NAME. Every entry point keeps a frame of its own,
// so that failInjected can tell a program's call from the device's own.
#include "base/entry_point.h"
#include "base/faults.h"
#include "commdlg/common_dialogs.h"

using namespace ce::failure;

namespace {

void tell(const ce::ErrorReport& error)
{
    switch (error.channel) {
    case ce::ErrorReport::Channel::None: break;
    case ce::ErrorReport::Channel::LastError: SetLastError(error.code); break;
    case ce::ErrorReport::Channel::DialogError:
        if (ce::CommonDialogs* dialogs = ce::CommonDialogs::current())
            dialogs->setExtendedError(error.code);
        break;
    }
}

} // namespace

// The named parameters of entry point F, a0 to a11, and the arguments passing them on.
#define CE_PARAMETER(F, I) ce::EntryParameter<F, I> a##I
#define CE_PARAMETERS_0(F)
#define CE_PARAMETERS_1(F)  CE_PARAMETER(F, 0)
#define CE_PARAMETERS_2(F)  CE_PARAMETERS_1(F), CE_PARAMETER(F, 1)
#define CE_PARAMETERS_3(F)  CE_PARAMETERS_2(F), CE_PARAMETER(F, 2)
#define CE_PARAMETERS_4(F)  CE_PARAMETERS_3(F), CE_PARAMETER(F, 3)
#define CE_PARAMETERS_5(F)  CE_PARAMETERS_4(F), CE_PARAMETER(F, 4)
#define CE_PARAMETERS_6(F)  CE_PARAMETERS_5(F), CE_PARAMETER(F, 5)
#define CE_PARAMETERS_7(F)  CE_PARAMETERS_6(F), CE_PARAMETER(F, 6)
#define CE_PARAMETERS_8(F)  CE_PARAMETERS_7(F), CE_PARAMETER(F, 7)
#define CE_PARAMETERS_9(F)  CE_PARAMETERS_8(F), CE_PARAMETER(F, 8)
#define CE_PARAMETERS_10(F) CE_PARAMETERS_9(F), CE_PARAMETER(F, 9)
#define CE_PARAMETERS_11(F) CE_PARAMETERS_10(F), CE_PARAMETER(F, 10)
#define CE_PARAMETERS_12(F) CE_PARAMETERS_11(F), CE_PARAMETER(F, 11)
#define CE_ARGUMENTS_0
#define CE_ARGUMENTS_1     a0
#define CE_ARGUMENTS_2     CE_ARGUMENTS_1, a1
#define CE_ARGUMENTS_3     CE_ARGUMENTS_2, a2
#define CE_ARGUMENTS_4     CE_ARGUMENTS_3, a3
#define CE_ARGUMENTS_5     CE_ARGUMENTS_4, a4
#define CE_ARGUMENTS_6     CE_ARGUMENTS_5, a5
#define CE_ARGUMENTS_7     CE_ARGUMENTS_6, a6
#define CE_ARGUMENTS_8     CE_ARGUMENTS_7, a7
#define CE_ARGUMENTS_9     CE_ARGUMENTS_8, a8
#define CE_ARGUMENTS_10    CE_ARGUMENTS_9, a9
#define CE_ARGUMENTS_11    CE_ARGUMENTS_10, a10
#define CE_ARGUMENTS_12    CE_ARGUMENTS_11, a11
#define CE_LAST_ARGUMENT_1 a0
#define CE_LAST_ARGUMENT_2 a1
#define CE_LAST_ARGUMENT_3 a2

// The start of an entry point: the row's parameter count checked against the declaration, and
// the failure when a fault is aimed at this call.
#define CE_FAIL_WHEN_INJECTED(NAME, PARAMETERS, RESULT, ERROR)                                     \
    static_assert(ce::entryParameters<decltype(::NAME)> == PARAMETERS,                             \
                  #NAME " takes another number of parameters than its row says");                  \
    if (ce::failInjected(ce::EntryPointId::NAME)) {                                                \
        tell(ERROR);                                                                               \
        return static_cast<ce::EntryResult<decltype(::NAME)>>(RESULT);                             \
    }

#define CE_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR)                                            \
    extern "C" ce::EntryResult<decltype(::NAME)> NAME(                                             \
        CE_PARAMETERS_##PARAMETERS(decltype(::NAME)))                                              \
    {                                                                                              \
        CE_FAIL_WHEN_INJECTED(NAME, PARAMETERS, RESULT, ERROR)                                     \
        return ce::entry::NAME(CE_ARGUMENTS_##PARAMETERS);                                         \
    }

#define CE_VARIADIC_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR)                                   \
    extern "C" ce::EntryResult<decltype(::NAME)> NAME(                                             \
        CE_PARAMETERS_##PARAMETERS(decltype(::NAME)), ...)                                         \
    {                                                                                              \
        CE_FAIL_WHEN_INJECTED(NAME, PARAMETERS, RESULT, ERROR)                                     \
        va_list arguments;                                                                         \
        va_start(arguments, CE_LAST_ARGUMENT_##PARAMETERS);                                        \
        ce::EntryResult<decltype(::NAME)> result =                                                 \
            ce::entry::NAME(CE_ARGUMENTS_##PARAMETERS, arguments);                                 \
        va_end(arguments);                                                                         \
        return result;                                                                             \
    }

#define CE_INFALLIBLE_ENTRY_POINT(NAME)

#include "base/entry_points.h"
