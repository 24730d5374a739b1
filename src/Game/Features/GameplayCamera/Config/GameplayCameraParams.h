#pragma once
// The camera parameters of one upgrade group: fields of view by speed, boost noise, poses, altitude
// zoom, follow mode, flight offset and transitions. Absent records (FlightOffset and Transition by
// default) leave the scene's own settings.

#include <optional>

#include "Game/Features/GameplayCamera/Config/GameplayCameraAltitudeZoomConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraFlightOffsetConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraFollowDirectionConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraTransitionConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraVirtualCamerasConfig.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraParams {
    float SpeedBaseFov = 60.0f;
    float SpeedMaxFov = 80.0f;
    float SpeedZoomThreshold = 50.0f;
    float BoostNoiseAmplitude = 0.2f;
    float BoostNoiseFrequency = 4.0f;
    float CrashFOV = 45.0f;
    std::optional<GameplayCameraVirtualCamerasConfig> VirtualCameras = GameplayCameraVirtualCamerasConfig{};
    std::optional<GameplayCameraAltitudeZoomConfig> AltitudeZoom = GameplayCameraAltitudeZoomConfig{};
    std::optional<GameplayCameraFollowDirectionConfig> FollowDirection =
        GameplayCameraFollowDirectionConfig{};
    std::optional<GameplayCameraFlightOffsetConfig> FlightOffset;
    std::optional<GameplayCameraTransitionConfig> Transition;

    static void Fields(auto& self, auto& v) {
        v("SpeedBaseFov", self.SpeedBaseFov);
        v("SpeedMaxFov", self.SpeedMaxFov);
        v("SpeedZoomThreshold", self.SpeedZoomThreshold);
        v("BoostNoiseAmplitude", self.BoostNoiseAmplitude);
        v("BoostNoiseFrequency", self.BoostNoiseFrequency);
        v("CrashFOV", self.CrashFOV);
        v("VirtualCameras", self.VirtualCameras);
        v("AltitudeZoom", self.AltitudeZoom);
        v("FollowDirection", self.FollowDirection);
        v("FlightOffset", self.FlightOffset);
        v("Transition", self.Transition);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
