#pragma once
// Field of view by altitude during flight (degrees; altitudes in metres).

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraAltitudeZoomConfig {
    bool Enabled = false;
    float MinAltitude = 0.0f;
    float MaxAltitude = 120.0f;
    float MinFOV = 60.0f;
    float MaxFOV = 80.0f;
    float LerpSpeed = 2.0f;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("MinAltitude", self.MinAltitude);
        v("MaxAltitude", self.MaxAltitude);
        v("MinFOV", self.MinFOV);
        v("MaxFOV", self.MaxFOV);
        v("LerpSpeed", self.LerpSpeed);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
