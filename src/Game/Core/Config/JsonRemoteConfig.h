#pragma once
// Base of the versioned JSON configurations. Each configuration class derives from it, names itself
// in ClassName and lists its JSON keys in Fields (starting with BaseFields). Its built-in default
// lives in an asset under "Configs/<ClassName>" (SORemoteConfig); at start-up the remote item the
// publisher SDK holds for the class is weighed against it by version, once per run, and the winner
// is kept in a per-class cache for the rest of the run.
//
// Resolution (GetConfig):
// - a built-in with a valid version wins over a remote item whose version is missing, invalid or
//   lower; an equal or higher remote version replaces the built-in entirely (fields missing from
//   the remote JSON take the class defaults, not the built-in values);
// - a built-in without a valid version is never used;
// - a remote JSON text that cannot be read is logged once; the built-in configuration then stays
//   in force when it has a valid version, otherwise the remote item's own fields do. A broken push
//   therefore never wipes a working configuration.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "Game/Utils/Serialization/JsonFields.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace Game::Core::Config {

class JsonRemoteConfig;

/// A configuration class the resolution can handle.
template <class T>
concept VersionedConfig =
    std::is_base_of_v<JsonRemoteConfig, T> && Utils::Serialization::FieldRecord<T> && requires {
    std::string_view(T::ClassName);
};

class JsonRemoteConfig {
public:
    /// The whole configuration as JSON text, as the remote item carries it.
    std::string Json;
    /// The configuration's version, "X.X.X.X".
    std::string Version;

    JsonRemoteConfig() = default;
    JsonRemoteConfig(const JsonRemoteConfig&) = default;
    JsonRemoteConfig& operator=(const JsonRemoteConfig&) = default;
    virtual ~JsonRemoteConfig() = default;

    /// JSON text a class can supply as its own default; none of the game's classes does.
    virtual std::string BuiltInJson() const { return {}; }
    /// A minimum version a class can demand without a built-in; none of the game's classes does.
    virtual std::string MinVersion() const { return {}; }

    static bool IsValidVersionFormat(std::string_view text);
    /// Whether version a is valid and newer than b (an invalid b counts as older).
    static bool IsMinVersionHigherThanRemote(std::string_view a, std::string_view b);
    /// Logs (as errors) a configuration without any version and versions of the wrong form.
    static void ValidateConfigVersions(const JsonRemoteConfig* config, std::string_view name);

    /// The resolved configuration of class T: the cached one when T was resolved before (builtIn
    /// is then ignored), otherwise GetConfig, cached.
    template <VersionedConfig T>
    static std::shared_ptr<const T> GetItemOrDefault(
        std::shared_ptr<const T> builtIn, const Platform::PublisherSdk::IRemoteConfigService& sdk =
                                              Platform::PublisherSdk::RemoteConfigService::Instance());

    /// Resolves T against the SDK's remote item (see the file comment); never null.
    template <VersionedConfig T>
    static std::shared_ptr<const T> GetConfig(std::shared_ptr<const T> builtIn,
                                              const Platform::PublisherSdk::IRemoteConfigService& sdk);

    /// The SDK's item for T as a configuration (a default one when there is none, or when the
    /// item itself cannot be read, which is logged).
    template <VersionedConfig T>
    static std::shared_ptr<T> FetchRemoteItem(const Platform::PublisherSdk::IRemoteConfigService& sdk);

    /// A configuration read from a JSON object text; null with the reader's message in error.
    template <VersionedConfig T>
    static std::shared_ptr<T> FromJsonText(std::string_view text, std::string& error);

    /// Forgets every resolved configuration (tests, and nothing else: the game resolves once).
    static void ClearCache();

protected:
    static void BaseFields(auto& self, auto& v) {
        v("Json", self.Json);
        v("Version", self.Version);
    }

private:
    using Cache = std::unordered_map<std::type_index, std::shared_ptr<const JsonRemoteConfig>>;
    static Cache& Resolved();

    static bool IsBlank(std::string_view text);
    /// Parses text; a "Json" member that holds an object is turned into its text. Null on error.
    static std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string& error);
    static void LogUnreadableRemoteJson(std::string_view name, const std::string& error, bool keptBuiltIn);
    static void LogUnreadableRemoteItem(std::string_view name, const std::string& error);
};

