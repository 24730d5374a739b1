#pragma once
// LevelThemeLook: how a level of one theme looks: sky, sun, ambient light and fog; the colour
// layers of its terrain; the colours of its props, water, launch platform, slingshot and finish
// line. Themes are shared by levels (content/Levels/Themes.json holds one per theme name) and a
// level may override any field of its theme's look in its own "look" member.
//
// Colours are "#RRGGBB" texts (see ContentColor); a bad one falls back to the default below.

#include <string>

#include "engine/Math/Vector3.h"

namespace Game::Content::Levels {

struct LevelThemeLook {
    struct Environment {
        std::string skyTopColor = "#3D8BEA";
        std::string skyHorizonColor = "#CDEBFF";
        std::string skyBottomColor = "#A9CBE6";
        /// Sharpness of the sky blend away from the horizon.
        float skyExponent = 1.5f;
        std::string ambientSkyColor = "#A9C8EE";
        std::string ambientEquatorColor = "#9FB0B8";
        std::string ambientGroundColor = "#6E6A5E";
        float ambientIntensity = 1.0f;
        bool fog = true;
        std::string fogColor = "#CDE6FA";
        /// Metres from the camera.
        float fogStartDistance = 220.0f;
        float fogEndDistance = 1300.0f;
        std::string sunColor = "#FFF4DF";
        float sunIntensity = 1.15f;
        /// Euler angles (degrees) of the sun's light object; it shines along its forward axis.
        Engine::Vector3 sunRotation{48.0f, 35.0f, 0.0f};
        float shadowStrength = 0.5f;

        static void Fields(auto& self, auto& v) {
            v("skyTopColor", self.skyTopColor);
            v("skyHorizonColor", self.skyHorizonColor);
            v("skyBottomColor", self.skyBottomColor);
            v("skyExponent", self.skyExponent);
            v("ambientSkyColor", self.ambientSkyColor);
            v("ambientEquatorColor", self.ambientEquatorColor);
            v("ambientGroundColor", self.ambientGroundColor);
            v("ambientIntensity", self.ambientIntensity);
            v("fog", self.fog);
            v("fogColor", self.fogColor);
            v("fogStartDistance", self.fogStartDistance);
            v("fogEndDistance", self.fogEndDistance);
            v("sunColor", self.sunColor);
            v("sunIntensity", self.sunIntensity);
            v("sunRotation", self.sunRotation);
            v("shadowStrength", self.shadowStrength);
        }
    };

    /// The terrain's colour layers, chosen per sample by height and slope.
    struct Ground {
        std::string grassColor = "#6CC24A";
        std::string grassLightColor = "#9ADB5C";
        std::string sandColor = "#F2DE9B";
        std::string underwaterColor = "#C9B77E";
        std::string rockColor = "#9A9187";
        std::string snowColor = "#F7FAFF";
        /// Street-block terrain: the streets and the pavement of the blocks.
        std::string streetColor = "#4A4F57";
        std::string pavementColor = "#B4B2AC";
        /// Metres above the water that are beach.
        float sandBand = 2.2f;
        /// Height (metres) above which snow covers the ground.
        float snowHeight = 92.0f;
        /// Slope (1 - normal.y) from which bare rock shows.
        float rockSlope = 0.3f;
        /// Height (metres) from which the ground turns to rock whatever its slope.
        float rockHeight = 40.0f;

        bool operator==(const Ground&) const = default;

        static void Fields(auto& self, auto& v) {
            v("grassColor", self.grassColor);
            v("grassLightColor", self.grassLightColor);
            v("sandColor", self.sandColor);
            v("underwaterColor", self.underwaterColor);
            v("rockColor", self.rockColor);
            v("snowColor", self.snowColor);
            v("streetColor", self.streetColor);
            v("pavementColor", self.pavementColor);
            v("sandBand", self.sandBand);
            v("snowHeight", self.snowHeight);
            v("rockSlope", self.rockSlope);
            v("rockHeight", self.rockHeight);
        }
    };

    struct Props {
        std::string leavesColor = "#2E9E48";
        std::string leavesLightColor = "#58C45A";
        std::string trunkColor = "#8A5A34";
        std::string rockColor = "#A39B91";
        std::string cloudColor = "#FFFFFF";
        std::string ringColor = "#FFC83A";

        static void Fields(auto& self, auto& v) {
            v("leavesColor", self.leavesColor);
            v("leavesLightColor", self.leavesLightColor);
            v("trunkColor", self.trunkColor);
            v("rockColor", self.rockColor);
            v("cloudColor", self.cloudColor);
            v("ringColor", self.ringColor);
        }
    };

    struct Structures {
        std::string waterColor = "#3FA9E8";
        /// Opacity of the water surface.
        float waterAlpha = 0.78f;
        std::string platformColor = "#D9823B";
        std::string platformTrimColor = "#FFFFFF";
        std::string poleColor = "#7A4A2A";
        std::string poleBandColor = "#E8423A";
        std::string ropeColor = "#3A2A20";
        std::string finishColorA = "#FFFFFF";
        std::string finishColorB = "#222831";
        std::string finishWallColor = "#FFE15A";

        static void Fields(auto& self, auto& v) {
            v("waterColor", self.waterColor);
            v("waterAlpha", self.waterAlpha);
            v("platformColor", self.platformColor);
            v("platformTrimColor", self.platformTrimColor);
            v("poleColor", self.poleColor);
            v("poleBandColor", self.poleBandColor);
            v("ropeColor", self.ropeColor);
            v("finishColorA", self.finishColorA);
            v("finishColorB", self.finishColorB);
            v("finishWallColor", self.finishWallColor);
        }
    };

    Environment environment;
    Ground ground;
    Props props;
    Structures structures;

    static void Fields(auto& self, auto& v) {
        v("environment", self.environment);
        v("ground", self.ground);
        v("props", self.props);
        v("structures", self.structures);
    }
};

}  // namespace Game::Content::Levels
