/*
 * Turns script text into a Script of checked commands, so that a mistyped command is found before
 * the first one runs. parseFile reads the bytes and hands them to parse, which decodes them and
 * goes line by line: tokenize cuts a line into tokens, and parseCommand turns a line that has
 * tokens into one ScriptCommand. There an Arguments object walks the tokens with a single cursor,
 * so the order of the calls on it is the order of the arguments in the line. Errors start out with
 * only a line number; parse adds the file name on the way out.
 */
#include "script_parser.h"

#include "base/text.h"
#include "key_names.h"
#include "script_text.h"
#include "winreg.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>

namespace ce::emu {

namespace {

using Kind = ScriptCommand::Kind;
using Token = ScriptParser::Token;

// Reads the arguments of one command, left to right.
class Arguments {
  public:
    // Keeps a view of the line and a reference to the tokens, so both must outlive this object.
    // The token list must not be empty, as command() reads its first element.
    Arguments(std::string_view line, const std::vector<Token>& tokens, int lineNumber)
        : line_(line), tokens_(tokens), lineNumber_(lineNumber)
    {
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw ScriptError(lineNumber_, reason);
    }
    bool atEnd() const { return next_ >= tokens_.size(); }
    size_t remaining() const { return tokens_.size() - next_; }
    const std::string& command() const { return tokens_[0].text; }

    const Token& token(const char* what)
    {
        if (atEnd())
            fail("'" + command() + "' needs " + what);
        return tokens_[next_++];
    }
    std::string word(const char* what) { return token(what).text; }
    const Token* peek() const { return atEnd() ? nullptr : &tokens_[next_]; }

    // Reads decimal or 0x hex, both limits included: "0x10" is 16, while "-0x10" does not start
    // with 0x, is read as decimal and stops at the x, so it is refused.
    long long integer(const char* what, long long min, long long max)
    {
        const Token& t = token(what);
        std::string_view text = t.text;
        long long value = 0;
        int base = 10;
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            text.remove_prefix(2);
            base = 16;
        }
        // from_chars stops at the first character it cannot use, so the end is compared as well:
        // "12ab" would otherwise pass as 12. A number too big for long long is refused here too,
        // as not a number.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        if (t.text.empty() || error != std::errc() || end != text.data() + text.size())
            fail("'" + t.text + "' is not a number (" + what + ")");
        if (value < min || value > max)
            fail("'" + t.text + "' is out of range (" + what + ")");
        return value;
    }

    // "X Y", "@NAME" or "@#ID"; @"..." is always a name, so @"#32768" names that class.
    ScriptPoint point()
    {
        ScriptPoint p;
        // A lone "@" or @"" has a text of one character and goes on to integer(), which refuses
        // it. A fully quoted "@NAME" is not taken as a window either.
        if (!atEnd() && !tokens_[next_].quoted && tokens_[next_].text.size() > 1 &&
            tokens_[next_].text[0] == '@') {
            const Token& t = tokens_[next_++];
            bool quotedName = line_[t.begin + 1] == '"';
            if (!quotedName && t.text[1] == '#')
                p.controlId = controlId(t.text);
            else
                p.windowName = t.text.substr(1);
            return p;
        }
        p.x = static_cast<int>(integer("X Y or @NAME", -32768, 32767));
        p.y = static_cast<int>(integer("X Y or @NAME", -32768, 32767));
        return p;
    }

