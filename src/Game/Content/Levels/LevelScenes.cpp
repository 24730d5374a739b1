/*
 * Turns the level catalogue into loadable scenes and builds a level when its scene is loaded.
 * RegisterAll reads the names and passes the accepted ones to Register, which leaves a callback
 * with the scene manager; no level file is opened at that point. When the scene loads, the
 * callback runs BuildLevelScene, which gets the description from LoadDescription, builds the world
 * and then adds screens, gameplay and tutorials to it. The scene path ties the steps together, as
 * the key for the scene manager, for the level data and for the list of registered paths.
 */
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Tools/DeveloperToolsBuilder.h"
#include "Game/Content/Tutorials/TutorialsLevelBuilder.h"

#include "Game/Content/Levels/LevelGameplayBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/PlaceholderLevelStart.h"
#include "Game/Content/Meta/MetaLevelBuilder.h"
#include "Game/Content/Screens/LevelScreensBuilder.h"
#include "Game/Content/Screens/TapToFlyLook.h"
#include "Game/Content/Store/ShopScreenBuilder.h"
#include "Game/Content/Store/TicketShopScreenBuilder.h"
#include "Game/Content/Store/VipScreenBuilder.h"
#include "engine/Core/GameObject.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "Game/Content/Levels/LevelCatalog.h"
#include "Game/Content/Levels/LevelDescriptionLoader.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Serialization/JsonText.h"
#include "platform/AssetDelivery/AssetBundle.h"

namespace Game::Content::Levels {

namespace {

struct Catalogue {
    std::vector<std::string> levels;
    /// Levels outside the universes (a live event's level): registered without a build index.
    std::vector<std::string> eventLevels;
    /// The VIP levels, also outside the universes.
    std::vector<std::string> vipLevels;
    // The strings are the JSON keys of the catalogue file, so renaming one means changing that
    // file as well.
    static void Fields(auto& self, auto& v) {
        v("levels", self.levels);
        v("eventLevels", self.eventLevels);
        v("vipLevels", self.vipLevels);
    }
};

// The list lives inside the function, so it is constructed on the first call and is ready however
// early a registration happens.
std::vector<std::string>& Registered() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

int LevelScenes::RegisterAll() {
    std::optional<std::string> text = Engine::Resources::LoadText(CatalogueResource, ".json");
    if (!text) {
        Engine::Debug::LogError("[Levels] level catalogue not found: " +
                                LevelDescriptionLoader::FilePath("LevelScenes"));
        return 0;
    }
    Catalogue catalogue;
    try {
        // Malformed JSON throws here, before any level is registered, so a damaged catalogue gives
        // a count of 0 and no half-filled list.
        Game::Utils::Serialization::JsonFields::Read(Engine::JsonText::ParseOrderedOrThrow(*text), catalogue);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Levels] level catalogue " +
                                LevelDescriptionLoader::FilePath("LevelScenes") +
                                " is unreadable: " + e.what());
        return 0;
    }
    // A name becomes part of both a file path and a scene path. The slash test keeps it to a
    // single path segment, which the relative path test alone would not demand. A refused name is
    // logged and skipped, and the rest of the catalogue still registers.
    auto acceptable = [](const std::string& name) {
        if (Engine::Resources::IsSafeRelativePath(LevelDescriptionLoader::ResourcePath(name)) &&
            name.find('/') == std::string::npos)
            return true;
        Engine::Debug::LogError("[Levels] refused level name \"" + name + "\" in the level catalogue");
        return false;
    };
    int index = 0;
    for (const std::string& name : catalogue.levels)
        if (acceptable(name)) Register(name, ++index);
    // The count starts from the universe levels and grows with the lists below, while index stays
    // put: 10 levels, 1 event level and 2 VIP levels return 13.
    int registered = index;
    for (const auto* list : {&catalogue.eventLevels, &catalogue.vipLevels})
        for (const std::string& name : *list)
            if (acceptable(name)) {
                Register(name, -1);
                ++registered;
            }
    return registered;
}

