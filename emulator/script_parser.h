// Reads emulator scripts: one command a line, '#' starts a comment, arguments separated by
// spaces, a quoted argument may hold spaces.
#pragma once

#include "script.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ce::emu {

class ScriptParser {
  public:
    // A script file larger than this is refused before it is read.
    static constexpr std::uintmax_t kMaxScriptBytes = 64 << 20;

    // Throws ScriptError for the first line that is not a valid command, named after `file`
    // ("script" when it is empty). The text is decoded as scriptTextAsUtf8 says.
    static Script parse(std::string_view source, const std::string& file = {});
    // Throws ScriptError naming the file as given; std::runtime_error when the file cannot
    // be read.
    static Script parseFile(const std::filesystem::path& file);

    struct Token {
        std::string text;
        bool quoted = false;
        size_t begin = 0; // offsets into the line, quotes included
        size_t end = 0;
    };
    // Splits one line; throws ScriptError for an unterminated quote.
    static std::vector<Token> tokenize(std::string_view line, int lineNumber);

  private:
    static ScriptCommand parseCommand(std::string_view line, const std::vector<Token>& tokens,
                                      int lineNumber);
};

} // namespace ce::emu
