/*
 * Turns fault arguments into armed faults and decides, call by call, whether a platform function
 * fails. Faults keeps its call faults by function name, beside the window classes, fonts and
 * resource ids to leave out. The process-wide armedCallFaults holds a total per entry point over
 * all Faults objects, so copying, destroying, aiming and failing must each keep it in step. A
 * check by name or id looks at that total first, then at the current host and the call stack, and
 * reaches shouldFail(), which uses the fault up, last.
 */
#include "faults.h"

#include "text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <dlfcn.h>
#include <execinfo.h>
#include <stdexcept>

namespace ce {

namespace {

// A positive number: a count, a call's place, or a resource id.
int parseNumber(std::string_view text, std::string_view argument, const char* what)
{
    // from_chars accepts no leading space or plus sign and reports a number too large for an int
    // as an error. The end test refuses trailing text such as "3x", and the last test refuses 0
    // and negative numbers.
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        throw std::invalid_argument(std::string("bad ") + what + " in fault '" +
                                    std::string(argument) + "'");
    return value;
}

// Changes ASCII letters alone, whatever the locale; the bytes of other UTF-8 characters pass
// through as they are.
std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

struct EntryPoint {
    std::string_view name;
    bool canFail;
};

// Expanded from the same list in the same order as EntryPointId, so an id cast to a number is the
// index of its row here. Both entryPointIndex() and failInjectedWhenArmed() depend on that.
constexpr EntryPoint entryPoints[] = {
#define CE_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR)          {#NAME, true},
#define CE_VARIADIC_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR) {#NAME, true},
#define CE_INFALLIBLE_ENTRY_POINT(NAME)                          {#NAME, false},
#include "entry_points.h"
#undef CE_ENTRY_POINT
#undef CE_VARIADIC_ENTRY_POINT
#undef CE_INFALLIBLE_ENTRY_POINT
};

static_assert(std::size(entryPoints) == entryPointCount);

const EntryPoint* findEntryPoint(std::string_view function)
{
    for (const EntryPoint& entry : entryPoints) {
        if (entry.name == function)
            return &entry;
    }
    return nullptr;
}

int entryPointIndex(std::string_view function)
{
    const EntryPoint* entry = findEntryPoint(function);
    return entry == nullptr ? -1 : static_cast<int>(entry - entryPoints);
}

// Levenshtein distance between two lowered names.
size_t editDistance(const std::string& a, const std::string& b)
{
    // A single row of the distance table is kept. Before pass i, row[j] is the distance from the
    // first i - 1 characters of a to the first j of b; the starting row is the cost of inserting j
    // characters.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, because it is the diagonal of the
            // next column. The three candidates are a deletion, an insertion and a replacement,
            // the last free when the characters match. For "ab" and "b" the row goes from 0 1 to 1
            // 1 and then 2 1, so the distance is 1.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The "(nearest: ...)" part of a refusal.
std::string nearest(std::string_view name, const std::vector<std::string>& names)
{
    std::vector<std::string> near = nearestNames(name, names);
    return near.empty() ? std::string() : " (nearest: " + listed(near) + ")";
}

// Names must match in letter case too. Only add() checks them here: failNext() and failNth() take
// any name, and aim() gives an unknown one the entry point -1, which stays out of the totals.
void checkFunction(std::string_view function, std::string_view argument)
{
    const EntryPoint* entry = findEntryPoint(function);
    if (entry == nullptr)
        throw std::invalid_argument("fault '" + std::string(argument) +
                                    "': no platform function '" + std::string(function) + "'" +
                                    nearest(function, entryPointNames()));
    if (!entry->canFail)
        throw std::invalid_argument("fault '" + std::string(argument) +
                                    "': " + std::string(function) + " cannot fail");
}

} // namespace

const std::vector<std::string>& entryPointNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const EntryPoint& entry : entryPoints)
            all.emplace_back(entry.name);
        return all;
    }();
    return names;
}

bool isEntryPoint(std::string_view function)
{
    return findEntryPoint(function) != nullptr;
}

bool canFail(std::string_view function)
{
    const EntryPoint* entry = findEntryPoint(function);
    return entry != nullptr && entry->canFail;
}

std::vector<std::string> nearestNames(std::string_view name, const std::vector<std::string>& names,
                                      size_t count)
{
    std::string wanted = lowered(name);
    std::vector<std::pair<size_t, const std::string*>> ranked;
    for (const std::string& candidate : names)
        ranked.emplace_back(editDistance(wanted, lowered(candidate)), &candidate);
    // Comparing distances alone, with a stable sort, leaves equally near names in list order;
    // comparing whole pairs would order them by address.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    for (size_t i = 0; i < ranked.size() && i < count; ++i)
        result.push_back(*ranked[i].second);
    return result;
}

