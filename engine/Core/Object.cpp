#include "engine/Core/Object.h"

namespace Engine {

std::string ObjectNameForLog(const Object* object) { return object != nullptr ? object->name() : std::string(); }

}  // namespace Engine