void LevelScenes::Register(const std::string& levelName, int buildIndex) {
    std::string path = ScenePath(levelName);
    // The lambda keeps its own copy of the name, because it runs when the scene loads, long after
    // the caller's string may be gone.
    Engine::SceneManager::RegisterScene(path, buildIndex,
                                        [levelName](Engine::Scene) { BuildLevelScene(levelName); });
    auto& paths = Registered();
    // Registering a level again renews its entry with the scene manager but adds no second path
    // here, so the path keeps its first position, which FirstLevelScenePath depends on.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

std::string LevelScenes::ScenePath(std::string_view levelName) {
    return std::string(ScenePathPrefix) + std::string(levelName);
}

const std::vector<std::string>& LevelScenes::registeredScenePaths() {
    return Registered();
}

std::string LevelScenes::FirstLevelScenePath() {
    // This list and the scene manager's registrations are cleared separately, so a path counts
    // only if the scene manager still knows it.
    for (const std::string& path : Registered())
        if (Engine::SceneManager::IsRegistered(path)) return path;
    return {};
}

void LevelScenes::ResetRegistrations() {
    Registered().clear();
}

std::shared_ptr<Data::LevelData> LevelScenes::LoadLevelData(std::string_view levelName) {
    // Loads the catalogue anew on each call, unlike LoadDescription, which holds on to one for the
    // life of the process.
    std::shared_ptr<Data::LevelData> data = LevelCatalog::Load().Find(ScenePath(levelName));
    if (!data)
        Engine::Debug::LogError("[Levels] the level catalogue has no level \"" + std::string(levelName) +
                                "\"");
    return data;
}

std::optional<LevelDescription> LevelScenes::LoadDescription(std::string_view levelName) {
    // The scene's level data decides the theme and where the file comes from: a level with an
    // asset pack is built from the delivered pack only.
    static const LevelCatalog catalog = LevelCatalog::Load();
    // The static catalogue above is loaded on the first call and reused by later ones, so changes
    // to the catalogue after that are not seen here.
    std::shared_ptr<Data::LevelData> data = catalog.Find(ScenePath(levelName));
    std::optional<Data::LevelTheme> theme;
    if (data) theme = data->levelTheme;
    // A level without level data takes the same way as one without a pack, only with an empty
    // theme, so a level file can be loaded before it has a catalogue entry.
    if (!data || data->assetBundleName.empty()) return LevelDescriptionLoader::Load(levelName, theme);
    const Platform::AssetDelivery::AssetBundle* bundle =
        Platform::AssetDelivery::AssetBundles::Find(data->assetBundleName);
    std::string file = std::string(levelName) + ".json";
    // Nothing falls back to the content folder here: a pack that is not loaded, or lacks the file,
    // ends in nullopt, which BuildLevelScene answers with the fallback scene. The bundle is tested
    // for null first because Contains is called on it.
    if (bundle == nullptr || !bundle->Contains(file)) {
        Engine::Debug::LogError("[Levels] level \"" + std::string(levelName) + "\" needs its pack '" +
                                data->assetBundleName + "'" +
                                (bundle == nullptr ? ", which is not loaded" : ", which has no " + file));
        return std::nullopt;
    }
    return LevelDescriptionLoader::LoadFile((bundle->folder() / file).string(), theme);
}

void LevelScenes::BuildLevelScene(std::string_view levelName) {
    std::optional<LevelDescription> level = LoadDescription(levelName);
    if (!level) {
        Engine::Debug::LogError("[Levels] level \"" + std::string(levelName) +
                                "\" cannot be built; loading the empty fallback scene");
        // Nothing to play: the loading screen still ends once the scene starts.
        Engine::GameObject::Create("LevelStart")->AddComponent<PlaceholderLevelStart>();
        LevelSceneBuilder::BuildEmptyFallback();
        return;
    }
    // The gameplay handler makes the plane and the ropes of the current tiers.
    LevelBuildOptions options;
    options.spawnPlane = false;
    // The tier has to be settled before the description is moved into the shared pointer below,
    // since level must not be read after that. A provider may return a negative number for no
    // answer: -1 with a defaultTier of 2 gives tier 2. A tier above the range is not checked here.
    int tier = planeTierProvider ? planeTierProvider(*level) : level->defaultTier;
    if (tier < 0) tier = level->defaultTier;
    LevelSceneReferences* references =
        LevelSceneBuilder::Build(std::make_shared<const LevelDescription>(std::move(*level)), options);
    // The builders add to the finished world through the same references object, so they run only
    // when there is one. The tier goes to the gameplay builder alone, as the world was built
    // without a plane.
    if (references != nullptr) {
        Screens::LevelScreensBuilder::Build(*references);
        Store::ShopScreenBuilder::Build(*references);
        Store::TicketShopScreenBuilder::Build(*references);
        Store::VipScreenBuilder::Build(*references);
        LevelGameplayBuilder::Build(*references, tier);
        Screens::TapToFlyLook::Dress(*references);
        Meta::MetaLevelBuilder::Build(*references);
        Tutorials::TutorialsLevelBuilder::Build(*references);
        Tools::DeveloperToolsBuilder::BuildLevel(*references);
    }
    Engine::Debug::Log("[Levels] level \"" + std::string(levelName) + "\" built");
}

}  // namespace Game::Content::Levels
