// The engine log names the object an entry is tied to through the object model, which the
// fuzzer does not link; the save reader never ties log entries to objects.

#include <string>

namespace Engine {

class Object;

std::string ObjectNameForLog(const Object*) {
    return {};
}

}  // namespace Engine