    // The number after "@#": decimal or 0x hex, optionally negative, any 32-bit value
    // (0xFFFFFFFF is -1, as GetDlgCtrlID answers it).
    int32_t controlId(const std::string& written) const
    {
        std::string_view text = std::string_view(written).substr(2);
        const char* form = " (a decimal or 0x hex number)";
        if (text.empty())
            fail("'" + written + "' needs a control id" + form);
        bool negative = text[0] == '-';
        // The sign is taken off before the 0x test, so -0x10 is -16 here, unlike in integer().
        if (negative)
            text.remove_prefix(1);
        int base = 10;
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            text.remove_prefix(2);
            base = 16;
        }
        unsigned long long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        // An out-of-range result passes this test when only digits were read, so that a number
        // that is merely too large gets the message about 32 bits below.
        if (text.empty() || end != text.data() + text.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range))
            fail("'" + written + "' is not a control id" + form);
        if (error != std::errc() || value > (negative ? 0x80000000ULL : 0xFFFFFFFFULL))
            fail("'" + written + "' is out of range (a control id has 32 bits)");
        uint32_t bits = static_cast<uint32_t>(value);
        // Negation in unsigned arithmetic gives the two's complement: for -1 the value is 1, 0U -
        // 1 is 0xFFFFFFFF, and that is -1 as int32_t. For -0x80000000 the bits stay 0x80000000,
        // the lowest int32_t, without signed overflow.
        return static_cast<int32_t>(negative ? 0U - bits : bits);
    }

    // The rest of the line as written (one quoted argument loses its quotes).
    std::string rest(const char* what)
    {
        if (atEnd())
            fail("'" + command() + "' needs " + what);
        std::string text;
        // Several tokens are cut from the line from the first one's begin to the last one's end:
        // "a b"  c keeps its quotes and both spaces, and a trailing comment is left out because it
        // has no token.
        if (remaining() == 1 && tokens_[next_].quoted)
            text = tokens_[next_].text;
        else
            text = std::string(
                line_.substr(tokens_[next_].begin, tokens_.back().end - tokens_[next_].begin));
        next_ = tokens_.size();
        return text;
    }

    void done() const
    {
        if (!atEnd())
            fail("'" + command() + "' has an extra argument '" + tokens_[next_].text + "'");
    }

  private:
    std::string_view line_;
    const std::vector<Token>& tokens_;
    int lineNumber_;
    size_t next_ = 1;
};

// Words with several forms stand here under one of them: sip, reg and record are settled by the
// word that follows, so SipHide, SipInputMethod, RegDelete and RecordStop have no entry.
const std::map<std::string, Kind, std::less<>>& commandKinds()
{
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"launch", Kind::Launch}, {"wait", Kind::Wait},
        {"tap", Kind::Tap},       {"hold", Kind::Hold},
        {"down", Kind::Down},     {"move", Kind::Move},
        {"up", Kind::Up},         {"drag", Kind::Drag},
        {"menu", Kind::Menu},     {"key", Kind::Key},
        {"type", Kind::Type},     {"sip", Kind::SipShow},
        {"switch", Kind::Switch}, {"minimize", Kind::Minimize},
        {"today", Kind::Today},   {"ok", Kind::Ok},
        {"close", Kind::Close},   {"kill", Kind::Kill},
        {"reg", Kind::RegSet},    {"screenshot", Kind::Screenshot},
        {"dump", Kind::Dump},     {"tab", Kind::Tab},
        {"file", Kind::FilePut},  {"record", Kind::Record},
    };
    return kinds;
}

// Gives the bytes of a registry string: "A" becomes 41 00 00 00, and an empty text still gives the
// two zero bytes.
std::vector<uint8_t> utf16Bytes(std::string_view utf8)
{
    // UTF-16 little endian, with the terminating null.
    std::vector<uint8_t> bytes;
    for (char16_t unit : utf8ToUtf16(utf8)) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

void parseRegistry(Arguments& args, ScriptCommand& command)
{
    std::string action = args.word("'set' or 'delete'");
    if (action == "set") {
        command.kind = Kind::RegSet;
        command.text = args.word("KEY NAME TYPE DATA");
        command.arguments = args.word("NAME TYPE DATA");
        command.hasValueName = true;
        std::string type = args.word("TYPE DATA");
        if (type == "sz") {
            command.valueType = REG_SZ;
            command.data = utf16Bytes(args.rest("DATA"));
        } else if (type == "dword") {
            command.valueType = REG_DWORD;
            auto value = static_cast<uint32_t>(args.integer("DWORD data", 0, 0xFFFFFFFFLL));
            // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
            for (int i = 0; i < 4; ++i)
                command.data.push_back(static_cast<uint8_t>(value >> (8 * i)));
            args.done();
        } else if (type == "binary") {
            command.valueType = REG_BINARY;
            std::string hex = args.rest("DATA");
            std::string digits;
            // Commas and spaces are dropped wherever they stand and the digits are paired
            // afterwards, so "0,1" is the single byte 01 and "1,2,3" fails with three digits.
            for (char c : hex) {
                if (c == ',' || c == ' ')
                    continue;
                if (hexDigit(c) < 0)
                    args.fail("'" + hex + "' is not hex data (binary)");
                digits.push_back(c);
            }
            if (digits.size() % 2 != 0)
                args.fail("'" + hex + "' has an odd number of hex digits (binary)");
            for (size_t i = 0; i < digits.size(); i += 2)
                command.data.push_back(
                    static_cast<uint8_t>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1])));
        } else {
            args.fail("unknown registry type '" + type + "' (sz, dword, binary)");
        }
    } else if (action == "delete") {
        command.kind = Kind::RegDelete;
        command.text = args.word("KEY");
        // The flag, not the text, tells the two deletes apart: reg delete KEY "" is about a value
        // whose name is empty, reg delete KEY about the whole key.
        if (!args.atEnd()) {
            command.arguments = args.word("NAME");
            command.hasValueName = true;
        }
        args.done();
    } else {
        args.fail("unknown 'reg' action '" + action + "' (set, delete)");
    }
}

