#pragma once
// LevelDescription: everything a level scene is built from, read from content/Levels/<Name>.json:
// the theme and its look, the procedural terrain (seed and shape), the launch platform with the
// slingshot, the finish line, the props, the ring placeholders and the plane of each engine tier.
//
// World frame of every level: the slingshot stands at the origin's x and z on top of the launch
// hill, the flight goes along +z, x is right. Metres throughout. Fields missing from the file keep
// the defaults below, so a level file names only what makes it different.

#include <optional>
#include <string>
#include <vector>

#include "Game/Content/Levels/LevelPickupsDescription.h"
#include "Game/Content/Levels/LevelThemeLook.h"
#include "Game/Content/Levels/LevelVolumes.h"
#include "Game/Data/LevelTheme.h"
#include "engine/Math/Vector2.h"

namespace Game::Content::Levels {

struct LevelDescription {
    /// A round lake dug into the valley floor.
    struct Lake {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 60.0f;
        /// Metres below the water level at its middle.
        float depth = 4.0f;

        static void Fields(auto& self, auto& v) {
            v("x", self.x);
            v("z", self.z);
            v("radius", self.radius);
            v("depth", self.depth);
        }
        bool operator==(const Lake&) const = default;
    };

    /// The heightfield: a launch hill at the slingshot, a valley corridor winding down +z with
    /// rolling hills on its floor, mountains on both sides, lakes, a sea at the far end and a coast
    /// behind the launch hill.
    struct Terrain {
        /// "Valley" (the default), "Islands" (the sea everywhere but for islands along the way),
        /// "CloudFloor" (a billowing floor of cloud, no mountains), "StreetBlocks" (flat blocks
        /// between straight streets, low hills at the sides). An unknown shape is a Valley.
        std::string shape = "Valley";
        int seed = 1;
        /// Extent along x (centred on x = 0) and along z from startZ.
        float width = 900.0f;
        float length = 1900.0f;
        float startZ = -300.0f;
        /// Samples per side; a power of two plus one keeps the chunks even.
        int resolutionX = 257;
        int resolutionZ = 513;
        float waterLevel = 0.0f;
        /// Height of the valley floor at the slingshot; it descends by valleyDescent over the length.
        float valleyFloorHeight = 5.0f;
        float valleyDescent = 3.0f;
        /// Half-width of the corridor before the slopes begin.
        float valleyHalfWidth = 75.0f;
        float valleyMeanderAmplitude = 45.0f;
        float valleyMeanderWavelength = 950.0f;
        float rollingHillsHeight = 6.0f;
        /// Noise frequency of the rolling hills (per metre).
        float rollingHillsScale = 0.01f;
        float mountainHeight = 125.0f;
        /// Metres over which the valley sides rise to the mountains.
        float mountainRise = 170.0f;
        float mountainNoiseScale = 0.006f;
        /// The launch hill at the slingshot: flat top radius, slope length and height.
        float launchHillHeight = 20.0f;
        float launchHillRadius = 45.0f;
        float launchHillFalloff = 150.0f;
        std::vector<Lake> lakes;
        /// The ground falls under the water from here on (a beach, then the sea); none when absent.
        std::optional<float> seaStartZ;
        /// The coast behind the launch hill: the ground falls under the water before this z and the
        /// side mountains begin only some way after it; none when absent.
        std::optional<float> backSeaZ;
        float seaDepth = 8.0f;
        /// Islands: noise frequency (per metre), the share of the sea they cover (0-1) and how
        /// high they rise above the water.
        float islandScale = 0.008f;
        float islandCoverage = 0.35f;
        float islandHeight = 14.0f;
        /// StreetBlocks: the side of a block and the width of the streets between them (metres).
        float streetBlockSize = 46.0f;
        float streetWidth = 14.0f;

        bool operator==(const Terrain&) const = default;