// ---------------------------------------------------------------------------------------------

template <VersionedConfig T>
std::shared_ptr<const T> JsonRemoteConfig::GetItemOrDefault(
    std::shared_ptr<const T> builtIn, const Platform::PublisherSdk::IRemoteConfigService& sdk) {
    Cache& cache = Resolved();
    if (auto hit = cache.find(typeid(T)); hit != cache.end())
        return std::static_pointer_cast<const T>(hit->second);
    std::shared_ptr<const T> result = GetConfig<T>(builtIn, sdk);
    // A class may vet its resolved values against its built-in ones (the economy formulas do).
    if constexpr (requires { T::AfterResolve(result, builtIn); }) result = T::AfterResolve(result, builtIn);
    cache.emplace(typeid(T), result);
    return result;
}

template <VersionedConfig T>
std::shared_ptr<const T> JsonRemoteConfig::GetConfig(
    std::shared_ptr<const T> builtIn, const Platform::PublisherSdk::IRemoteConfigService& sdk) {
    const std::string_view name = T::ClassName;
    std::shared_ptr<const T> remote = FetchRemoteItem<T>(sdk);
    std::shared_ptr<const T> current = remote;
    std::string parseError;

    // Parses a JSON text into a new T that takes over the current version; on failure the
    // current object stays and parseError says why.
    auto parse = [&](const std::string& text) -> std::shared_ptr<const T> {
        std::string error;
        std::shared_ptr<T> parsed = FromJsonText<T>(text, error);
        if (!parsed) {
            parseError = error;
            return current;
        }
        parsed->Version = current->Version;
        current = parsed;
        return current;
    };
    auto fromRemoteText = [&]() -> std::shared_ptr<const T> {
        if (!IsBlank(remote->Json)) return parse(remote->Json);
        if (!IsBlank(remote->BuiltInJson())) return parse(remote->BuiltInJson());
        return remote;
    };

    std::shared_ptr<const T> result;
    if (builtIn) {
        if (IsMinVersionHigherThanRemote(builtIn->Version, remote->Version)) {
            ValidateConfigVersions(builtIn.get(), name);
            return builtIn;
        }
        result = fromRemoteText();
        bool keepBuiltIn = !parseError.empty() && IsValidVersionFormat(builtIn->Version);
        if (!parseError.empty()) LogUnreadableRemoteJson(name, parseError, keepBuiltIn);
        if (result == builtIn || keepBuiltIn) {
            ValidateConfigVersions(builtIn.get(), name);
            return builtIn;
        }
    } else {
        if (IsMinVersionHigherThanRemote(remote->MinVersion(), remote->Version)) {
            result =
                IsBlank(remote->BuiltInJson()) ? std::make_shared<const T>() : parse(remote->BuiltInJson());
        } else {
            result = fromRemoteText();
        }
        if (!parseError.empty()) LogUnreadableRemoteJson(name, parseError, false);
    }
    // A failed parse leaves the remote item (with its unreadable text) current: not validated.
    if (IsBlank(current->Json)) ValidateConfigVersions(result.get(), name);
    return result;
}

template <VersionedConfig T>
std::shared_ptr<T> JsonRemoteConfig::FetchRemoteItem(
    const Platform::PublisherSdk::IRemoteConfigService& sdk) {
    std::optional<std::string> text = sdk.GetRemoteItemJson(T::ClassName);
    if (!text) return std::make_shared<T>();
    std::string error;
    std::shared_ptr<T> item = FromJsonText<T>(*text, error);
    if (!item) {
        LogUnreadableRemoteItem(T::ClassName, error);
        return std::make_shared<T>();
    }
    return item;
}

template <VersionedConfig T>
std::shared_ptr<T> JsonRemoteConfig::FromJsonText(std::string_view text, std::string& error) {
    std::optional<nlohmann::ordered_json> json = ParseObject(text, error);
    if (!json) return nullptr;
    auto config = std::make_shared<T>();
    try {
        Utils::Serialization::JsonFields::Read(*json, *config);
    } catch (const Utils::Serialization::JsonReadError& e) {
        error = e.what();
        return nullptr;
    }
    return config;
}

}  // namespace Game::Core::Config
