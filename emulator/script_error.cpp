/*
 * Builds the one-line message of a script error and keeps its line, reason and file apart as well,
 * so that the error can be rebuilt once the file is known.
 */
#include "script_error.h"

namespace ce::emu {

namespace {

std::string message(int line, const std::string& reason, const std::string& file)
{
    return escapeControlBytes((file.empty() ? std::string("script") : file) + ":" +
                              std::to_string(line) + ": " + reason);
}

} // namespace

ScriptError::ScriptError(int line, const std::string& reason, const std::string& file)
    : std::runtime_error(message(line, reason, file)), line_(line), reason_(reason), file_(file)
{
}

ScriptError ScriptError::inFile(const std::string& file) const
{
    // Starts again from the bare reason, not from what(), so the "FILE:LINE: " prefix is not put
    // on twice.
    return ScriptError(line_, reason_, file_.empty() ? file : file_);
}

std::string escapeControlBytes(std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Without the cast a signed char would make UTF-8 bytes from 0x80 up negative, and they
        // would be escaped too.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            escaped.push_back(c);
            continue;
        }
        escaped += "\\x";
        escaped.push_back(digits[byte >> 4]);
        escaped.push_back(digits[byte & 0xF]);
    }
    return escaped;
}

} // namespace ce::emu
