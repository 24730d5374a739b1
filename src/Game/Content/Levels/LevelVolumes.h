#pragma once
// LevelVolumes: the volumes a level file places ("volumes" in content/Levels/<Name>.json) and its
// safe box. Each volume is a box of a kind:
//
//   "Gravity"          turns the world's gravity to direction (at the game's 40 m/s^2)
//   "Storm"            darkens sky, sun, ambient light, fog and clouds the first time it is entered
//   "Light", "Shadow"  a lit or shaded zone for solar panels (priority: the higher governs)
//   "Lighting"         its own ambient colour and sun intensity while the plane is inside
//   "TurbulenceCloud"  a drifting cloud the plane flies through
//
// A volume of unknown kind or without size is logged and skipped. Metres, world space.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Vector3.h"

namespace Game::Content::Levels {

struct LevelVolumes {
    struct Volume {
        std::string kind;
        Engine::Vector3 center;
        Engine::Vector3 size;
        /// Gravity: the new direction (any length; zero gives no gravity).
        Engine::Vector3 direction{0.0f, -1.0f, 0.0f};
        int priority = 0;
        /// Lighting: the sun's intensity and the ambient colour inside ("#RRGGBB").
        float intensity = 1.0f;
        std::string ambient = "#8899AA";
        /// Storm: the weather it fades to; the fog starts this far from the camera.
        std::string skyColor = "#4A5260";
        std::string sunColor = "#8C94A8";
        std::string ambientStorm = "#5C6170";
        std::string fogColor = "#666C7A";
        std::string cloudColor = "#737780";
        float fogStartDistance = 40.0f;

        static void Fields(auto& self, auto& v) {
            v("kind", self.kind);
            v("center", self.center);
            v("size", self.size);
            v("direction", self.direction);
            v("priority", self.priority);
            v("intensity", self.intensity);
            v("ambient", self.ambient);
            v("skyColor", self.skyColor);
            v("sunColor", self.sunColor);
            v("ambientStorm", self.ambientStorm);
            v("fogColor", self.fogColor);
            v("cloudColor", self.cloudColor);
            v("fogStartDistance", self.fogStartDistance);
        }
    };

    /// The box around the plane's start whose violation ends the flight (when the A/B record has
    /// it on); relative to where the plane was created.
    struct SafeBox {
        bool present = true;
        float xRange = 600.0f;
        float yUp = 600.0f;
        float yDown = -200.0f;

        static void Fields(auto& self, auto& v) {
            v("present", self.present);
            v("xRange", self.xRange);
            v("yUp", self.yUp);
            v("yDown", self.yDown);
        }
    };

    std::vector<Volume> volumes;
    SafeBox safeBox;
};

}  // namespace Game::Content::Levels
