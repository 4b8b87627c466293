/*
 * Supplies the built-in list of two on-screen keyboards and their heights.
 */
#include "input_method.h"

namespace ce {

std::vector<InputMethod> standardInputMethods()
{
    return {{u"Keyboard", 80}, {u"Large Keyboard", 110}};
}

} // namespace ce
