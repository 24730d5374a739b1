#include <string>

namespace Engine {

class Object;

// Stand-in until the object model lands; the object model replaces this file.
std::string ObjectNameForLog(const Object* object) { return object != nullptr ? "object" : ""; }

}  // namespace Engine
