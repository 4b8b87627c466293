// Reading scripts: every documented command, quoting, comments, @NAME and @#ID targets, the
// text encodings editors save, and a clear "FILE:LINE: reason" for every line that cannot be
// read.
#include "script_parser.h"

#include "base/text.h"
#include "support/temp_dir.h"

#include "windows.h"
#include "winreg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>

using ce::emu::Script;
using ce::emu::ScriptCommand;
using ce::emu::ScriptError;
using ce::emu::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

using namespace std::string_literals;

// Feeds script text to ScriptParser and checks the commands, or the error message, that come back;
// no command is executed. Tests of valid lines go through parseOne, which expects exactly one
// command and hands back a default one if there is none, so a failed expectation does not lead to
// reading an empty list. Tests of bad input go through errorOf, which turns the thrown ScriptError
// into its text. Most tests are tables of cases, with a trace naming the case that failed.
ScriptCommand parseOne(const std::string& line)
{
    Script script = ScriptParser::parse(line);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? ScriptCommand{} : script.commands.front();
}

// Returns the message of the ScriptError, or "(no error)" when parsing succeeds, which matches no
// expected message. Other exception types pass through and fail the test. With no file name given,
// messages begin with "script".
std::string errorOf(const std::string& source, const std::string& file = {})
{
    try {
        ScriptParser::parse(source, file);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ScriptParser, EveryCommandIsRead)
{
    struct Case {
        const char* line;
        Kind kind;
        // The command's main text operand. It stays empty where the operands are kept in other
        // fields: "menu Exit" fills menuPath, "key" fills keys, and "tap" fills from.
        const char* text;
    };
    const Case cases[] = {
        {"launch tandemo.exe", Kind::Launch, "tandemo.exe"},
        {"wait 3000", Kind::Wait, ""},
        {"tap 10 20", Kind::Tap, ""},
        {"hold 10 20 500", Kind::Hold, ""},
        {"down 1 2", Kind::Down, ""},
        {"move 3 4", Kind::Move, ""},
        {"up", Kind::Up, ""},
        {"drag 0 0 100 100", Kind::Drag, ""},
        {"menu Exit", Kind::Menu, ""},
        {"key ctrl+c delete enter", Kind::Key, ""},
        {"type hello there", Kind::Type, "hello there"},
        {"sip show", Kind::SipShow, ""},
        {"sip hide", Kind::SipHide, ""},
        {"sip im Large Keyboard", Kind::SipInputMethod, "Large Keyboard"},
        {"switch Notes", Kind::Switch, "Notes"},
        {"minimize", Kind::Minimize, ""},
        {"today", Kind::Today, ""},
        {"ok", Kind::Ok, ""},
        {"close Tandemo", Kind::Close, "Tandemo"},
        {"kill notes.exe", Kind::Kill, "notes.exe"},
        {"reg set HKLM\\SOFTWARE\\X Name sz hi", Kind::RegSet, "HKLM\\SOFTWARE\\X"},
        {"reg delete HKLM\\SOFTWARE\\X", Kind::RegDelete, "HKLM\\SOFTWARE\\X"},
        {"screenshot out.png", Kind::Screenshot, "out.png"},
        {"dump \"my state.json\"", Kind::Dump, "my state.json"},
        {"tab General", Kind::Tab, "General"},
        {"tab \"Today Items\"", Kind::Tab, "Today Items"},
        {"file put bar.jpg \\bar.jpg", Kind::FilePut, "bar.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptCommand command = parseOne(c.line);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.text, c.text);
        EXPECT_EQ(command.line, 1);
    }
}

TEST(ScriptParser, ArgumentsAreKept)
{
    // A # inside a word belongs to the word, so the anchor in the address survives. Two lines
    // below, the # stands after spaces and starts a comment, and the spaces before it are dropped
    // too.
    ScriptCommand launch = parseOne("launch peghelp.exe file:Tandemo.htm#Main_Contents");
    EXPECT_EQ(launch.arguments, "file:Tandemo.htm#Main_Contents");
    EXPECT_EQ(parseOne("launch tandemo.exe \"App Run At Time\"").arguments, "App Run At Time");
    EXPECT_EQ(parseOne("launch tandemo.exe AppRunAtTime   # comment").arguments, "AppRunAtTime");

    // Coordinates may be negative, unlike a duration: "wait -5" is refused as out of range.
    ScriptCommand hold = parseOne("hold 5 -6 250");
    EXPECT_EQ(hold.from.x, 5);
    EXPECT_EQ(hold.from.y, -6);
    EXPECT_EQ(hold.ms, 250u);

    // A named target takes one argument where a point takes two. After @TDSplitter the next two
    // numbers are therefore the end point, and the 4 left over is the number of steps.
    ScriptCommand drag = parseOne("drag @TDSplitter 120 100 4");
    ASSERT_TRUE(drag.from.windowName.has_value());
    EXPECT_EQ(*drag.from.windowName, "TDSplitter");
    EXPECT_FALSE(drag.to.windowName.has_value());
    EXPECT_EQ(drag.to.x, 120);
    EXPECT_EQ(drag.to.y, 100);
    EXPECT_EQ(drag.steps, 4);
    // Steps may be left out and are then 10.
    EXPECT_EQ(parseOne("drag 1 2 3 4").steps, 10);

    // Items are split at >, with the spaces around each one trimmed and quotes removed. Spaces
    // within an item stay, so "Switch To" needs no quotes.
    ScriptCommand menu = parseOne("menu Switch To > \"Inbox\" >  Notes");
    EXPECT_EQ(menu.menuPath, (std::vector<std::string>{"Switch To", "Inbox", "Notes"}));

    // Spaces separate key presses and + joins modifiers to a key, so this line gives three
    // presses. Virtual key codes for letters are the capital letters, hence 'A' for a.
    ScriptCommand keys = parseOne("key ctrl+shift+left a F1");
    ASSERT_EQ(keys.keys.size(), 3u);
    EXPECT_TRUE(keys.keys[0].ctrl);
    EXPECT_TRUE(keys.keys[0].shift);
    EXPECT_EQ(keys.keys[0].vk, VK_LEFT);
    EXPECT_EQ(keys.keys[1].vk, 'A');
    EXPECT_EQ(keys.keys[2].vk, VK_F1);

    // Quotes keep leading, trailing and doubled spaces.
    EXPECT_EQ(parseOne("type \"  two  spaces \"").text, "  two  spaces ");
    EXPECT_EQ(parseOne("tap @\"New Message\"").from.windowName.value_or(""), "New Message");
    // A quoted argument that merely starts with @ is text, not a window.
    EXPECT_THROW(parseOne("tap \"@Notes\""), ScriptError);
}

TEST(ScriptParser, ControlIdTargetsStandForPoints)
{
    struct Case {
        const char* line;
        int32_t from;
        // Set only for drag, the one command here with a second target; the other cases leave it
        // empty and skip that check.
        std::optional<int32_t> to;
    };
    // An id is stored in 32 signed bits but may be written as signed or unsigned. 0xFFFFFFFF and
    // 4294967295 are the same bits as -1, and 0x405 is 4 * 256 + 5 = 1029. INT32_MIN and INT32_MAX
    // are the limits of the signed form.
    const Case cases[] = {
        {"tap @#1029", 1029, {}},
        {"tap @#-1", -1, {}},
        {"tap @#0", 0, {}},
        {"tap @#0x405", 1029, {}},
        {"down @#0X1f", 31, {}},
        {"move @#0xFFFFFFFF", -1, {}},
        {"tap @#4294967295", -1, {}},
        {"tap @#-2147483648", INT32_MIN, {}},
        {"tap @#2147483647", INT32_MAX, {}},
        {"hold @#7 300", 7, {}},
        {"drag @#1 @#-0x2 5", 1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptCommand command = parseOne(c.line);
        EXPECT_EQ(command.from.controlId, c.from);
        EXPECT_FALSE(command.from.windowName.has_value());
        if (c.to) {
            EXPECT_EQ(command.to.controlId, *c.to);
        }
    }
    EXPECT_EQ(parseOne("hold @#7 300").ms, 300u);
    // Each id counts as one argument, so the 5 is read as the steps and not as a coordinate.
    EXPECT_EQ(parseOne("drag @#1 @#-0x2 5").steps, 5);
    // The two ends of a drag are read independently: an id at one end can go with a point at the
    // other.
    ScriptCommand mixed = parseOne("drag @#3 10 20");
    EXPECT_EQ(mixed.from.controlId, 3);
    EXPECT_FALSE(mixed.to.controlId.has_value());
    EXPECT_EQ(mixed.to.x, 10);
    EXPECT_EQ(mixed.to.y, 20);

    // A quoted name is always a name: the popup menu's class "#32768".
    ScriptCommand named = parseOne("tap @\"#32768\"");
    EXPECT_EQ(named.from.windowName.value_or(""), "#32768");
    EXPECT_FALSE(named.from.controlId.has_value());
    EXPECT_FALSE(parseOne("tap @Notes").from.controlId.has_value());
}

TEST(ScriptParser, FilePutKeepsBothPathsAsWritten)
{
    // The host path goes into text and the device path into arguments. Backslashes are kept as
    // they are and do not escape anything.
    ScriptCommand put = parseOne("file put \"my pic.jpg\" \"\\My Documents\\Pictures\\bar.jpg\"");
    EXPECT_EQ(put.kind, Kind::FilePut);
    EXPECT_EQ(put.text, "my pic.jpg");
    EXPECT_EQ(put.arguments, "\\My Documents\\Pictures\\bar.jpg");
    // Both names contain a # inside a word, which is kept; only the one after the space begins the
    // comment.
    ScriptCommand plain = parseOne("file put /tmp/a#1.jpg \\Temp\\a#1.jpg # comment");
    EXPECT_EQ(plain.text, "/tmp/a#1.jpg");
    EXPECT_EQ(plain.arguments, "\\Temp\\a#1.jpg");
}

TEST(ScriptParser, RegistryDataIsEncoded)
{
    ScriptCommand sz = parseOne("reg set HKLM\\SOFTWARE\\X Caption sz \"Hi there\"");
    EXPECT_EQ(sz.valueType, static_cast<uint32_t>(REG_SZ));
    EXPECT_EQ(sz.arguments, "Caption");
    // The expected bytes are UTF-16, low byte first, each ASCII letter followed by a zero byte.
    // Eight characters give 16 bytes, and the two-byte terminator makes 18.
    std::vector<uint8_t> hiThere;
    for (char c : std::string("Hi there")) {
        hiThere.push_back(static_cast<uint8_t>(c));
        hiThere.push_back(0);
    }
    hiThere.push_back(0);
    hiThere.push_back(0);
    EXPECT_EQ(sz.data, hiThere);

    // A dword is stored low byte first, so 0x12345678 becomes 78 56 34 12. Hex and decimal are
    // both accepted, up to 4294967295, which is 0xFFFFFFFF.
    EXPECT_EQ(parseOne("reg set HKLM\\S V dword 0x12345678").data,
              (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(parseOne("reg set HKLM\\S V dword 4294967295").data,
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // Hex digits may be in either case and the commas may be left out; the digits are then taken
    // in pairs, so 001aff is 00 1A FF.
    EXPECT_EQ(parseOne("reg set HKLM\\S V binary 00,1a,FF").data,
              (std::vector<uint8_t>{0x00, 0x1A, 0xFF}));
    EXPECT_EQ(parseOne("reg set HKLM\\S V binary 001aff").data,
              (std::vector<uint8_t>{0x00, 0x1A, 0xFF}));

    ScriptCommand value = parseOne("reg delete HKLM\\S Caption");
    // The flag records whether a value was named at all, so a command that names only the key can
    // be told apart.
    EXPECT_TRUE(value.hasValueName);
    EXPECT_EQ(value.arguments, "Caption");
    EXPECT_FALSE(parseOne("reg delete HKLM\\S").hasValueName);
}

TEST(ScriptParser, CommentsAndBlankLinesCountAsLines)
{
    Script script = ScriptParser::parse("# first\n\n  wait 5 # rest\r\n\tup\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].ms, 5u);
    EXPECT_EQ(script.commands[1].line, 4);
}

TEST(ScriptParser, AByteOrderMarkBeforeTheFirstCommandIsSkipped)
{
    // The three bytes are the UTF-8 byte order mark. Were they kept, the first word would not be
    // "wait" and the line would be refused as an unknown command.
    Script script = ScriptParser::parse("\xEF\xBB\xBFwait 5\n");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].line, 1);
    EXPECT_EQ(script.commands[0].ms, 5u);
}

TEST(ScriptParser, BadLinesNameTheLineAndTheReason)
{
    struct Case {
        const char* source;
        const char* error;
    };
    // Each expected text is the start of the message, so it may stop before the explanation in
    // brackets. The numeric cases sit just past the limits: 4294967296 is 2^32, one more than 32
    // bits can hold, and -2147483649 is one below INT32_MIN. Text that is no number and a number
    // out of range get different reasons, as "wait soon" and "wait -5" show.
    const Case cases[] = {
        {"wait 1\nfly away", "script:2: unknown command 'fly'"},
        {"wait", "script:1: 'wait' needs MS"},
        {"wait soon", "script:1: 'soon' is not a number (MS)"},
        {"wait -5", "script:1: '-5' is out of range (MS)"},
        {"wait 5 6", "script:1: 'wait' has an extra argument '6'"},
        {"tap 10", "script:1: 'tap' needs X Y or @NAME"},
        {"tap 10 x", "script:1: 'x' is not a number (X Y or @NAME)"},
        {"up now", "script:1: 'up' has an extra argument 'now'"},
        {"drag 1 2 3 4 0", "script:1: '0' is out of range (STEPS)"},
        {"launch", "script:1: 'launch' needs IMAGE"},
        {"type", "script:1: 'type' needs TEXT"},
        {"type \"open", "script:1: unterminated quote"},
        {"key hyper+q", "script:1: unknown key 'hyper+q'"},
        {"menu > Exit", "script:1: 'menu' has an empty item before '>'"},
        {"menu Exit >", "script:1: 'menu' has an empty item after '>'"},
        {"sip up", "script:1: unknown 'sip' action 'up' (show, hide, im NAME)"},
        {"sip im", "script:1: 'sip' needs an input method NAME"},
        {"reg get HKLM\\S", "script:1: unknown 'reg' action 'get' (set, delete)"},
        {"reg set HKLM\\S V qword 1", "script:1: unknown registry type 'qword'"},
        {"reg set HKLM\\S V dword 0x100000000", "script:1: '0x100000000' is out of range"},
        {"reg set HKLM\\S V binary 0g", "script:1: '0g' is not hex data (binary)"},
        {"reg set HKLM\\S V binary 123", "script:1: '123' has an odd number of hex digits"},
        {"reg delete HKLM\\S a b", "script:1: 'reg' has an extra argument 'b'"},
        {"screenshot", "script:1: 'screenshot' needs FILE"},
        {"kill", "script:1: 'kill' needs IMAGE"},
        {"\"wait\" 5", "script:1: unknown command 'wait'"},
        {"close a\"b", "script:1: quote inside an argument"},
        {"tap @#", "script:1: '@#' needs a control id (a decimal or 0x hex number)"},
        {"tap @#x", "script:1: '@#x' is not a control id (a decimal or 0x hex number)"},
        {"tap @#12x", "script:1: '@#12x' is not a control id"},
        {"tap @#0x", "script:1: '@#0x' is not a control id"},
        {"tap @#-", "script:1: '@#-' is not a control id"},
        {"tap @#--1", "script:1: '@#--1' is not a control id"},
        {"tap @#+1", "script:1: '@#+1' is not a control id"},
        {"tap @#1.5", "script:1: '@#1.5' is not a control id"},
        {"tap @#4294967296", "script:1: '@#4294967296' is out of range (a control id has 32 bits)"},
        {"tap @#-2147483649", "script:1: '@#-2147483649' is out of range"},
        {"tap @#0x100000000", "script:1: '@#0x100000000' is out of range"},
        {"tap @#99999999999999999999999", "script:1: '@#99999999999999999999999' is out of range"},
        {"tap @#1 2", "script:1: 'tap' has an extra argument '2'"},
        {"drag @#1", "script:1: 'drag' needs X Y or @NAME"},
        {"tab", "script:1: 'tab' needs NAME"},
        {"file", "script:1: 'file' needs put HOSTFILE DEVICEPATH"},
        {"file get a \\b", "script:1: unknown 'file' action 'get' (put)"},
        {"file put", "script:1: 'file' needs HOSTFILE DEVICEPATH"},
        {"file put a.jpg", "script:1: 'file' needs DEVICEPATH"},
        {"file put a.jpg \\My Documents\\a.jpg",
         "script:1: 'file' has an extra argument 'Documents\\a.jpg'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string error = errorOf(c.source);
        // rfind with position 0 can match only at the very start, so this is a prefix test; the
        // message is printed when it fails.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// UTF-8 text as UTF-16 with its byte order mark.
std::string utf16WithMark(const std::string& utf8, bool bigEndian)
{
    // The mark is U+FEFF written in the chosen byte order, and it is what tells the two orders
    // apart.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Works on 16-bit units, not characters: 'w' is 0x0077 and becomes 77 00 or 00 77, while a
    // character beyond the basic plane arrives as two surrogates, each written in the same byte
    // order.
    for (char16_t unit : ce::utf8ToUtf16(utf8)) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two chars, so a zero byte is kept and does not end
        // the string.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ScriptParser, TextIsReadInEachEncodingAnEditorSaves)
{
    // Letters outside ASCII, one of them beyond the basic plane (a surrogate pair in UTF-16).
    const std::string text = "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80";
    // Has two lines with CR LF endings, so the line number and the removal of the carriage return
    // are checked in every encoding.
    const std::string utf8 = "wait 5\r\ntype " + text + "\r\n";
    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 little endian", utf16WithMark(utf8, false)},
        {"UTF-16 big endian", utf16WithMark(utf8, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Script script = ScriptParser::parse(c.bytes);
        ASSERT_EQ(script.commands.size(), 2u);
        EXPECT_EQ(script.commands[0].ms, 5u);
        EXPECT_EQ(script.commands[1].line, 2);
        // The command's text is expected as UTF-8 whichever encoding the script came in.
        EXPECT_EQ(script.commands[1].text, text);
    }
}

TEST(ScriptParser, TextInNoEncodingItReadsIsRefusedWithThePlainReason)
{
    // Shared end of the messages that advise another encoding. The cases with a UTF-16 mark do not
    // carry it, as their encoding is already known.
    const std::string notUtf8 = "; save it as UTF-8, or as UTF-16 with a byte order mark";
    struct Case {
        const char* label;
        std::string bytes;
        std::string error;
    };
    // Columns count from 1 and point at the first byte of the bad sequence: in "type w" followed
    // by 0xF6, the five characters of "type " and the w come first, so the column is 7. The s
    // suffix keeps embedded zero bytes, which would otherwise end the string. The 5 is in a
    // literal of its own because \0 directly followed by 5 would be read as one octal escape.
    const Case cases[] = {
        {"Latin-1", "wait 5\ntype w\xF6rld\n",
         "script:2: the script is not UTF-8 text (byte 0xF6 at column 7)" + notUtf8},
        {"overlong form", "type \xC0\xAF",
         "script:1: the script is not UTF-8 text (byte 0xC0 at column 6)" + notUtf8},
        {"surrogate", "type \xED\xA0\x80",
         "script:1: the script is not UTF-8 text (byte 0xED at column 6)" + notUtf8},
        {"above U+10FFFF", "type \xF4\x90\x80\x80",
         "script:1: the script is not UTF-8 text (byte 0xF4 at column 6)" + notUtf8},
        {"cut short at the end", "\n\ntype \xE2\x82",
         "script:3: the script is not UTF-8 text (byte 0xE2 at column 6)" + notUtf8},
        {"UTF-16 without a mark",
         "w\0a\0i\0t\0 \0"
         "5\0"s,
         "script:1: the script looks like UTF-16 without a byte order mark" + notUtf8},
        {"UTF-16 big endian without a mark", "\0w\0a\0i\0t"s,
         "script:1: the script looks like UTF-16 without a byte order mark" + notUtf8},
        {"UTF-16 with an odd length",
         "\xFF\xFEw\0\n\0"
         "a"s,
         "script:2: the UTF-16 script ends inside a character (an odd number of bytes)"},
        {"UTF-16 low surrogate alone", "\xFF\xFEw\0\n\0\x00\xDC"s,
         "script:2: the UTF-16 script has an unpaired surrogate (0xDC00)"},
        {"UTF-16 high surrogate before a letter", "\xFE\xFF\xD8\x3D\0a"s,
         "script:1: the UTF-16 script has an unpaired surrogate (0xD83D)"},
        {"UTF-16 high surrogate at the end", "\xFF\xFE\x3D\xD8"s,
         "script:1: the UTF-16 script has an unpaired surrogate (0xD83D)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Compares the whole message, unlike the prefix tests for bad lines.
        EXPECT_EQ(errorOf(c.bytes), c.error);
    }
}

TEST(ScriptParser, ControlBytesInALineAreShownEscaped)
{
    struct Case {
        // A std::string rather than a char pointer, because the first case has a zero byte inside
        // the command name.
        std::string source;
        std::string error;
    };
    // Control bytes are not treated as separators here: they stay in the word and are printed as
    // \x and two hex digits. The tab in quotes is one of them, so "1", tab, "2" is shown as
    // 1\x092, where the last 2 is the digit from the script.
    const Case cases[] = {
        {"fly\0away"s, "script:1: unknown command 'fly\\x00away'"},
        {"wait\x01 5", "script:1: unknown command 'wait\\x01'"},
        {"wait 5\x7F", "script:1: '5\\x7f' is not a number (MS)"},
        {"wait \"1\t2\"", "script:1: '1\\x092' is not a number (MS)"},
        {"key \x1B[A", "script:1: unknown key '\\x1b[A'"},
        {"tap \"\x0C\" 1", "script:1: '\\x0c' is not a number (X Y or @NAME)"},
    };
    for (const Case& c : cases) {
        // Traces the expected message because the source itself holds raw control bytes.
        SCOPED_TRACE(c.error);
        std::string error = errorOf(c.source);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The file name is escaped in the same way, so a newline in it cannot break the message into
    // two lines.
    EXPECT_EQ(errorOf("fly", "odd\nname.script"), "odd\\x0aname.script:1: unknown command 'fly'");
}

TEST(ScriptParser, ErrorsNameTheScriptFileAsGiven)
{
    // The name is put in front exactly as passed, with relative parts such as ../ left in place.
    EXPECT_EQ(errorOf("wait 1\nfly", "scripts/run.script"),
              "scripts/run.script:2: unknown command 'fly'");
    EXPECT_EQ(errorOf("type \xFF", "../run.script"),
              "../run.script:1: the script is not UTF-8 text (byte 0xFF at column 6); save it as "
              "UTF-8, or as UTF-16 with a byte order mark");

    tandemo::test::TempDir dir;
    std::filesystem::path file = dir.path() / "bad.script";
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before it is parsed.
    std::ofstream(file) << "# first\nwait soon\n";
    try {
        ScriptParser::parseFile(file);
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ":2: 'soon' is not a number (MS)");
        // File and line are also available separately, and have to agree with the text of the
        // message.
        EXPECT_EQ(error.file(), file.string());
        EXPECT_EQ(error.line(), 2);
    }
}

TEST(ScriptParser, MissingFileIsAClearError)
{
    try {
        ScriptParser::parseFile("/nonexistent/dir/run.script");
        FAIL() << "no error";
    } catch (const ScriptError&) {
        FAIL() << "not a script line error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/dir/run.script"), std::string::npos);
    }
}

} // namespace
