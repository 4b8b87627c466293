// A parsed emulator script: one command a line, checked when it is read.
#pragma once

#include "script_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ce::emu {

// A screen point: "X Y", "@NAME" (the centre of a window found by class or title) or "@#ID"
// (the centre of a child window found by its control identifier).
struct ScriptPoint {
    std::optional<std::string> windowName;
    std::optional<int32_t> controlId;
    int x = 0;
    int y = 0;
};

// One key of the `key` command: a virtual key with the modifiers held around it.
struct ScriptKey {
    std::string name;
    uint8_t vk = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

struct ScriptCommand {
    enum class Kind {
        Launch,
        Wait,
        Tap,
        Hold,
        Down,
        Move,
        Up,
        Drag,
        Menu,
        Key,
        Type,
        SipShow,
        SipHide,
        SipInputMethod,
        Switch,
        Minimize,
        Today,
        Ok,
        Close,
        Kill,
        RegSet,
        RegDelete,
        Screenshot,
        Dump,
        Tab,
        FilePut,
        Record,
        RecordStop,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;      // the command word as written
    std::string text;      // image, title, file, input method, text to type, key path, tab
    std::string arguments; // launch: the command line; reg: the value name; file: device path
    bool hasValueName = false;
    std::vector<std::string> menuPath;
    std::vector<ScriptKey> keys;
    ScriptPoint from;
    ScriptPoint to;
    uint32_t ms = 0;
    int steps = 10;
    uint32_t valueType = 0; // REG_SZ, REG_DWORD, REG_BINARY
    std::vector<uint8_t> data;
};

struct Script {
    // The script file as given on the command line; empty for a script given as text.
    std::string file;
    std::vector<ScriptCommand> commands;
};

} // namespace ce::emu
