// Fault injection: platform calls made to fail, shell windows, fonts and resources left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

// Every entry point of the device, numbered in the order of base/entry_points.h.
enum class EntryPointId : uint16_t {
#define CE_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR)          NAME,
#define CE_VARIADIC_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR) NAME,
#define CE_INFALLIBLE_ENTRY_POINT(NAME)                          NAME,
#include "entry_points.h"
#undef CE_ENTRY_POINT
#undef CE_VARIADIC_ENTRY_POINT
#undef CE_INFALLIBLE_ENTRY_POINT
    Count
};
constexpr size_t entryPointCount = static_cast<size_t>(EntryPointId::Count);

class Faults {
  public:
    Faults() = default;
    Faults(const Faults& other);
    Faults(Faults&& other) noexcept;
    Faults& operator=(Faults other) noexcept;
    ~Faults();

    // Parses one "--fault" argument: no-window:CLASS, no-font:FAMILY, no-resource:ID,
    // fail:FUNCTION[:N] (the next N calls), fail:FUNCTION@N (the N-th call alone). Throws
    // std::invalid_argument with a readable reason, also for a FUNCTION that is no entry point
    // of the device (naming the nearest ones) or one that cannot fail.
    void add(std::string_view argument);

    // The next `count` calls of `function` fail.
    void failNext(std::string_view function, int count = 1);
    // Only the n-th call of `function` from now on (1 = the next one) fails.
    void failNth(std::string_view function, int n);

    // Called by each platform entry point that can fail; true means "fail this call".
    bool shouldFail(std::string_view function);
    // Whether calls of `function` are still to fail (some now or after the ones let through).
    bool armed(std::string_view function) const;
    // The calls of `function` counted since a fault was aimed at it (0 without one).
    int callsCounted(std::string_view function) const;
    // The functions of call faults that have made no call fail (yet): the calls never came,
    // or not so many of them.
    std::vector<std::string> unusedCallFaults() const;

    bool windowSuppressed(std::u16string_view className) const;
    bool fontSuppressed(std::string_view family) const;
    bool resourceSuppressed(unsigned id) const;

    void suppressWindow(std::u16string className);
    void suppressFont(std::string family);
    void suppressResource(unsigned id);

  private:
    struct CallFault {
        int skip = 0;        // calls to let through first
        int failCount = 0;   // calls to fail after those
        int failed = 0;      // calls failed so far
        int counted = 0;     // calls seen so far
        int entryPoint = -1; // its EntryPointId, -1 for a name that is no entry point
    };
    // Adds `delta` to the armed count of `fault`'s entry point while it still has calls to fail.
    static void countArmed(const CallFault& fault, int delta);
    void countAllArmed(int delta) const;
    void aim(std::string_view function, CallFault fault);

    std::map<std::string, CallFault, std::less<>> calls_;
    std::set<std::u16string, std::less<>> windows_;
    std::set<std::string, std::less<>> fonts_;
    std::set<unsigned> resources_;
};

// The entry points of the device (base/entry_points.h), and whether `function` is one that
// can be made to fail.
const std::vector<std::string>& entryPointNames();
bool isEntryPoint(std::string_view function);
bool canFail(std::string_view function);

// Up to `count` of `names` nearest to `name` by edit distance, letter case ignored, nearest
// first (in their order among equals).
std::vector<std::string> nearestNames(std::string_view name, const std::vector<std::string>& names,
                                      size_t count = 3);

// What a device can be started without: the window classes its shell creates and the font
// families it has.
struct FaultTargets {
    std::vector<std::string> windowClasses;
    std::vector<std::string> fontFamilies;
};

// Throws std::invalid_argument, naming the nearest targets, for a no-window: or no-font:
// argument that leaves out what the device never has; other arguments pass.
void checkFaultTarget(std::string_view argument, const FaultTargets& targets);

// What failInjected consults: the faults of the current device, and whether the code running
// now is the device's own (the shell's), whose calls never fail.
class FaultHost {
  public:
    virtual Faults& faults() = 0;
    virtual bool runningOwnCode() const = 0;

  protected:
    ~FaultHost() = default;
};

// The device registers itself when it becomes current, and null when none is left.
void setFaultHost(FaultHost* host);

// For each entry point, how many call faults of all the Faults in the process still have calls
// to fail. An entry point with none skips the fault check after this one load.
extern std::array<int, entryPointCount> armedCallFaults;

// The fault check of the current device; false when no device is running, and for calls
// the device makes for itself: those of the shell, and those its own code (controls, dialogs,
// menus) makes inside an entry point or window procedure. Faults are aimed at the programs
// that run on the device, so only their calls fail and count.
bool failInjectedWhenArmed(EntryPointId function);
inline bool failInjected(EntryPointId function)
{
    return armedCallFaults[static_cast<size_t>(function)] != 0 && failInjectedWhenArmed(function);
}
// The same by name; false for a name that is no entry point.
bool failInjected(std::string_view function);

} // namespace ce
