#pragma once
// Versioned configuration of the performance monitor: rating thresholds as fractions of the target
// frame rate, the least time between rating switches and the settings per rating.

#include <optional>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Features/PerformanceMonitor/PerformanceRating.h"
#include "Game/Features/PerformanceMonitor/PlayingPerformanceSettings.h"
#include "Game/Utils/SerializableDictionary.h"

namespace Game::Features::PerformanceMonitor::Config {

class PerformanceMonitorConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "PerformanceMonitorConfig";

    bool Enabled = false;
    float SwitchRatingsMinCooldown = 3.0f;
    float HighRatingFpsThreshold = 0.75f;
    float MediumRatingFpsThreshold = 0.5f;
    std::optional<Utils::SerializableDictionary<PerformanceRating, PlayingPerformanceSettings>>
        PlayingStatePerformanceSettings;

    /// The settings of rating, or null when there are none.
    const PlayingPerformanceSettings* GetPerformanceSettings(PerformanceRating rating) const {
        return PlayingStatePerformanceSettings ? PlayingStatePerformanceSettings->Find(rating) : nullptr;
    }

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("Enabled", self.Enabled);
        v("SwitchRatingsMinCooldown", self.SwitchRatingsMinCooldown);
        v("HighRatingFpsThreshold", self.HighRatingFpsThreshold);
        v("MediumRatingFpsThreshold", self.MediumRatingFpsThreshold);
        v("PlayingStatePerformanceSettings", self.PlayingStatePerformanceSettings);
    }
};

class SOPerformanceMonitorConfig : public Core::Config::SORemoteConfig<PerformanceMonitorConfig> {};

}  // namespace Game::Features::PerformanceMonitor::Config
