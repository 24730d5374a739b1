#pragma once
// The built-in default of a versioned configuration: an asset at "Configs/<ClassName>" holding the
// configuration as edited by the designers (config), and the configuration resolved against the
// remote item on first use (CachedConfig). Each configuration has one subclass named "SO" followed
// by its class name.

#include <memory>
#include <optional>
#include <string>

#include "Game/Core/Config/JsonRemoteConfig.h"

namespace Game::Core::Config {

/// What every built-in configuration asset shares: reading its text from the content.
class SORemoteConfigAsset {
public:
    static constexpr int PrettyJsonIndentation = 4;

protected:
    /// The asset's JSON text; nothing (logged as an error: a fault of the build) when missing.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    static void LogUnreadable(const std::string& resourcePath, const std::string& error);
};

template <VersionedConfig T>
class SORemoteConfig : public SORemoteConfigAsset {
public:
    static std::string ResourcePath() { return "Configs/" + std::string(T::ClassName); }

    /// The built-in configuration as the asset holds it; null when the asset is missing.
    std::shared_ptr<const T> config;
    /// The resolved configuration; null until Config() is first asked.
    std::shared_ptr<const T> CachedConfig;

    /// The resolved configuration (resolved once per run; see JsonRemoteConfig).
    std::shared_ptr<const T> Config() {
        if (!CachedConfig) CachedConfig = JsonRemoteConfig::GetItemOrDefault<T>(config);
        return CachedConfig;
    }

    /// Loads the asset from ResourcePath(); config is null (logged) when it is missing or damaged.
    static SORemoteConfig Load() {
        SORemoteConfig asset;
        const std::string path = ResourcePath();
        if (std::optional<std::string> text = LoadText(path)) {
            std::string error;
            asset.config = JsonRemoteConfig::FromJsonText<T>(*text, error);
            if (!asset.config) LogUnreadable(path, error);
        }
        return asset;
    }
};

}  // namespace Game::Core::Config
