// The device's registry: a tree of keys with values, persisted in the state folder.
// (Contract used by the device; the rest of the class is the registry's own.)
#pragma once

namespace ce {

class Device;

class Registry {
public:
    // Loads DIR/registry.reg when it exists; a damaged file is reported on standard error
    // and whatever could be read is kept.
    explicit Registry(Device& device);
    ~Registry();

    // Writes DIR/registry.reg atomically (a new file renamed over the old one).
    bool save();
};

} // namespace ce