void checkFaultTarget(std::string_view argument, const FaultTargets& targets)
{
    auto colon = argument.find(':');
    // An argument without a colon passes here and is refused by add().
    if (colon == std::string_view::npos)
        return;
    std::string_view kind = argument.substr(0, colon);
    std::string wanted = lowered(argument.substr(colon + 1));
    auto has = [&](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return lowered(name) == wanted; });
    };
    std::string_view what = argument.substr(colon + 1);
    if (kind == "no-window" && !has(targets.windowClasses))
        throw std::invalid_argument("fault '" + std::string(argument) +
                                    "': the shell creates no window of class '" +
                                    std::string(what) + "'" + nearest(what, targets.windowClasses));
    if (kind == "no-font" && !has(targets.fontFamilies))
        throw std::invalid_argument("fault '" + std::string(argument) +
                                    "': the device has no font family '" + std::string(what) + "'" +
                                    nearest(what, targets.fontFamilies));
}

void Faults::add(std::string_view argument)
{
    auto colon = argument.find(':');
    if (colon == std::string_view::npos || colon + 1 == argument.size())
        throw std::invalid_argument("fault '" + std::string(argument) +
                                    "' is not KIND:WHAT (no-window, no-font, no-resource, fail)");
    std::string_view kind = argument.substr(0, colon);
    std::string_view what = argument.substr(colon + 1);
    if (kind == "no-window") {
        suppressWindow(utf8ToUtf16(what));
    } else if (kind == "no-font") {
        suppressFont(std::string(what));
    } else if (kind == "no-resource") {
        suppressResource(static_cast<unsigned>(parseNumber(what, argument, "resource id")));
    } else if (kind == "fail") {
        // With fail:F@3, `what` is "F@3", second is 1 and the number is 3, so two calls pass and
        // the third fails. With fail:F:3 the next three fail, and a bare fail:F fails one.
        // Position 0 means the name is empty.
        auto second = what.find_first_of(":@");
        if (second == 0)
            throw std::invalid_argument(
                "fault '" + std::string(argument) +
                "' names no function (fail:FUNCTION[:N] or fail:FUNCTION@N)");
        checkFunction(what.substr(0, second), argument);
        if (second == std::string_view::npos) {
            failNext(what, 1);
        } else {
            bool nth = what[second] == '@';
            int count =
                parseNumber(what.substr(second + 1), argument, nth ? "call number" : "count");
            if (nth)
                failNth(what.substr(0, second), count);
            else
                failNext(what.substr(0, second), count);
        }
    } else {
        throw std::invalid_argument("unknown fault kind '" + std::string(kind) + "'");
    }
}

// Zero before any constructor runs, so even a Faults object with static storage can count its
// faults in it.
std::array<int, entryPointCount> armedCallFaults{};

Faults::Faults(const Faults& other)
    : calls_(other.calls_), windows_(other.windows_), fonts_(other.fonts_),
      resources_(other.resources_)
{
    // The copy can fail calls independently of its source, so its armed faults are counted a
    // second time.
    countAllArmed(1);
}

// The totals stay unchanged, as this object takes over the source's share. A moved-from map need
// not be empty, so it is cleared to keep the source's destructor from subtracting that share
// again.
Faults::Faults(Faults&& other) noexcept
    : calls_(std::move(other.calls_)), windows_(std::move(other.windows_)),
      fonts_(std::move(other.fonts_)), resources_(std::move(other.resources_))
{
    // The armed faults moved along with their counts.
    other.calls_.clear();
}

Faults& Faults::operator=(Faults other) noexcept
{
    // `other` leaves with this one's old faults and takes their counts along.
    calls_.swap(other.calls_);
    windows_.swap(other.windows_);
    fonts_.swap(other.fonts_);
    resources_.swap(other.resources_);
    return *this;
}

Faults::~Faults()
{
    countAllArmed(-1);
}

// An armed fault weighs 1 however many calls it has left. Code that changes failCount or
// entryPoint therefore subtracts the fault before the change and adds it after: going from 2 calls
// to 1 leaves the total alone, going from 1 to 0 lowers it by one.
void Faults::countArmed(const CallFault& fault, int delta)
{
    if (fault.failCount > 0 && fault.entryPoint >= 0)
        armedCallFaults[static_cast<size_t>(fault.entryPoint)] += delta;
}

void Faults::countAllArmed(int delta) const
{
    for (const auto& [function, fault] : calls_)
        countArmed(fault, delta);
}

// A function has one fault at a time: a new one replaces the old along with its counters. The old
// one leaves the total before it is overwritten, since afterwards nothing would tell whether it
// had been counted.
void Faults::aim(std::string_view function, CallFault fault)
{
    fault.entryPoint = entryPointIndex(function);
    auto [it, inserted] = calls_.try_emplace(std::string(function));
    if (!inserted)
        countArmed(it->second, -1);
    it->second = fault;
    countArmed(it->second, 1);
}

// A count of 0 disarms whatever was aimed at the function before.
void Faults::failNext(std::string_view function, int count)
{
    aim(function, CallFault{0, count});
}

