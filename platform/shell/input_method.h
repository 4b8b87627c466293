// An input method of the SIP: its name and the height of its panel in QVGA pixels.
#pragma once

#include <string>
#include <vector>

namespace ce {

struct InputMethod {
    std::u16string name;
    int height = 80;
};

// The input methods every device has, the default first.
std::vector<InputMethod> standardInputMethods();

} // namespace ce
