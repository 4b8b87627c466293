// The emulator's --trace messages[:CLASS]: every message delivered to a window (of that
// class) as one line on the trace output, from the moment the device exists:
//
//     TIME HWND CLASS MESSAGE WPARAM LPARAM sent|posted
//
// TIME in device milliseconds, HWND as the dump writes handles, WPARAM and LPARAM in hex.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ce {
class Device;
struct DeliveredMessage;
} // namespace ce

namespace ce::emu {

// The class a --trace argument names: "" for "messages" (every window), CLASS for
// "messages:CLASS". Throws std::invalid_argument for anything else.
std::string traceClassOf(std::string_view argument);

class MessageTrace {
  public:
    // Watches the device's messages until destroyed; `className` "" traces every window,
    // otherwise the windows of that class (ignoring case).
    MessageTrace(Device& device, std::ostream& out, std::string className);
    ~MessageTrace();
    MessageTrace(const MessageTrace&) = delete;
    MessageTrace& operator=(const MessageTrace&) = delete;

  private:
    void print(const DeliveredMessage& delivered);

    Device& device_;
    std::ostream& out_;
    std::u16string className_;
};

} // namespace ce::emu
