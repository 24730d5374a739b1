/*
 * Builds universes and levels as data, wires the real managers over them by hand and steps frames,
 * so tests can run progression without the boot. The order is SetUp, then MakeUniverses or a
 * test's own data, then Start, and after that Enter and SetCounter. Level data is shared by
 * pointer between the universes and the pool. The save game asks ManagerServices for level lists,
 * scene paths and upgrade tiers, which come from the same managers, while those managers hold the
 * save game in turn.
 */
#pragma once
// A running progression without the boot scene: universes of levels with themes, each level's
// scene registered, the universes, scene flow, upgrades and interface managers on one object that
// survives scene loads, a save game in a temporary folder whose services answer from those
// managers, fake remote configurations, and the formula calculator over the game's values. The
// A/B records, signal hub, templates and scenes start clean for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "FakeRemoteConfigs.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Data/LevelData.h"
#include "Game/Data/UniverseData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/PersistentDataServices.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/UI/UIManager.h"
#include "Game/Managers/UI/UIWindowTemplates.h"
#include "Game/Managers/Universes/PlaneTopSpeeds.h"
#include "Game/Managers/Universes/UniversesManager.h"
#include "Game/Managers/Upgrades/UpgradeFormulaVariables.h"
#include "Game/Managers/Upgrades/UpgradesManager.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Tweening/TweenManager.h"
#include "platform/RatePrompt/RatePrompt.h"

namespace ProgressionTest {

using Game::Data::LevelData;
using Game::Data::LevelTheme;
using Game::Data::UniverseData;
using Game::Managers::PersistentDataManager;
using Game::Managers::Scenes::ScenesManager;
using Game::Managers::Universes::UniversesManager;
using Game::Managers::Upgrades::UpgradesManager;
using Game::Managers::Upgrades::UpgradeType;
using LevelPtr = std::shared_ptr<LevelData>;
using UniversePtr = std::shared_ptr<UniverseData>;

constexpr double kFrame = 1.0 / 60.0;

/// The save game's view of the managers under test.
class ManagerServices : public Game::Managers::IPersistentDataServices {
public:
    // Both are null until Start sets them. The scenes manager is used unchecked, so it must be
    // there before the save game asks for a level or a scene path.
    ScenesManager* scenes = nullptr;
    UpgradesManager* upgrades = nullptr;

    int GetLevelCount(Game::Managers::PersistentDataLevelList list) const override {
        return static_cast<int>(List(list).size());
    }
    std::string GetLevelScenePath(Game::Managers::PersistentDataLevelList list, int index) const override {
        // at() throws std::out_of_range for an index past the end; a negative one turns into a
        // huge size_t and throws too. The entry itself must not be null.
        return List(list).at(static_cast<size_t>(index))->scenePath;
    }
    std::optional<Game::Managers::PersistentDataSkinSet> GetLevelSkinSet(int index) const override {
        const auto& levels = List(Game::Managers::PersistentDataLevelList::Default);
        // Bad indexes are an answer here, not an error: negative, past the end or an empty entry
        // gives nullopt. The sign is tested before the cast to size_t.
        if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)])
            return std::nullopt;
        return Game::Managers::Scenes::PersistentDataServices::SkinSetOf(*levels[static_cast<size_t>(index)]);
    }
    int GetLevelIndexWithLevelScenePath(std::string_view path) const override {
        return scenes->GetLevelIndexWithLevelScenePath(path);
    }
    std::string GetActiveScenePath() const override { return scenes->GetActiveScenePath(); }
    int GetUpgradeTierForScene(UpgradeType type) const override {
        return upgrades != nullptr ? upgrades->GetUpgradeTierForScene(type) : 0;
    }
    Game::Managers::PersistentDataABValues GetABValues() const override { return {}; }
    Engine::DateTime Now() const override {
        // Both clocks stand still on the same tick count, so no time passes between two readings
        // and local time equals UTC.
        return Engine::DateTime(638500000000000000LL, Engine::DateTimeKind::Local);
    }
    Engine::DateTime UtcNow() const override {
        return Engine::DateTime(638500000000000000LL, Engine::DateTimeKind::Utc);
    }

