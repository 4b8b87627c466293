/*
 * Prints messages as the device's router reports them, through an observer that the constructor
 * sets and the destructor clears. The class filter is taken from the command-line argument
 * beforehand and applied to each message as it arrives.
 */
#include "message_trace.h"

#include "message_names.h"

#include "device/device.h"
#include "base/text.h"
#include "user/message_router.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

namespace ce::emu {

namespace {

constexpr std::string_view kMessages = "messages";

} // namespace

std::string traceClassOf(std::string_view argument)
{
    if (argument == kMessages)
        return "";
    // At least one character must follow the colon. "messages:" therefore throws, rather than
    // giving the empty class that would trace every window.
    if (argument.size() > kMessages.size() + 1 &&
        argument.substr(0, kMessages.size()) == kMessages && argument[kMessages.size()] == ':')
        return std::string(argument.substr(kMessages.size() + 1));
    throw std::invalid_argument("--trace takes messages or messages:CLASS, not '" +
                                std::string(argument) + "'");
}

MessageTrace::MessageTrace(Device& device, std::ostream& out, std::string className)
    : device_(device), out_(out), className_(utf8ToUtf16(className))
{
    // The observer keeps a pointer to this object, so the destructor has to clear it, and the
    // device must outlive the trace.
    device_.windows().router().setDeliveryObserver(
        [this](const DeliveredMessage& delivered) { print(delivered); });
}

MessageTrace::~MessageTrace()
{
    device_.windows().router().setDeliveryObserver(nullptr);
}

void MessageTrace::print(const DeliveredMessage& delivered)
{
    const std::u16string& windowClass = delivered.window.windowClass().name();
    if (!className_.empty() && !equalsIgnoreCase(windowClass, className_))
        return;
    char numbers[96];
    std::snprintf(numbers, sizeof(numbers), "0x%08" PRIxPTR " 0x%08" PRIxPTR,
                  static_cast<uintptr_t>(delivered.wParam),
                  static_cast<uintptr_t>(static_cast<intptr_t>(delivered.lParam)));
    out_ << device_.clock().now() << ' ' << reinterpret_cast<uintptr_t>(delivered.window.handle())
         << ' ' << utf16ToUtf8(windowClass) << ' ' << messageName(delivered.message) << ' '
         << numbers << ' ' << (delivered.posted ? "posted" : "sent") << '\n';
}

} // namespace ce::emu
