// How the device's entry points are made failable. Each failable entry point of
// entry_points.h is implemented as ce::entry::NAME, with the type the public header declares
// (a variadic one takes a va_list in place of "..."); the exported function of that name, made
// in device/entry_points_api.cpp, fails as its row says when a fault is aimed at it and
// otherwise calls the implementation. Infallible entry points are exported as themselves.
#pragma once

#include "aygshell.h"
#include "commctrl.h"
#include "commdlg.h"
#include "imgdecmp.h"
#include "strsafe.h"
#include "windows.h"

#include <cstdarg>
#include <cstddef>
#include <tuple>

namespace ce {

// The parts of an entry point's type: its result, its named parameters, its implementation's
// type.
template <typename Function> struct EntryPointType;

template <typename R, typename... A> struct EntryPointType<R(A...)> {
    using Result = R;
    using Parameters = std::tuple<A...>;
    using Implementation = R(A...);
};

template <typename R, typename... A> struct EntryPointType<R(A..., ...)> {
    using Result = R;
    using Parameters = std::tuple<A...>;
    using Implementation = R(A..., va_list);
};

template <typename Function> using EntryResult = typename EntryPointType<Function>::Result;
template <typename Function, size_t I>
using EntryParameter = std::tuple_element_t<I, typename EntryPointType<Function>::Parameters>;
template <typename Function>
constexpr size_t entryParameters = std::tuple_size_v<typename EntryPointType<Function>::Parameters>;
template <typename Function>
using EntryImplementation = typename EntryPointType<Function>::Implementation;

// How a failing entry point tells its error (the ERROR column of entry_points.h).
struct ErrorReport {
    enum class Channel { None, LastError, DialogError };
    Channel channel = Channel::None;
    DWORD code = 0;
};

namespace failure {

constexpr ErrorReport lastError(DWORD code)
{
    return {ErrorReport::Channel::LastError, code};
}
constexpr ErrorReport dialogError(DWORD code)
{
    return {ErrorReport::Channel::DialogError, code};
}
// The result is the error code.
constexpr ErrorReport returned{};
// The documentation gives no last error for the failure.
constexpr ErrorReport untold{};
// The RESULT of a function without one.
constexpr int nothing = 0;

} // namespace failure

// The implementations of the failable entry points.
namespace entry {
#define CE_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR) EntryImplementation<decltype(::NAME)> NAME;
#define CE_VARIADIC_ENTRY_POINT                         CE_ENTRY_POINT
#define CE_INFALLIBLE_ENTRY_POINT(NAME)
#include "entry_points.h"
#undef CE_ENTRY_POINT
#undef CE_VARIADIC_ENTRY_POINT
#undef CE_INFALLIBLE_ENTRY_POINT
} // namespace entry

} // namespace ce
