// The Pocket PC shell, process "shell32.exe": task bar, Today screen, SIP and SIP button.
// (Contract used by the device; the rest of the class is the shell's own.)
#pragma once

namespace ce {

class Device;

class Shell {
public:
    explicit Shell(Device& device);
    ~Shell();

    // Registers and launches "shell32.exe", which creates the shell's windows.
    void start();
};

} // namespace ce