private:
    // Asks the scenes manager at each call, so the answer follows what that manager currently
    // holds. A list that is neither VIP nor Event falls to the default one.
    const ScenesManager::LevelList& List(Game::Managers::PersistentDataLevelList list) const {
        using L = Game::Managers::PersistentDataLevelList;
        return list == L::VIP
                   ? scenes->CurrentVIPLevelDatasList()
                   : (list == L::Event ? scenes->EventLevelDatasList() : scenes->DefaultLevelDatasList());
    }
};

/// A level of a theme with five engine tiers (six in the data; the sixth is never handed out).
inline LevelPtr MakeLevel(const std::string& name, LevelTheme theme, std::string bundle = {}) {
    auto level = std::make_shared<LevelData>();
    level->levelName = name;
    level->levelTheme = theme;
    // The scene path is derived from the name, so names must differ: U1L1 becomes
    // Scenes/Test/U1L1, with tiers U1L1_Tier1 to U1L1_Tier6 under keys k1 to k6. The scene is not
    // registered here; Start does that for the levels in the pool.
    level->scenePath = "Scenes/Test/" + name;
    level->assetBundleName = std::move(bundle);
    for (int k = 1; k <= 6; ++k)
        level->engineTierUpgradeDatasList.push_back(
            {std::string("k").append(std::to_string(k)), name + "_Tier" + std::to_string(k)});
    for (int k = 1; k <= 6; ++k)
        level->engineTierUpgradeSpriteList.push_back(name + "_Icon" + std::to_string(k));
    level->hangarPlaneTemplate = name + "_Hangar";
    return level;
}

class ProgressionFixture : public ::testing::Test {
protected:
    static constexpr LevelTheme kThemes[] = {
        LevelTheme::Sabana,     LevelTheme::City,     LevelTheme::Farm,     LevelTheme::Western,
        LevelTheme::Sea,        LevelTheme::Desert,   LevelTheme::Mountain, LevelTheme::Viking,
        LevelTheme::Beach,      LevelTheme::Jurassic, LevelTheme::Clouds,   LevelTheme::NightCity,
        LevelTheme::Office,     LevelTheme::Block,    LevelTheme::Zoo,      LevelTheme::Bank,
        LevelTheme::Underwater, LevelTheme::SweetLand};

    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Game::Core::Config::ABConfigsHandler::Reset();
        Game::Core::DI::DiResolver::Reset();
        Game::Managers::Universes::PlaneTopSpeeds::Reset();
        ScenesManager::ResetStaticEvents();
        Engine::PlayerPrefs::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
        // An empty scene that belongs to no level, so a test begins with an active scene outside
        // the progression.
        Engine::SceneManager::RegisterScene("Scenes/Test/Start", 0, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Scenes/Test/Start");
        Frames(1);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        // The components hold raw pointers to the save game, so the frame loop is reset first and
        // no frame is stepped after it is gone.
        manager.reset();
        log.reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        ScenesManager::ResetStaticEvents();
        Engine::PlayerPrefs::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }

    /// universes of levelsEach levels, themes in order; the pool holds every level.
    void MakeUniverses(int count, int levelsEach) {
        // Runs on across universes and wraps after the 18 themes. MakeUniverses(2, 10) gives U2L1
        // the eleventh theme, Clouds, and U2L9, the nineteenth level, Sabana again. A second call
        // starts over at U1L1, repeating names.
        size_t t = 0;
        for (int u = 0; u < count; ++u) {
            auto universe = std::make_shared<UniverseData>();
            for (int l = 0; l < levelsEach; ++l) {
                std::string name =
                    std::string("U").append(std::to_string(u + 1)).append("L").append(std::to_string(l + 1));
                auto level = MakeLevel(name, kThemes[t++ % std::size(kThemes)]);
                // The universe and the pool share one object, so a change through either is seen
                // by both.
                universe->levelDatasList.push_back(level);
                pool.push_back(level);
            }
            universes.push_back(universe);
        }
    }

