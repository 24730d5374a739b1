/*
 * Reads a level's colours and finish distance from its description and keeps them in a map shared
 * by the whole program. For builds a key from level and source, answers from the map if it can,
 * and otherwise loads and stores.
 */
#include "Game/Content/Store/VipLevelLook.h"

#include <map>

#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "platform/AssetDelivery/AssetBundle.h"

namespace Game::Content::Store {

namespace {

std::map<std::string, VipLevelLook>& Cache() {
    static std::map<std::string, VipLevelLook> cache;
    return cache;
}

// Strips the scene prefix only at the very start of the path: with a prefix "A/", "A/L1" becomes
// "L1", while "L1" stays as it is.
std::string LevelName(const Data::LevelData& level) {
    const std::string prefix = Levels::LevelScenes::ScenePathPrefix;
    return level.scenePath.rfind(prefix, 0) == 0 ? level.scenePath.substr(prefix.size()) : level.scenePath;
}

// Where the level file is read from: a delivered pack's folder, or the built-in content.
std::string SourceKey(const Data::LevelData& level, const std::string& name) {
    std::string key = name + "|";
    if (level.assetBundleName.empty()) return key;
    // A pack that is not found leaves the folder empty: "L1|pack|" now, "L1|pack|folder" once it
    // is there, so the new source gets its own entry.
    const auto* bundle = Platform::AssetDelivery::AssetBundles::Find(level.assetBundleName);
    return key + level.assetBundleName + "|" + (bundle ? bundle->folder().string() : std::string());
}

}  // namespace

std::optional<VipLevelLook> VipLevelLook::For(const Data::LevelData& level) {
    const std::string name = LevelName(level);
    const std::string key = SourceKey(level, name);
    if (auto kept = Cache().find(key); kept != Cache().end()) return kept->second;
    auto description = Levels::LevelScenes::LoadDescription(name);
    if (!description) return std::nullopt;
    VipLevelLook look;
    // The card wears its level's sky and ground; its 100 % is the finish line.
    look.sky = ContentColor::Parse(description->look.environment.skyTopColor, look.sky, name);
    look.ground = ContentColor::Parse(description->look.ground.grassColor, look.ground, name);
    look.endDistance = description->finishLine.z;
    Cache().emplace(key, look);
    return look;
}

void VipLevelLook::ClearCache() {
    // Looks already handed out are copies and stay valid.
    Cache().clear();
}

}  // namespace Game::Content::Store