        static void Fields(auto& self, auto& v) {
            v("shape", self.shape);
            v("seed", self.seed);
            v("width", self.width);
            v("length", self.length);
            v("startZ", self.startZ);
            v("resolutionX", self.resolutionX);
            v("resolutionZ", self.resolutionZ);
            v("waterLevel", self.waterLevel);
            v("valleyFloorHeight", self.valleyFloorHeight);
            v("valleyDescent", self.valleyDescent);
            v("valleyHalfWidth", self.valleyHalfWidth);
            v("valleyMeanderAmplitude", self.valleyMeanderAmplitude);
            v("valleyMeanderWavelength", self.valleyMeanderWavelength);
            v("rollingHillsHeight", self.rollingHillsHeight);
            v("rollingHillsScale", self.rollingHillsScale);
            v("mountainHeight", self.mountainHeight);
            v("mountainRise", self.mountainRise);
            v("mountainNoiseScale", self.mountainNoiseScale);
            v("launchHillHeight", self.launchHillHeight);
            v("launchHillRadius", self.launchHillRadius);
            v("launchHillFalloff", self.launchHillFalloff);
            v("lakes", self.lakes);
            v("seaStartZ", self.seaStartZ);
            v("backSeaZ", self.backSeaZ);
            v("seaDepth", self.seaDepth);
            v("islandScale", self.islandScale);
            v("islandCoverage", self.islandCoverage);
            v("islandHeight", self.islandHeight);
            v("streetBlockSize", self.streetBlockSize);
            v("streetWidth", self.streetWidth);
        }
    };

    /// The ramp the plane rests on, on top of the launch hill, and the slingshot on it.
    struct LaunchPlatform {
        /// Width, thickness above the hill and length of the deck.
        float width = 12.0f;
        float height = 2.0f;
        /// The deck runs from backZ to frontZ; a ramp lip rises at the front.
        float backZ = -16.0f;
        float frontZ = 17.0f;
        float lipLength = 4.5f;
        float lipHeight = 1.2f;
        /// The slingshot poles stand at z = 0, this far apart, this tall.
        float poleSpacing = 9.0f;
        float poleHeight = 6.5f;
        /// Where the plane rests (z) and how far back it can be pulled (the rear limit's z).
        float planeZ = 10.0f;
        float rearLimitZ = -8.0f;

        static void Fields(auto& self, auto& v) {
            v("width", self.width);
            v("height", self.height);
            v("backZ", self.backZ);
            v("frontZ", self.frontZ);
            v("lipLength", self.lipLength);
            v("lipHeight", self.lipHeight);
            v("poleSpacing", self.poleSpacing);
            v("poleHeight", self.poleHeight);
            v("planeZ", self.planeZ);
            v("rearLimitZ", self.rearLimitZ);
        }
    };

    struct FinishLine {
        float z = 1250.0f;
        /// Span of the gate across the corridor and its height above the ground.
        float width = 110.0f;
        float height = 45.0f;

        static void Fields(auto& self, auto& v) {
            v("z", self.z);
            v("width", self.width);
            v("height", self.height);
        }
    };

    /// The terrain's detail grass: where the ground is grass (above the beach, below the rock,
    /// not steep) each cell of its detail layer grows up to density blades.
    struct Grass {
        /// Blades per cell at most (0: no grass); the layer has resolution x resolution cells.
        int density = 2;
        int resolution = 256;
        float minWidth = 0.7f;
        float maxWidth = 1.1f;
        float minHeight = 1.0f;
        float maxHeight = 2.0f;
        /// The healthy and the dry colour ("#RRGGBB"); empty: the theme's two grass colours.
        std::string healthyColor;
        std::string dryColor;
        /// Share (0-1) of the blades the low-end mode's instanced grass keeps.
        float lowEndDensity = 1.0f;

        static void Fields(auto& self, auto& v) {
            v("density", self.density);
            v("resolution", self.resolution);
            v("minWidth", self.minWidth);
            v("maxWidth", self.maxWidth);
            v("minHeight", self.minHeight);
            v("maxHeight", self.maxHeight);
            v("healthyColor", self.healthyColor);
            v("dryColor", self.dryColor);
            v("lowEndDensity", self.lowEndDensity);
        }
    };

    /// The camera of the first load's sweep down the course and what it shows on its way.
    struct Prewarm {
        /// Metres behind the launch deck's back, and above the ground there.
        float cameraBack = 10.0f;
        float cameraHeight = 25.0f;
        /// Degrees down from the horizon.
        float cameraPitch = 12.0f;
        /// Registered templates held in front of the camera (what first appears in flight).
        std::vector<std::string> templates{"CoinPickup", "RingPickup", "CollectibleItem", "FlagPole"};

        static void Fields(auto& self, auto& v) {
            v("cameraBack", self.cameraBack);
            v("cameraHeight", self.cameraHeight);
            v("cameraPitch", self.cameraPitch);
            v("templates", self.templates);
        }
    };

