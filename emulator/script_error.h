// A script line that cannot be read or carried out.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ce::emu {

// what() is "FILE:LINE: reason", FILE the script's name as given on the command line, or
// "script" for a script without one (text handed over by a test). Control bytes, NUL
// included, are shown escaped ("\x00"), so the message stays one readable line.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& reason, const std::string& file = {});

    int line() const { return line_; }
    const std::string& reason() const { return reason_; }
    const std::string& file() const { return file_; }
    // The same error named after `file`, unless it already names one.
    ScriptError inFile(const std::string& file) const;

  private:
    int line_;
    std::string reason_;
    std::string file_;
};

// `text` with every byte below 0x20 and 0x7F written as \xHH.
std::string escapeControlBytes(std::string_view text);

} // namespace ce::emu