// Works on the tokens directly, as an unquoted ">" ends an item: File > Save As gives "File" and
// "Save As". Tokens inside an item are joined by one space however far apart they stood; a quoted
// ">" belongs to the item's text. The cursor of args is not moved, so done() must not follow.
void parseMenuPath(Arguments& args, const std::vector<Token>& tokens, ScriptCommand& command)
{
    if (args.atEnd())
        args.fail("'menu' needs ITEM [> ITEM ...]");
    std::string item;
    // Kept apart from item.empty(), so that a quoted "" still counts as an item.
    bool empty = true;
    for (size_t i = 1; i < tokens.size(); ++i) {
        if (!tokens[i].quoted && tokens[i].text == ">") {
            if (empty)
                args.fail("'menu' has an empty item before '>'");
            command.menuPath.push_back(item);
            item.clear();
            empty = true;
            continue;
        }
        if (!empty)
            item += ' ';
        item += tokens[i].text;
        empty = false;
    }
    if (empty)
        args.fail("'menu' has an empty item after '>'");
    command.menuPath.push_back(item);
}

} // namespace

// Cuts a line at spaces, tabs and carriage returns, so lines ending in CR LF read the same as
// those ending in LF. Quotes have no escape: the next quote character closes, and then a blank or
// the end of the line must follow. begin and end take in the quotes, which lets Arguments::rest
// give back the line as written.
std::vector<Token> ScriptParser::tokenize(std::string_view line, int lineNumber)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a token would start: a#b and @#5 are whole tokens, while #5 must be
        // quoted to be an argument.
        if (c == '#')
            break; // a comment runs to the end of the line
        Token token;
        token.begin = i;
        if (c == '@' && i + 1 < line.size() && line[i + 1] == '"') {
            // @"Window Title": a window name with spaces.
            auto close = line.find('"', i + 2);
            if (close == std::string_view::npos)
                throw ScriptError(lineNumber, "unterminated quote");
            // quoted stays false here, as point() takes only unquoted tokens for windows; the @ is
            // put back in front of the name.
            token.text = "@" + std::string(line.substr(i + 2, close - i - 2));
            i = close + 1;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw ScriptError(lineNumber, "text directly after a closing quote");
        } else if (c == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw ScriptError(lineNumber, "unterminated quote");
            token.text = std::string(line.substr(i + 1, close - i - 1));
            token.quoted = true;
            i = close + 1;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw ScriptError(lineNumber, "text directly after a closing quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"')
                    throw ScriptError(lineNumber, "quote inside an argument");
                ++i;
            }
            token.text = std::string(line.substr(token.begin, i - token.begin));
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Needs at least one token. The command word picks the kind and the switch reads the arguments
// that kind takes; where a second word decides, the kind is changed there. The command holds
// copies of its texts, so it does not depend on the line.
ScriptCommand ScriptParser::parseCommand(std::string_view line, const std::vector<Token>& tokens,
                                         int lineNumber)
{
    Arguments args(line, tokens, lineNumber);
    ScriptCommand command;
    command.line = lineNumber;
    command.name = tokens[0].text;
    auto found = commandKinds().find(command.name);
    if (tokens[0].quoted || found == commandKinds().end())
        args.fail("unknown command '" + command.name + "'");
    command.kind = found->second;

    switch (command.kind) {
    case Kind::Launch: {
        command.text = args.word("IMAGE");
        if (!args.atEnd())
            command.arguments = args.rest("ARGS");
        break;
    }
    case Kind::Wait:
        command.ms = static_cast<uint32_t>(args.integer("MS", 0, 24LL * 3600 * 1000));
        args.done();
        break;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
        command.from = args.point();
        args.done();
        break;
    case Kind::Hold:
        command.from = args.point();
        command.ms = static_cast<uint32_t>(args.integer("MS", 0, 24LL * 3600 * 1000));
        args.done();
        break;
    case Kind::Drag:
        command.from = args.point();
        command.to = args.point();
        // Without STEPS the 10 set in ScriptCommand stays. The lower limit of 1 matters, as the
        // runner divides by the steps.
        if (!args.atEnd())
            command.steps = static_cast<int>(args.integer("STEPS", 1, 10000));
        args.done();
        break;
    case Kind::Up:
    case Kind::Minimize:
    case Kind::Today:
    case Kind::Ok: args.done(); break;
    case Kind::Menu: parseMenuPath(args, tokens, command); break;
    case Kind::Key:
        if (args.atEnd())
            args.fail("'key' needs KEY ...");
        // Names are turned into keys now, so one unknown name refuses the whole line before any
        // key is pressed.
        while (!args.atEnd()) {
            std::string name = args.word("KEY");
            auto key = parseKeyName(name);
            if (!key)
                args.fail("unknown key '" + name + "' (" + knownKeyNames() + ")");
            command.keys.push_back(*key);
        }
        break;
    case Kind::Type: command.text = args.rest("TEXT"); break;
    case Kind::SipShow: {
        std::string action = args.word("'show', 'hide' or 'im NAME'");
        if (action == "show") {
            command.kind = Kind::SipShow;
            args.done();
        } else if (action == "hide") {
            command.kind = Kind::SipHide;
            args.done();
        } else if (action == "im") {
            command.kind = Kind::SipInputMethod;
            command.text = args.rest("an input method NAME");
        } else {
            args.fail("unknown 'sip' action '" + action + "' (show, hide, im NAME)");
        }
        break;
    }
    case Kind::Switch:
    case Kind::Close: command.text = args.rest("TITLE"); break;
    case Kind::Kill:
        command.text = args.word("IMAGE");
        args.done();
        break;
    case Kind::RegSet: parseRegistry(args, command); break;
    case Kind::Screenshot:
    case Kind::Dump: command.text = args.rest("FILE"); break;
    case Kind::Tab: command.text = args.rest("NAME"); break;
    case Kind::Record: {
        // `record stop` ends the recording; a file named "stop" is written quoted.
        const Token* first = args.peek();
        if (first != nullptr && !first->quoted && first->text == "stop") {
            // Moves the cursor past "stop", which peek() left in place, so that done() sees only
            // what follows.
            args.token("stop");
            command.kind = Kind::RecordStop;
            args.done();
            break;
        }
        command.text = args.rest("FILE or 'stop'");
        if (command.text.empty())
            args.fail("'record' needs a file name");
        break;
    }
    case Kind::FilePut: {
        std::string action = args.word("put HOSTFILE DEVICEPATH");
        if (action != "put")
            args.fail("unknown 'file' action '" + action + "' (put)");
        command.text = args.word("HOSTFILE DEVICEPATH");
        command.arguments = args.word("DEVICEPATH");
        args.done();
        break;
    }
    default: args.fail("unknown command '" + command.name + "'");
    }
    return command;
}

Script ScriptParser::parse(std::string_view source, const std::string& file)
{
    Script script;
    script.file = file;
    try {
        // The decoded text must live until the loop ends, since the lines are views into it.
        // Decoding stands inside the try, so a ScriptError from there would get the file name too.
        std::string text = scriptTextAsUtf8(source);
        std::string_view rest = text;
        int lineNumber = 0;
        for (;;) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            ++lineNumber;
            std::vector<Token> tokens = tokenize(line, lineNumber);
            // Blank and comment lines give no command but are still counted, so the line numbers
            // match the file.
            if (!tokens.empty())
                script.commands.push_back(parseCommand(line, tokens, lineNumber));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
    } catch (const ScriptError& error) {
        throw error.inFile(file);
    }
    return script;
}

Script ScriptParser::parseFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw std::runtime_error("no script file '" + file.string() + "'");
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw std::runtime_error("cannot read script '" + file.string() + "': " + error.message());
    if (size > kMaxScriptBytes)
        throw std::runtime_error("the script '" + file.string() + "' is larger than " +
                                 std::to_string(kMaxScriptBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read script '" + file.string() +
                                 "': " + std::strerror(errno));
    // As large as the file was when it was measured; what is added meanwhile is not read.
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reading less than was measured does not set badbit: if the file shrank meanwhile, gcount()
    // tells how much did arrive and the string is cut to that.
    if (in.bad())
        throw std::runtime_error("cannot read script '" + file.string() + "'");
    bytes.resize(static_cast<size_t>(in.gcount()));
    return parse(bytes, file.string());
}

} // namespace ce::emu
