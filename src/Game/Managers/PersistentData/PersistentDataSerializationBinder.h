#pragma once
// Type-name mapping applied when a save file is read: files written while the record was the
// nested class PersistentData of a top-level PersistentDataManager name their classes
// "PersistentDataManager+PersistentData...", also inside the type arguments of lists. Every such
// occurrence becomes "Game.Managers.PersistentData", so those files load into today's classes.
// Writing uses no mapping.

#include <string>

namespace Game::Managers {

class PersistentDataSerializationBinder {
public:
    static void BindTypeName(std::string& typeName);
};

}  // namespace Game::Managers
