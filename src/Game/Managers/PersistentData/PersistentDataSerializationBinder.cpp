/*
 * Replaces each occurrence of the earlier nested class name within a type name in place, resuming
 * the search behind the inserted text so that it is never scanned again.
 */
#include "Game/Managers/PersistentData/PersistentDataSerializationBinder.h"

#include <string_view>

namespace Game::Managers {

void PersistentDataSerializationBinder::BindTypeName(std::string& typeName) {
    constexpr std::string_view earlier = "PersistentDataManager+PersistentData";
    constexpr std::string_view current = "Game.Managers.PersistentData";
    size_t at = typeName.find(earlier);
    while (at != std::string::npos) {
        typeName.replace(at, earlier.size(), current);
        at = typeName.find(earlier, at + current.size());
    }
}

}  // namespace Game::Managers
