/*
 * Converts between the text of a registry export and the tree held by Registry. Reading first
 * brings the text to UTF-8, then a Reader goes through it line by line, remembering the key of the
 * last section and putting the values that follow into it. A bad line becomes a Problem with its
 * line number and reading continues, so one error does not cost the rest of the file. Writing
 * walks the four roots depth first and picks quoted text, dword or hex for a value by its type and
 * bytes. The two directions depend on each other: escapes, byte order and line continuation must
 * match.
 */
#include "registry_file.h"

#include "registry.h"

#include "base/text.h"
#include "winreg.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace ce {

namespace {

// The width writeHex uses to decide where a long list of bytes is broken.
constexpr size_t hexLineWidth = 76;

// A carriage return is removed at the end only, which is how lines ending in CR LF are accepted.
std::string_view trim(std::string_view text)
{
    size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(begin, end - begin);
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case already.
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// 1 to 8 hex digits.
std::optional<uint32_t> parseHexNumber(std::string_view text)
{
    // Eight digits fill 32 bits exactly, so the shift below cannot lose a digit.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

// Value data is stored little-endian, low byte first: "A" with its terminator becomes 41 00 00 00.
std::vector<uint8_t> utf16Bytes(std::u16string_view text, bool terminate)
{
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    if (terminate) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// Reads a quoted string starting at text[0] == '"'; `end` receives the index after the
// closing quote. Only \\ and \" are escapes.
std::optional<std::string> parseQuoted(std::string_view text, size_t& end, std::string& error)
{
    std::string result;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // For "ab"=1 the closing quote is at index 3 and `end` becomes 4, the index of the
            // equals sign.
            end = i + 1;
            return result;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, and the closing quote is
            // missing as well.
            if (i + 1 >= text.size())
                break;
            char next = text[++i];
            if (next != '\\' && next != '"') {
                error = std::string("unknown escape '\\") + next + "'";
                return std::nullopt;
            }
            result.push_back(next);
            continue;
        }
        result.push_back(c);
    }
    // readValue compares against this exact wording to give a clearer message for names; change
    // both together.
    error = "unterminated string";
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> parseHexBytes(std::string_view text, std::string& error)
{
    std::vector<uint8_t> bytes;
    text = trim(text);
    // No bytes at all is valid: "hex:" stands for a value with empty data.
    if (text.empty())
        return bytes;
    size_t start = 0;
    // The bound includes the end of the text so that a trailing comma yields an empty token and is
    // rejected: "01," is an error, not one byte.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view token = trim(text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // A byte may have one or two digits. "1a" gives 1 * 16 + 10 = 26; for "f" the high half is
        // 0 and the result 15.
        int high = token.size() == 2 ? hexDigit(token[0]) : 0;
        int low = token.empty() ? -1 : hexDigit(token.back());
        if (token.empty() || token.size() > 2 || high < 0 || low < 0) {
            error = "bad hex byte '" + std::string(token) + "'";
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return bytes;
}

// What the part after the equals sign says: either remove the value, or store these bytes with
// this type.
struct ParsedData {
    bool remove = false;
    DWORD type = REG_NONE;
    std::vector<uint8_t> bytes;
    bool badText = false; // the text was not valid UTF-8; U+FFFD took the bad sequences' place
};

// Expects data that is already trimmed and joined from its continuation lines. An empty result
// means failure, with the reason in `error`.
std::optional<ParsedData> parseData(std::string_view data, std::string& error)
{
    ParsedData parsed;
    if (data == "-") {
        parsed.remove = true;
        return parsed;
    }
    if (!data.empty() && data[0] == '"') {
        size_t end = 0;
        auto text = parseQuoted(data, end, error);
        if (!text)
            return std::nullopt;
        // Without this check, anything after the closing quote would be dropped silently.
        if (!trim(data.substr(end)).empty()) {
            error = "text after the closing quote";
            return std::nullopt;
        }
        parsed.type = REG_SZ;
        // The file does not show the terminating zero, so it is added here; "" becomes two zero
        // bytes. plainText is the reverse of this step.
        parsed.bytes = utf16Bytes(utf8ToUtf16(*text, &parsed.badText), true);
        return parsed;
    }
    if (startsWithIgnoreCase(data, "dword:")) {
        auto number = parseHexNumber(trim(data.substr(6)));
        if (!number) {
            error = "bad dword '" + std::string(data.substr(6)) + "'";
            return std::nullopt;
        }
        parsed.type = REG_DWORD;
        // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            parsed.bytes.push_back(static_cast<uint8_t>(*number >> shift));
        return parsed;
    }
    std::string_view hex;
    if (startsWithIgnoreCase(data, "hex:")) {
        parsed.type = REG_BINARY;
        hex = data.substr(4);
    } else if (startsWithIgnoreCase(data, "hex(")) {
        // In "hex(7):41,00" the "):" is at index 5, the type is the one character at index 4, and
        // the bytes start at index 7.
        size_t close = data.find("):");
        auto type = close == std::string_view::npos ? std::nullopt
                                                    : parseHexNumber(data.substr(4, close - 4));
        if (!type) {
            error = "bad value type in '" + std::string(data.substr(0, 16)) + "'";
            return std::nullopt;
        }
        // The number is not checked against the known types, so a value with an unusual type can
        // be read and written back.
        parsed.type = *type;
        hex = data.substr(close + 2);
    } else {
        error = "bad value data '" + std::string(data.substr(0, 24)) + "'";
        return std::nullopt;
    }
    auto bytes = parseHexBytes(hex, error);
    if (!bytes)
        return std::nullopt;
    parsed.bytes = std::move(*bytes);
    return parsed;
}

// Splits the text into lines, dropping a leading byte order mark.
std::vector<std::string_view> splitLines(std::string_view text)
{
    // Left in place, the mark would stick to the first line and the header would not be
    // recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A newline at the end of the text does not add an empty line: "a\nb\n" gives two. The lines
    // are views, so the text must outlive them.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Whether a line can only be the start of something new (a key, a value, a comment), or is
// blank: what can never continue a hex value.
bool startsAnEntry(std::string_view line)
{
    return line.empty() || line[0] == '[' || line[0] == '"' || line[0] == '@' || line[0] == ';';
}

constexpr std::string_view badUtf8 =
    "text that is not valid UTF-8, read with U+FFFD in place of each bad sequence";
constexpr std::string_view badUtf16 =
    "text that is not valid UTF-16 (a lone surrogate), read with U+FFFD in its place";

// Reads one text into one registry; run is meant to be called once, as it gives its problems away.
// It holds views into the text and a reference to the registry, and both must outlive it. key_ and
// skipping_ carry the state of the current section from line to line.
class Reader {
  public:
    // `badUtf16Lines`: the indexes, in increasing order, of the lines that held a lone
    // surrogate before the file was turned from UTF-16 into UTF-8.
    Reader(std::string_view text, Registry& registry, std::vector<size_t> badUtf16Lines = {})
        : lines_(splitLines(text)), registry_(registry), badUtf16Lines_(std::move(badUtf16Lines))
    {
    }

    std::vector<RegistryFile::Problem> run()
    {
        bool headerSeen = false;
        // readValue moves index_ forward over the continuation lines it consumes, so they are not
        // read again as entries here.
        for (index_ = 0; index_ < lines_.size(); ++index_) {
            std::string_view line = trim(lines_[index_]);
            if (line.empty() || line[0] == ';')
                continue;
            // The header is the first line that is neither blank nor a comment; it is looked for
            // once.
            if (!headerSeen) {
                headerSeen = true;
                if (line == RegistryFile::header)
                    continue;
                report("not a registry export (the first line must be \"" +
                       std::string(RegistryFile::header) + "\")");
                // A key or value in the header's place is still read, so a file that merely lost
                // its header keeps its content. Other text is skipped, since it has been reported
                // already.
                if (line[0] != '[' && line[0] != '"' && line[0] != '@')
                    continue;
            }
            if (line[0] == '[')
                readSection(line);
            else
                readValue(line);
        }
        return std::move(problems_);
    }

  private:
    int lineNumber() const { return static_cast<int>(index_) + 1; }
    void report(std::string reason) { problems_.push_back({lineNumber(), std::move(reason)}); }

    // Text of the line that is kept though it was not valid: reported once for the line, as
    // damage, so the file as found is kept beside the registry.
    std::u16string text(std::string_view utf8, bool& badText) const
    {
        bool replaced = false;
        std::u16string converted = utf8ToUtf16(utf8, &replaced);
        // The flag is added to, not overwritten, so a caller can collect the result of several
        // conversions.
        badText |= replaced;
        return converted;
    }
    void reportBadText(int line, bool badUtf8Text)
    {
        // Lone surrogates have become U+FFFD by now, which is valid UTF-8, so the conversion
        // cannot notice them; they are found through the list of lines. The search relies on that
        // list being sorted.
        size_t index = static_cast<size_t>(line - 1);
        if (std::binary_search(badUtf16Lines_.begin(), badUtf16Lines_.end(), index))
            problems_.push_back({line, std::string(badUtf16)});
        else if (badUtf8Text)
            problems_.push_back({line, std::string(badUtf8)});
    }

    void readSection(std::string_view line)
    {
        // The previous key is dropped before anything can fail. Otherwise the values of a bad
        // section would end up in the key before it.
        key_.reset();
        skipping_ = true;
        if (line.back() != ']') {
            report("key name without its closing ']'");
            return;
        }
        std::string_view name = line.substr(1, line.size() - 2);
        bool badText = false;
        // "[-KEY]" deletes a key. One that does not exist is no problem, and skipping_ stays set,
        // so values below such a line are passed over without a report.
        if (!name.empty() && name[0] == '-') {
            registry_.deleteKey(text(name.substr(1), badText));
            reportBadText(lineNumber(), badText);
            return;
        }
        // Missing parents are created too, so a file may name a deep key without sections for
        // those above it.
        key_ = registry_.createKey(text(name, badText));
        if (!key_) {
            constexpr size_t shown = 80;
            std::string path = name.size() > shown ? std::string(name.substr(0, shown)) + "..."
                                                   : std::string(name);
            report("bad key path '" + path + "' (or deeper than " + std::to_string(maxKeyDepth) +
                   " levels)");
            return;
        }
        reportBadText(lineNumber(), badText);
        skipping_ = false;
    }

    void readValue(std::string_view line)
    {
        // Continuation lines move index_, but problems are to name the line where the value began.
        int startLine = lineNumber();
        std::u16string name;
        bool badText = false;
        size_t rest = 0;
        // "@" is the key's default value, whose name is empty; `name` stays as it is.
        if (line[0] == '@') {
            rest = 1;
        } else if (line[0] == '"') {
            std::string error;
            auto parsed = parseQuoted(line, rest, error);
            if (!parsed) {
                report(error == "unterminated string" ? "unterminated value name" : error);
                return;
            }
            name = text(*parsed, badText);
        } else {
            report("not a key, a value or a comment");
            return;
        }
        std::string_view afterName = trim(line.substr(rest));
        if (afterName.empty() || afterName[0] != '=') {
            report("'=' expected after the value name");
            return;
        }
        // A copy and not a view, because continuation lines are appended to it.
        std::string data(trim(afterName.substr(1)));
        // A key line always starts a key: a value whose continuation is missing is damage.
        if (startsWithIgnoreCase(data, "hex")) {
            // The backslash is taken off and the next line is added without its indentation:
            // "hex:01,\" followed by "  02" becomes "hex:01,02".
            while (!data.empty() && data.back() == '\\') {
                if (index_ + 1 >= lines_.size()) {
                    problems_.push_back({startLine, "the value goes on ('\\') past the end"});
                    return;
                }
                std::string_view next = trim(lines_[index_ + 1]);
                // index_ is not moved past this line, so run reads it as an entry of its own and
                // just the broken value is lost.
                if (startsAnEntry(next)) {
                    problems_.push_back({startLine, "the value goes on ('\\') but line " +
                                                        std::to_string(lineNumber() + 1) +
                                                        " does not continue it"});
                    return;
                }
                data.pop_back();
                data += next;
                ++index_;
            }
        }
        std::string error;
        // The data is parsed before the key is looked at, so bad data is reported in a skipped
        // section too.
        auto parsed = parseData(data, error);
        if (!parsed) {
            problems_.push_back({startLine, error});
            return;
        }
        if (!key_) {
            // In a skipped section the cause is already known from its key line, and a report for
            // each value would only repeat it.
            if (!skipping_)
                problems_.push_back({startLine, "value outside of any key"});
            return;
        }
        reportBadText(startLine, badText || parsed->badText);
        if (parsed->remove)
            key_->removeValue(name);
        else
            key_->setValue(name, parsed->type, std::move(parsed->bytes));
    }

    std::vector<std::string_view> lines_;
    Registry& registry_;
    std::vector<size_t> badUtf16Lines_;
    size_t index_ = 0;
    std::shared_ptr<RegistryKey> key_;
    bool skipping_ = false; // inside a section that could not be read
    std::vector<RegistryFile::Problem> problems_;
};

// The UTF-16 little-endian bytes of a file (after its byte order mark) as UTF-8, a line at
// a time, so that `badLines` can list the indexes of the lines that held a lone surrogate.
std::string utf16FileText(std::string_view bytes, std::vector<size_t>& badLines)
{
    std::string utf8;
    std::u16string line;
    size_t lineIndex = 0;
    // Takes two bytes at a time; an odd byte at the end is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        line.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                             static_cast<uint8_t>(bytes[i + 1]) << 8));
        // True for the last full pair, so text without a final newline is converted too. With 4
        // bytes, i = 2 gives 5 >= 4; with 5 bytes, i = 2 gives 5 >= 5.
        bool last = i + 3 >= bytes.size();
        if (line.back() != u'\n' && !last)
            continue;
        bool replaced = false;
        utf8 += utf16ToUtf8(line, &replaced);
        // The newline stays in the text, so this count matches the line indexes splitLines
        // produces later. Lines are added in increasing order, as the Reader's search needs.
        if (replaced)
            badLines.push_back(lineIndex);
        ++lineIndex;
        line.clear();
    }
    return utf8;
}

std::string quotedText(std::u16string_view text)
{
    std::string result = "\"";
    // Going byte by byte is enough: in UTF-8 a quote or backslash byte cannot be part of a longer
    // character. The escapes are the two parseQuoted knows.
    for (char c : utf16ToUtf8(text)) {
        if (c == '\\' || c == '"')
            result.push_back('\\');
        result.push_back(c);
    }
    result.push_back('"');
    return result;
}

// The text of a REG_SZ that holds exactly one terminating zero at its end, no control
// characters and no lone surrogate (text that survives UTF-8 unchanged).
std::optional<std::u16string> plainText(const RegistryValue& value)
{
    const auto& bytes = value.data;
    // Data without room for a terminator is refused, so empty data is written as hex and stays
    // distinct from "", which has two bytes.
    if (value.type != REG_SZ || bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text;
    // Stops before the last two bytes, which are the terminator checked below. For 41 00 00 00 the
    // text is "A".
    for (size_t i = 0; i + 2 < bytes.size(); i += 2) {
        char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        // This also catches a zero inside the text, and line breaks, which would split the entry
        // when the file is read.
        if (c < 0x20)
            return std::nullopt;
        text.push_back(c);
    }
    if (bytes[bytes.size() - 2] != 0 || bytes[bytes.size() - 1] != 0)
        return std::nullopt;
    bool replaced = false;
    // Converted just for the flag: text that would change on its way through UTF-8 has to be
    // written as hex.
    utf16ToUtf8(text, &replaced);
    if (replaced)
        return std::nullopt;
    return text;
}

void writeHex(std::string& out, std::string prefix, const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string line = std::move(prefix);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            line.push_back(',');
            // Breaks come after a comma, where the next two digits and their comma would pass the
            // width. A continuation line starts with two spaces, so 24 bytes bring it to 2 + 24 *
            // 3 = 74 characters, and 74 + 3 > 76 ends it there. The reader trims the indentation
            // away.
            if (line.size() + 3 > hexLineWidth) {
                out += line;
                out += "\\\n";
                line = "  ";
            }
        }
        line.push_back(digits[bytes[i] >> 4]);
        line.push_back(digits[bytes[i] & 0xF]);
    }
    out += line;
    out.push_back('\n');
}

// Tries the readable forms first and falls back to hex, which can hold data that does not fit its
// type.
void writeValue(std::string& out, const RegistryValue& value)
{
    std::string name = value.name.empty() ? "@" : quotedText(value.name);
    if (auto text = plainText(value)) {
        out += name + "=" + quotedText(*text) + "\n";
        return;
    }
    // A REG_DWORD of another length would not survive the dword form and goes out as hex with its
    // type number.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // Puts the little-endian bytes together again: 02 01 00 00 gives 00000102. The last byte
        // is made unsigned first, so shifting it by 24 stays clear of the sign bit.
        uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                          (static_cast<uint32_t>(value.data[3]) << 24);
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%08x", static_cast<unsigned>(number));
        out += name + "=dword:" + buffer + "\n";
        return;
    }
    if (value.type == REG_BINARY) {
        writeHex(out, name + "=hex:", value.data);
        return;
    }
    // Eight hex digits at most, with "=hex(", "):" and the final zero, need 16 characters.
    char type[24];
    std::snprintf(type, sizeof(type), "=hex(%x):", static_cast<unsigned>(value.type));
    writeHex(out, name + type, value.data);
}

void writeKey(std::string& out, const RegistryKey& key, const std::u16string& path, bool isRoot)
{
    // Root keys always exist; they get a section of their own only for their values.
    if (!isRoot || !key.values().empty()) {
        // A key without values gets its section as well, or it would be gone after the next load.
        out += "[" + utf16ToUtf8(path) + "]\n";
        for (const RegistryValue& value : key.values())
            writeValue(out, value);
        out.push_back('\n');
    }
    for (const auto& child : key.children())
        writeKey(out, *child, path + u'\\' + child->name(), false);
}

} // namespace

std::vector<RegistryFile::Problem> RegistryFile::read(std::string_view text, Registry& registry)
{
    // Windows itself writes exports in UTF-16 (little-endian, after a byte order mark);
    // such a file is read as well as the UTF-8 form this device writes.
    if (text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE') {
        std::vector<size_t> badLines;
        // The Reader keeps views into this string, so it has to be a named variable that lives
        // until run returns.
        std::string utf8 = utf16FileText(text.substr(2), badLines);
        return Reader(utf8, registry, std::move(badLines)).run();
    }
    return Reader(text, registry).run();
}

// Returns the complete text and leaves the registry as it is; putting it on disk and clearing the
// changed flag is up to Registry::save.
std::string RegistryFile::write(const Registry& registry)
{
    std::string out(header);
    out += "\n\n";
    // The fixed order of the roots keeps the output the same for the same tree.
    for (Registry::Root root : {Registry::Root::LocalMachine, Registry::Root::CurrentUser,
                                Registry::Root::ClassesRoot, Registry::Root::Users}) {
        const RegistryKey& key = registry.root(root);
        writeKey(out, key, key.name(), true);
    }
    return out;
}

} // namespace ce
