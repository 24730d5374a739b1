/*
 * Reads the text of built-in configuration assets and logs what goes wrong for the Load template
 * in the header. A missing asset is reported by LoadText and a damaged one by LogUnreadable, so a
 * failed load logs one of the two.
 */
#include "Game/Core/Config/SORemoteConfig.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::Core::Config {

std::optional<std::string> SORemoteConfigAsset::LoadText(const std::string& resourcePath) {
    std::optional<std::string> text = Engine::Resources::LoadText(resourcePath, ".json");
    if (!text) Engine::Debug::LogError("[RemoteConfigs] built-in configuration missing: " + resourcePath);
    return text;
}

void SORemoteConfigAsset::LogUnreadable(const std::string& resourcePath, const std::string& error) {
    Engine::Debug::LogError("[RemoteConfigs] built-in configuration " + resourcePath +
                            " could not be read. " + error);
}

}  // namespace Game::Core::Config