    /// A kind of scattered prop: "PineTree", "RoundTree", "Rock", "Cactus", "Cloud" or a kind of
    /// content/Levels/PropKinds.json (barns, towers, palm trees...).
    struct PropGroup {
        std::string kind = "PineTree";
        /// "Ground" (the default), "Water" (floating on lakes and the sea), "Air" (at altitude
        /// above the ground, like clouds) or "Streets" (one per street block, on the block).
        std::string placement;
        /// Which objects of the level it belongs to: "" (always there), "usual" or "alternative"
        /// (the two object sets a city level switches between), or "sabanaSides" (a savannah's
        /// side objects, shown when the level content configuration asks).
        std::string set;
        /// Distance from the corridor's centre line (metres) within which it stands.
        Engine::Vector2 corridorDistance{0.0f, 100000.0f};
        /// Metres above the ground (or water) it is lifted by.
        float lift = 0.0f;
        /// Range of the extra height factor of each prop (towers of many heights).
        Engine::Vector2 stretch{1.0f, 1.0f};
        int count = 100;
        /// Ground heights (metres) where the prop may stand; clouds use altitude instead.
        float minHeight = -1000.0f;
        float maxHeight = 1000.0f;
        /// Steepest ground (1 - normal.y) it stands on.
        float maxSlope = 0.35f;
        float minScale = 0.8f;
        float maxScale = 1.4f;
        /// Clouds: height range above the water level.
        Engine::Vector2 altitude{70.0f, 130.0f};
        /// Share (0-1) of the group the lighter low-end level keeps: it leaves out the rest,
        /// farthest from the corridor first, never within kLowEndKeptCorridor of it.
        float lowEndShare = 1.0f;

        static void Fields(auto& self, auto& v) {
            v("kind", self.kind);
            v("placement", self.placement);
            v("set", self.set);
            v("corridorDistance", self.corridorDistance);
            v("lift", self.lift);
            v("stretch", self.stretch);
            v("count", self.count);
            v("minHeight", self.minHeight);
            v("maxHeight", self.maxHeight);
            v("maxSlope", self.maxSlope);
            v("minScale", self.minScale);
            v("maxScale", self.maxScale);
            v("altitude", self.altitude);
            v("lowEndShare", self.lowEndShare);
        }
    };

    /// Speed rings along the corridor, alternating a little to each side.
    struct Rings {
        int count = 0;
        float startZ = 150.0f;
        float spacing = 110.0f;
        /// Metres above the ground below the ring.
        float height = 16.0f;
        float radius = 5.0f;

        static void Fields(auto& self, auto& v) {
            v("count", self.count);
            v("startZ", self.startZ);
            v("spacing", self.spacing);
            v("height", self.height);
            v("radius", self.radius);
        }
    };

    std::string levelName;
    /// Where the description was read from (for log lines; not a member of the file).
    std::string sourcePath;
    /// The theme's name as the file gives it; the scene's level data may name another (it wins).
    std::string themeName = "Sabana";
    Data::LevelTheme theme = Data::LevelTheme::Sabana;
    /// Filled from the theme's look, then from this level's "look" overrides.
    LevelThemeLook look;
    Terrain terrain;
    LaunchPlatform launchPlatform;
    FinishLine finishLine;
    /// A city level's finish line of its alternative object set; none elsewhere.
    std::optional<FinishLine> alternativeFinishLine;
    Prewarm prewarm;
    Grass grass;
    std::vector<PropGroup> props;
    Rings rings;
    /// Coins, gates, collectibles and spawn areas along the corridor.
    LevelPickupsDescription pickups;
    /// Plane templates by engine tier (registered names, see PlaneTemplates).
    std::vector<std::string> planeTiers;
    /// The tier shown while nothing tells the level the player's engine tier.
    int defaultTier = 0;
    /// Gravity, storm, light and lighting volumes, drifting clouds and the safe box.
    LevelVolumes volumes;

    /// Reads the level's own members (not the look; see LevelDescriptionLoader).
    static void Fields(auto& self, auto& v) {
        v("levelName", self.levelName);
        v("theme", self.themeName);
        v("terrain", self.terrain);
        v("launchPlatform", self.launchPlatform);
        v("finishLine", self.finishLine);
        v("alternativeFinishLine", self.alternativeFinishLine);
        v("prewarm", self.prewarm);
        v("grass", self.grass);
        v("props", self.props);
        v("rings", self.rings);
        v("pickups", self.pickups);
        v("planeTiers", self.planeTiers);
        v("defaultTier", self.defaultTier);
        v("volumes", self.volumes.volumes);
        v("safeBox", self.volumes.safeBox);
    }
};

}  // namespace Game::Content::Levels
