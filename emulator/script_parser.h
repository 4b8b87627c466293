// Reads emulator scripts: one command a line, '#' starts a comment, arguments separated by
// spaces, a quoted argument may hold spaces.
#pragma once

#include "script.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ce::emu {

class ScriptParser {
  public:
    // Throws ScriptError for the first line that is not a valid command.
    static Script parse(std::string_view source);
    // Throws std::runtime_error when the file cannot be read.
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