    /// Builds the managers over the universes and initialises them in the container's order.
    void Start() {
        // A scene registered earlier is left alone, so a test can give a level its own scene
        // before Start. The others get an empty one.
        for (const LevelPtr& level : pool)
            if (!Engine::SceneManager::IsRegistered(level->scenePath))
                Engine::SceneManager::RegisterScene(level->scenePath, -1, [](Engine::Scene) {});
        Game::Managers::UI::UIWindowTemplates::Register();
        auto* go = Engine::GameObject::Create("Managers");
        // Without this, Enter would destroy the managers along with the scene they were created
        // in.
        Engine::Object::DontDestroyOnLoad(go);
        universesManager = go->AddComponent<UniversesManager>();
        scenesManager = go->AddComponent<ScenesManager>();
        upgradesManager = go->AddComponent<UpgradesManager>();
        uiManager = go->AddComponent<Game::Managers::UI::UIManager>();
        uiManager->confirmationWindowCanvasTemplate =
            Engine::Template(Game::Managers::UI::UIWindowTemplates::ConfirmationWindow);
        uiManager->progressBarWindowCanvasTemplate =
            Engine::Template(Game::Managers::UI::UIWindowTemplates::ProgressBarWindow);
        uiManager->getCurrencySequenceCanvasTemplate =
            Engine::Template(Game::Managers::UI::UIWindowTemplates::GetCurrencySequence);

        // The services are filled before the save game is built on them, and so before anything it
        // may ask of them.
        services.scenes = scenesManager;
        services.upgrades = upgradesManager;
        manager = std::make_unique<PersistentDataManager>(services, dir.path().string());

        // Wired by hand in place of the container. The universes and scenes managers refer to each
        // other, so all are created first, then linked, and only then initialised.
        universesManager->controlABUniverseDatasList = universes;
        universesManager->allLevelsDatas = pool;
        universesManager->persistentDataManager = manager.get();
        universesManager->remoteConfigsManager = &configs;
        universesManager->scenesManager = scenesManager;
        scenesManager->uiManager = uiManager;
        scenesManager->universesManager = universesManager;
        scenesManager->persistentDataManager = manager.get();
        scenesManager->remoteConfigsManager = &configs;
        upgradesManager->scenesManager = scenesManager;
        upgradesManager->universesManager = universesManager;
        upgradesManager->persistentDataManager = manager.get();
        upgradesManager->remoteConfigsManager = &configs;
        upgradesManager->formulaCalculator = &calculator;
        // The calculator reads game values through variables, so formulas see the same managers as
        // the rest of the test.
        variables.universesManager = universesManager;
        variables.upgradesManager = upgradesManager;
        calculator.SetVariableSource(&variables);

        // The save game comes after the universes and scenes managers because its services read
        // the level lists from the latter.
        universesManager->Initialize();
        scenesManager->Initialize();
        manager->Initialize();
        uiManager->Initialize();
        Frames(1);
    }

    /// Loads a level's scene at once (as if the player were playing it).
    void Enter(const LevelPtr& level) {
        // Goes straight to the scene, past the scenes manager's own flow, and does not set the
        // level counter. The level must have been in the pool at Start or be registered by the
        // test.
        Engine::SceneManager::LoadScene(level->scenePath);
        Frames(1);
    }

    // Only after Start; the save game does not exist before it.
    void SetCounter(int counter) { manager->SetCurrentLevelCounter(counter); }

    // Declared first, so the folder goes last, after everything that may still use it.
    TempDir dir;
    std::vector<UniversePtr> universes;
    std::vector<LevelPtr> pool;
    FakeRemoteConfigs configs;
    Game::Utils::Formulas::FormulaCalculator calculator;
    Game::Managers::Upgrades::UpgradeFormulaVariables variables;
    ManagerServices services;
    std::unique_ptr<PersistentDataManager> manager;
    std::unique_ptr<Engine::LogCapture> log;
    // Owned by the Managers object, not by the fixture; null until Start.
    UniversesManager* universesManager = nullptr;
    ScenesManager* scenesManager = nullptr;
    UpgradesManager* upgradesManager = nullptr;
    Game::Managers::UI::UIManager* uiManager = nullptr;
};

}  // namespace ProgressionTest