void Faults::failNth(std::string_view function, int n)
{
    aim(function, CallFault{n - 1, 1});
}

// Calls to let through are used up before calls to fail. After failNth(F, 3), skip is 2 and
// failCount 1: two calls return false, the third returns true, and later ones return false again.
bool Faults::shouldFail(std::string_view function)
{
    auto it = calls_.find(function);
    if (it == calls_.end())
        return false;
    CallFault& fault = it->second;
    ++fault.counted;
    if (fault.skip > 0) {
        --fault.skip;
        return false;
    }
    if (fault.failCount > 0) {
        countArmed(fault, -1);
        --fault.failCount;
        countArmed(fault, 1);
        ++fault.failed;
        return true;
    }
    return false;
}

// Changes nothing, so it can be asked before it is known whether the call counts. It is true while
// calls are still being let through, which lets those reach shouldFail() and use up skip.
bool Faults::armed(std::string_view function) const
{
    if (calls_.empty())
        return false;
    auto it = calls_.find(function);
    return it != calls_.end() && it->second.failCount > 0;
}

int Faults::callsCounted(std::string_view function) const
{
    auto it = calls_.find(function);
    return it == calls_.end() ? 0 : it->second.counted;
}

// A fault aimed anew starts with failed at 0, so its function is listed until the new fault has
// failed a call, even if the earlier one did.
std::vector<std::string> Faults::unusedCallFaults() const
{
    std::vector<std::string> unused;
    for (const auto& [function, fault] : calls_) {
        if (fault.failed == 0)
            unused.push_back(function);
    }
    return unused;
}

bool Faults::windowSuppressed(std::u16string_view className) const
{
    // Class names are stored as given, so the set's own lookup would be case-sensitive; hence the
    // walk. Fonts are lowered both when stored and when looked up, so theirs can use the set
    // directly.
    for (const std::u16string& name : windows_) {
        if (equalsIgnoreCase(name, className))
            return true;
    }
    return false;
}

bool Faults::fontSuppressed(std::string_view family) const
{
    return fonts_.count(lowered(family)) != 0;
}

bool Faults::resourceSuppressed(unsigned id) const
{
    return resources_.count(id) != 0;
}

void Faults::suppressWindow(std::u16string className)
{
    windows_.insert(std::move(className));
}

void Faults::suppressFont(std::string family)
{
    fonts_.insert(lowered(family));
}

void Faults::suppressResource(unsigned id)
{
    resources_.insert(id);
}

namespace {

// Not owned: the host must stay alive until another one or null is registered.
FaultHost* faultHost = nullptr;

// Whether the entry point `function`, which is checking for a fault now, was called by the
// device's own code (a control drawing itself, the dialog manager making a dialog's
// controls, the popup menu making its windows) rather than by a program. Read off the call
// stack: the frame of the caller of the entry point's frame. When the entry point's frame
// cannot be found (inlined), the call counts as a program's.
bool calledByThePlatform(std::string_view function)
{
    constexpr int maxFrames = 32;
    void* frames[maxFrames];
    int count = backtrace(frames, maxFrames);
    // The address of this very function tells which loaded module holds the platform's code. If
    // that lookup fails, the call counts as a program's.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&calledByThePlatform), &self) == 0 ||
        self.dli_fname == nullptr)
        return false;
    // Frame 0 is this function, and the search stops one short of the end because the match needs
    // a caller after it. dli_sname is the symbol as linked, so a C++ function with a mangled name
    // does not match the plain one.
    for (int i = 1; i + 1 < count; ++i) {
        Dl_info frame{};
        if (dladdr(frames[i], &frame) == 0 || frame.dli_sname == nullptr ||
            function != frame.dli_sname)
            continue;
        Dl_info caller{};
        return dladdr(frames[i + 1], &caller) != 0 && caller.dli_fname != nullptr &&
               std::string_view(caller.dli_fname) == self.dli_fname;
    }
    return false;
}

} // namespace

void setFaultHost(FaultHost* host)
{
    faultHost = host;
}

bool failInjectedWhenArmed(EntryPointId id)
{
    // The total that led here may come from another Faults object, so the current host's own
    // faults are asked again. The costly stack walk waits until those tests pass, and shouldFail()
    // comes last because it changes the counters: a call by the platform must not use up a fault
    // meant for a program.
    std::string_view function = entryPoints[static_cast<size_t>(id)].name;
    if (faultHost == nullptr || faultHost->runningOwnCode() || !faultHost->faults().armed(function))
        return false;
    return !calledByThePlatform(function) && faultHost->faults().shouldFail(function);
}

bool failInjected(std::string_view function)
{
    // An unknown name gives -1, which must be turned away before the cast, as the overload taking
    // an id uses it as an array index unchecked.
    int index = entryPointIndex(function);
    return index >= 0 && failInjected(static_cast<EntryPointId>(index));
}

} // namespace ce
