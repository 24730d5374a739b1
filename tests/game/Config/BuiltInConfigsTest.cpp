// The built-in configuration assets under content/Configs: every one loads, carries a valid version,
// wins when there is no remote item, and names only keys its class knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Managers/RemoteConfigs/RemoteConfigsManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

using Engine::LogCapture;
using Game::Core::Config::JsonRemoteConfig;
using Game::Core::Config::SORemoteConfig;
using Game::Managers::RemoteConfigs::RemoteConfigsManager;
using Json = nlohmann::ordered_json;

namespace {

// Every key path of expected also appears in actual (arrays compared element by element).
void ExpectKeysKnown(const Json& file, const Json& written, const std::string& path,
                     std::vector<std::string>& unknown) {
    // Walks the file and the written object side by side, in one direction: keys that exist only
    // in the written object are fine, and values are not compared. For a file {"A": [{"B": 1}]}
    // and a class that writes {"A": [{}]}, the result is "/A[0]/B".
    if (file.is_object()) {
        for (auto it = file.begin(); it != file.end(); ++it) {
            std::string child = path + "/" + it.key();
            // An unknown key is reported once at its highest level; there is nothing on the other
            // side to compare its children with.
            if (!written.is_object() || !written.contains(it.key())) {
                unknown.push_back(child);
                continue;
            }
            ExpectKeysKnown(it.value(), written[it.key()], child, unknown);
        }
    } else if (file.is_array() && written.is_array()) {
        // Stops at the shorter array, so further elements of the file are not looked at.
        for (size_t i = 0; i < file.size() && i < written.size(); ++i)
            ExpectKeysKnown(file[i], written[i], path + "[" + std::to_string(i) + "]", unknown);
    }
}

// Compares one asset with the configuration the manager resolved for it, then looks for keys that
// the class would ignore. A failed ASSERT leaves only this helper, so the remaining assets are
// still checked, and the trace names the class in the failure.
template <class T>
void CheckAsset(const std::shared_ptr<const T>& resolved) {
    SCOPED_TRACE(std::string(T::ClassName));
    auto asset = SORemoteConfig<T>::Load();
    ASSERT_TRUE(asset.config) << "missing or unreadable Configs/" << T::ClassName;
    EXPECT_TRUE(JsonRemoteConfig::IsValidVersionFormat(asset.config->Version));
    // Without remote items the built-in is the configuration of the run.
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->Version, asset.config->Version);

    // The raw text is read again because the loaded object no longer shows which keys it skipped.
    // Writing that object back gives the keys the class knows.
    std::string text = *Engine::Resources::LoadText(SORemoteConfig<T>::ResourcePath(), ".json");
    Json file = Json::parse(text);
    Json written = Game::Utils::Serialization::JsonFields::Write(*asset.config);
    std::vector<std::string> unknown;
    ExpectKeysKnown(file, written, "", unknown);
    EXPECT_TRUE(unknown.empty()) << "keys the class does not read: " << ::testing::PrintToString(unknown);
}

// The configuration cache and the shared remote service outlive a test. Both are emptied first, so
// that an item or a cached configuration from elsewhere cannot take the place of an asset.
class BuiltInConfigs : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        JsonRemoteConfig::ClearCache();
        Platform::PublisherSdk::RemoteConfigService::Instance().Clear();
    }
    void TearDown() override {
        JsonRemoteConfig::ClearCache();
        Engine::Debug::SetConsoleEnabled(true);
    }
    LogCapture log;
};

}  // namespace

TEST_F(BuiltInConfigs, EveryConfigurationResolvesFromItsAssetWithoutComplaint) {
    RemoteConfigsManager manager;
    manager.Initialize();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;

    CheckAsset(manager.PlaneFlightControllerConfig());
    CheckAsset(manager.LevelContentToggleConfig());
    CheckAsset(manager.TinyMessageConfig());
    CheckAsset(manager.BannerNoAdsConfig());
    CheckAsset(manager.NotificationsConfig());
    CheckAsset(manager.PerformanceMonitorConfig());
    CheckAsset(manager.EconomyConfig());
    CheckAsset(manager.GameplayCameraConfig());
    CheckAsset(manager.LevelOrderConfig());
    CheckAsset(manager.TutorialsConfig());
    CheckAsset(manager.SurveyConfig());
}

TEST_F(BuiltInConfigs, RemoteItemsReachTheManagerThroughTheSdk) {
    Platform::PublisherSdk::RemoteConfigService sdk;
    sdk.SetRemoteItem("TinyMessageConfig",
                      R"({"Version": "9.0.0.0", "Json": "{\"EnableTinyMessages\": false}"})");
    RemoteConfigsManager manager(sdk);
    manager.Initialize();
    EXPECT_FALSE(manager.TinyMessageConfig()->EnableTinyMessages);
    EXPECT_EQ(manager.TinyMessageConfig()->Version, "9.0.0.0");
    EXPECT_TRUE(manager.BannerNoAdsConfig()->Enabled);  // untouched: from its asset
}

TEST_F(BuiltInConfigs, ThemedTablesKeepTheirOrderAndCoverEveryTheme) {
    RemoteConfigsManager manager;
    manager.Initialize();
    using Game::Data::LevelTheme;
    const auto& flight = manager.PlaneFlightControllerConfig()->LevelConfigsByTheme;
    // The tutorial themes come first (the first matching entry wins); the last entry serves all.
    ASSERT_EQ(flight.Count(), 2);
    // Themes are bit flags, so one key can stand for several. If the entry for all themes came
    // first, it would also match the tutorials and hide this one.
    EXPECT_EQ(flight.begin()->first, LevelTheme::SabanaTutorial | LevelTheme::CityTutorial);
    const auto& [key, level] = *std::prev(flight.end());
    EXPECT_TRUE(
        Game::Data::ContainsAllBits(key, LevelTheme::Sabana | LevelTheme::NightCity | LevelTheme::City));
    // The ASSERTs from here on guard the pointers that the next lines follow.
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Upgrades.Count(), 6);
    const auto& tier0 = level->Upgrades.begin()->second;
    ASSERT_TRUE(tier0 && tier0->Stabilization && tier0->Stabilization->Curve);
    // Halfway along the curve the value is 0.5, which shows that its keys were read from the
    // asset.
    EXPECT_FLOAT_EQ(tier0->Stabilization->Curve->Evaluate(0.5f), 0.5f);

    const auto& cameras = manager.GameplayCameraConfig()->LevelConfigsByTheme;
    ASSERT_EQ(cameras.Count(), 1);
    ASSERT_TRUE(cameras.begin()->second);
    ASSERT_EQ(cameras.begin()->second->UpgradeGroups.size(), 1u);
    const auto& params = cameras.begin()->second->UpgradeGroups[0].Params;
    ASSERT_TRUE(params && params->FlightOffset && params->VirtualCameras &&
                params->VirtualCameras->Slingshot);
    EXPECT_FLOAT_EQ(params->FlightOffset->Offset.z, -17.0f);
    EXPECT_FLOAT_EQ(params->VirtualCameras->Slingshot->Position.y, 6.5f);
    // The transition is optional in the record, so its presence is checked before its duration is
    // read.
    ASSERT_TRUE(params->Transition.has_value());
    EXPECT_FLOAT_EQ(params->Transition->DurationSeconds, 1.0f);
}
