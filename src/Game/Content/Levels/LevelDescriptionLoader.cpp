/*
 * Turns a level's JSON text into a LevelDescription and checks its numbers against their working
 * ranges. Load (by level name, from the resources) and LoadFile (by path) each fetch a text and
 * hand it to Parse, which reads the members, settles the theme, lays the level's own look over the
 * theme's and ends with Sanitize. Load also keeps its last result in a static and returns a copy
 * while its inputs stay the same; LoadFile parses anew on each call. A level that cannot be read
 * comes back as an empty optional, while odd values and theme trouble are only logged.
 */
#include "Game/Content/Levels/LevelDescriptionLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Serialization/JsonText.h"

namespace Game::Content::Levels {

namespace {

using Json = nlohmann::ordered_json;
using Game::Utils::Serialization::JsonFields;
using Game::Utils::Serialization::JsonReadError;

// Kept without the extension because LoadText takes ".json" as a separate argument; the log lines
// add it by hand.
constexpr const char* kThemesPath = "Levels/Themes";

void Warn(std::string_view where, const std::string& what) {
    Engine::Debug::LogWarning("[Levels] " + std::string(where) + ": " + what);
}

/// Clamps value into [lo, hi] (a non-finite value becomes fallback), with a warning when it moved.
template <class T>
void Clamp(T& value, T lo, T hi, T fallback, std::string_view where, const char* name) {
    // The value before any change decides at the end whether to warn. The low bound is tested
    // first and the high one second, so hi wins if a caller's computed lo lies above it.
    T old = value;
    if constexpr (std::is_floating_point_v<T>) {
        // NaN compares false with both bounds and would slip through the two tests below, so it is
        // replaced first. The fallback then passes the same tests: with terrain.length 200, a
        // non-finite startZ becomes -300 and is raised to the lower bound of -150.
        if (!std::isfinite(value)) value = fallback;
    }
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    // A NaN in old equals nothing, so a replaced NaN is reported too.
    if (!(value == old)) Warn(where, std::string(name) + " out of range; using " + std::to_string(value));
}

/// The theme a level is built with: the scene's when its level data names one, else the file's.
void ResolveTheme(LevelDescription& level, std::string_view where,
                  std::optional<Data::LevelTheme> sceneTheme) {
    using Game::Utils::Serialization::EnumText;
    // Parsed even when the scene's theme is going to win, so that an unknown or differing name in
    // the file still gets its warning.
    std::optional<Data::LevelTheme> fileTheme = EnumText::Parse<Data::LevelTheme>(level.themeName);
    if (!fileTheme)
        Warn(where, "unknown theme \"" + level.themeName + "\"; skipped, the level keeps the default look");
    // A scene theme of Unknown counts as none, and the file's choice then stands.
    if (sceneTheme && *sceneTheme != Data::LevelTheme::Unknown) {
        if (fileTheme && *fileTheme != *sceneTheme)
            Warn(where, "theme " + level.themeName + " differs from the scene's level data (" +
                            EnumText::ToString(*sceneTheme) + "); the level data's is used");
        level.theme = *sceneTheme;
    } else {
        level.theme = fileTheme.value_or(Data::LevelTheme::Unknown);
    }
    // Rewritten from the chosen theme, so that theme and themeName agree even when the file's name
    // was unknown or overruled.
    level.themeName = EnumText::ToString(level.theme);
}

/// Cuts a list read from a level file to at most max entries, with a warning naming the file.
template <class T>
void ClampCount(std::vector<T>& list, size_t max, std::string_view where, const char* name) {
    if (list.size() <= max) return;
    Warn(where, std::string(name) + " has " + std::to_string(list.size()) + " entries; only the first " +
                    std::to_string(max) + " are used");
    // After the early return above this can only shrink the list: 300 lakes against a limit of 256
    // lose the last 44, and the rest keep their order.
    list.resize(max);
}

}  // namespace

std::string LevelDescriptionLoader::ResourcePath(std::string_view levelName) {
    return "Levels/" + std::string(levelName);
}

std::string LevelDescriptionLoader::FilePath(std::string_view levelName) {
    std::string relative = ResourcePath(levelName) + ".json";
    const auto& roots = Engine::Resources::roots();
    // front() needs at least one root; with none, the relative path is returned as it is.
    if (roots.empty()) return relative;
    return (roots.front() / relative).string();
}

std::optional<LevelDescription> LevelDescriptionLoader::LoadFile(const std::string& path,
                                                                 std::optional<Data::LevelTheme> sceneTheme) {
    // Binary mode hands the bytes to the parser as they are, without line end conversion on
    // Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Debug::LogError("[Levels] level file not found: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<LevelDescription> level = Parse(text.str(), path, error, sceneTheme);
    if (!level) Engine::Debug::LogError("[Levels] level file " + path + " is unreadable: " + error);
    return level;
}

std::optional<LevelDescription> LevelDescriptionLoader::Load(std::string_view levelName,
                                                             std::optional<Data::LevelTheme> sceneTheme) {
    std::string path = ResourcePath(levelName);
    // Checked before the resources are touched; a name that fails gives an error line and no
    // description.
    if (!Engine::Resources::IsSafeRelativePath(path)) {
        Engine::Debug::LogError("[Levels] refused level name \"" + std::string(levelName) + "\"");
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (Engine::Resources::Exists(path)) text = Engine::Resources::LoadText(path, ".json");
    if (!text) {
        Engine::Debug::LogError("[Levels] level file not found: " + FilePath(levelName));
        return std::nullopt;
    }
    // Every attempt reloads its level: the last level read is kept with the texts it was read
    // from (its file and the themes), so the same texts are not parsed again.
    // A developer run's plane switch changes the tiers read.
    struct Read {
        // where belongs to the key because it holds the first content root: the same level name
        // under another root counts as another level, and Parse stores where in the description as
        // sourcePath.
        std::string levelName, where;
        std::optional<Data::LevelTheme> sceneTheme;
        std::optional<std::string> developerPlane;
        std::string text, themes;
        LevelDescription level;
    };
    // Holds a single entry, so switching back and forth between two levels parses on each change.
    static std::optional<Read> last;
    // Read here for the comparison; Parse fetches the themes again through ThemeLook. An edited
    // themes file changes this text, and the level is then parsed anew.
    std::string themes = Engine::Resources::LoadText(kThemesPath, ".json").value_or(std::string());
    const std::string where = FilePath(levelName);
    const std::optional<std::string> developerPlane =
        Engine::Application::isDevToolsRun()
            ? Engine::Application::developerSwitch(Planes::PlaneTemplates::PlaneSwitch)
            : std::nullopt;
    // A hit still reads both texts; what it saves is the parsing and Sanitize, so their warnings
    // are not logged a second time. The caller gets a copy and may change it without touching the
    // kept one.
    if (last && last->levelName == levelName && last->where == where && last->sceneTheme == sceneTheme &&
        last->developerPlane == developerPlane && last->text == *text && last->themes == themes)
        return last->level;
    // Dropped before parsing, so a failed attempt leaves no entry behind and the next call tries
    // again.
    last.reset();
    std::string error;
    std::optional<LevelDescription> level = Parse(*text, where, error, sceneTheme);
    if (!level)
        Engine::Debug::LogError("[Levels] level file " + where + " is unreadable: " + error);
    else
        last = Read{std::string(levelName), where, sceneTheme, developerPlane, std::move(*text),
                    std::move(themes),      *level};
    return level;
}

std::optional<LevelDescription> LevelDescriptionLoader::Parse(std::string_view text, std::string_view where,
                                                              std::string& error,
                                                              std::optional<Data::LevelTheme> sceneTheme) {
    std::optional<Json> parsed = Engine::JsonText::ParseOrdered(text, &error);
    if (!parsed) {
        error = "not JSON: " + error;
        return std::nullopt;
    }
    Json& json = *parsed;
    if (!json.is_object()) {
        error = "expected an object, found " + std::string(json.type_name());
        return std::nullopt;
    }
    LevelDescription level;
    try {
        // The members come first, as ResolveTheme needs the themeName read here.
        JsonFields::Read(json, level);
        ResolveTheme(level, where, sceneTheme);
        // Replaces the whole look, so it must stay ahead of the level's own "look" members; after
        // them it would wipe the overrides. A "look" of null counts as absent.
        level.look = ThemeLook(level.theme);
        if (const Json* look = JsonFields::FindMember(json, "look"); look != nullptr && !look->is_null())
            JsonFields::Read(*look, level.look, "look");
    } catch (const JsonReadError& e) {
        // One unreadable member drops the whole description; the half-read level is not returned.
        error = e.what();
        return std::nullopt;
    }
    level.sourcePath = std::string(where);
    Sanitize(level, where);
    return level;
}

LevelThemeLook LevelDescriptionLoader::ThemeLook(Data::LevelTheme theme) {
    LevelThemeLook look;
    std::string name = Game::Utils::Serialization::EnumText::ToString(theme);
    std::optional<std::string> text = Engine::Resources::LoadText(kThemesPath, ".json");
    if (!text) {
        Engine::Debug::LogWarning("[Levels] no themes file (" + std::string(kThemesPath) + ".json); theme " +
                                  name + " uses the default look");
        return look;
    }
    try {
        Json themes = Engine::JsonText::ParseOrderedOrThrow(*text);
        // A root that is not an object is treated like a missing entry: a warning and the default
        // look.
        const Json* entry = themes.is_object() ? JsonFields::FindMember(themes, name) : nullptr;
        if (entry == nullptr) {
            Engine::Debug::LogWarning("[Levels] theme " + name + " has no look in " + kThemesPath +
                                      ".json; using the default look");
            return look;
        }
        // Read into a second object, so that an exception halfway leaves look at its defaults
        // instead of partly filled.
        LevelThemeLook read;
        JsonFields::Read(*entry, read, name);
        look = read;
    } catch (const std::exception& e) {
        // Caught here instead of reaching Parse, so a broken themes file costs the level its theme
        // look but not its description.
        Engine::Debug::LogError("[Levels] " + std::string(kThemesPath) + ".json: " + e.what() + "; theme " +
                                name + " uses the default look");
    }
    return look;
}

// The order of the clamps matters, because several bounds are built from values settled just
// before: length before startZ, width before valleyHalfWidth, the platform and terrain before the
// finish line. A line moved up would be measured against the raw number from the file.
void LevelDescriptionLoader::Sanitize(LevelDescription& level, std::string_view where) {
    auto& t = level.terrain;
    Clamp(t.resolutionX, 9, 1025, 257, where, "terrain.resolutionX");
    Clamp(t.resolutionZ, 9, 1025, 513, where, "terrain.resolutionZ");
    Clamp(t.width, 100.0f, 20000.0f, 900.0f, where, "terrain.width");
    Clamp(t.length, 200.0f, 40000.0f, 1900.0f, where, "terrain.length");
    // A length of 1900 allows -1850 to -20, so the terrain starts at least 20 behind z = 0 and
    // reaches at least 50 past it.
    Clamp(t.startZ, -t.length + 50.0f, -20.0f, -300.0f, where, "terrain.startZ");
    Clamp(t.valleyHalfWidth, 5.0f, t.width, 75.0f, where, "terrain.valleyHalfWidth");
    Clamp(t.valleyMeanderWavelength, 50.0f, 1e6f, 950.0f, where, "terrain.valleyMeanderWavelength");
    Clamp(t.mountainRise, 1.0f, 1e5f, 170.0f, where, "terrain.mountainRise");
    Clamp(t.launchHillRadius, 0.0f, 1e4f, 45.0f, where, "terrain.launchHillRadius");
    Clamp(t.launchHillFalloff, 1.0f, 1e4f, 150.0f, where, "terrain.launchHillFalloff");
    Clamp(t.islandScale, 0.0001f, 1.0f, 0.008f, where, "terrain.islandScale");
    Clamp(t.streetBlockSize, 5.0f, 1000.0f, 46.0f, where, "terrain.streetBlockSize");
    Clamp(t.streetWidth, 1.0f, 200.0f, 14.0f, where, "terrain.streetWidth");
    ClampCount(t.lakes, kMaxLakes, where, "terrain.lakes");
    for (auto& lake : t.lakes) Clamp(lake.radius, 2.0f, 1e4f, 60.0f, where, "terrain.lakes[].radius");

    auto& p = level.launchPlatform;
    Clamp(p.width, 2.0f, 200.0f, 12.0f, where, "launchPlatform.width");
    Clamp(p.height, 0.2f, 50.0f, 2.0f, where, "launchPlatform.height");
    // A platform 12 wide allows a spacing of up to 24; for the narrowest one, 2 wide, the limit is
    // 4.
    Clamp(p.poleSpacing, 2.0f, p.width * 2.0f, 9.0f, where, "launchPlatform.poleSpacing");
    Clamp(p.poleHeight, 1.0f, 50.0f, 6.5f, where, "launchPlatform.poleHeight");
    if (p.frontZ <= p.backZ + 4.0f) {
        Warn(where, "launchPlatform.frontZ must lie past backZ; using backZ + 40");
        // More than 4 units between the ends keep the planeZ range below, 2 in from each end, from
        // being empty. With backZ 0 and frontZ 3, frontZ becomes 40 and planeZ may lie from 2 to
        // 38.
        p.frontZ = p.backZ + 40.0f;
    }
    Clamp(p.planeZ, p.backZ + 2.0f, p.frontZ - 2.0f, 10.0f, where, "launchPlatform.planeZ");
    // Bounded by the planeZ just settled, so the rear limit lies between the platform's back and
    // the plane.
    Clamp(p.rearLimitZ, p.backZ, p.planeZ, p.backZ, where, "launchPlatform.rearLimitZ");

    // With startZ -300 and length 1900 the terrain ends at 1600, so finishLine.z may be 1590 at
    // most and falls back to 1500.
    float farEnd = t.startZ + t.length;
    Clamp(level.finishLine.z, p.frontZ + 10.0f, farEnd - 10.0f, farEnd - 100.0f, where, "finishLine.z");
    Clamp(level.finishLine.width, 5.0f, t.width, 110.0f, where, "finishLine.width");
    Clamp(level.finishLine.height, 2.0f, 500.0f, 45.0f, where, "finishLine.height");

    ClampCount(level.props, kMaxPropGroups, where, "props");
    for (auto& group : level.props) {
        Clamp(group.count, 0, 5000, 0, where, "props[].count");
        Clamp(group.minScale, 0.05f, 100.0f, 1.0f, where, "props[].minScale");
        // minScale is both lower bound and fallback, so a minimum of 3 with a maximum of 2 ends as
        // 3 and 3. The stretch pair below works the same way with x and y.
        Clamp(group.maxScale, group.minScale, 100.0f, group.minScale, where, "props[].maxScale");
        Clamp(group.stretch.x, 0.05f, 500.0f, 1.0f, where, "props[].stretch.x");
        Clamp(group.stretch.y, group.stretch.x, 500.0f, group.stretch.x, where, "props[].stretch.y");
        Clamp(group.lift, -1000.0f, 5000.0f, 0.0f, where, "props[].lift");
    }
    Clamp(level.rings.count, 0, 500, 0, where, "rings.count");
    Clamp(level.rings.spacing, 1.0f, 1e4f, 110.0f, where, "rings.spacing");
    Clamp(level.rings.radius, 0.5f, 100.0f, 5.0f, where, "rings.radius");

    int lastTier = static_cast<int>(level.planeTiers.size()) - 1;
    // Three tiers allow 0 to 2. Without tiers lastTier is -1 and the clamp would turn the index
    // into -1, so defaultTier is then left as read.
    if (lastTier >= 0) Clamp(level.defaultTier, 0, lastTier, 0, where, "defaultTier");
    Planes::PlaneTemplates::ApplyDeveloperPlane(level.planeTiers);
}

}  // namespace Game::Content::Levels
