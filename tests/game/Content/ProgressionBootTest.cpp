// The progression as the boot scene puts it together: the managers registered in the container,
// the first level loaded behind the loading window and the window gone once the level started,
// a level of the second universe fetched through the bridge scene, and the step over the end of a
// universe.

#include <gtest/gtest.h>

#include "../../engine/Utils/TempDir.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/FxManager/FxManager.h"
#include "Game/Managers/Language/LanguageManager.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/UI/UIManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Tweening/TweenManager.h"
#include "platform/AssetDelivery/AssetBundle.h"
#include "platform/AssetDelivery/LocalAssetDelivery.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace {

using namespace Game::Managers;
using Game::Core::DI::DiResolver;

class ProgressionBootTest : public ::testing::Test {
protected:
    // The order matters: statics left by earlier tests are cleared first, then the data path,
    // delivery and SDK are put in place, and only then is scene 0 loaded, since the boot uses
    // them. The 30 frames at the end give it half a second of game time to reach the first level.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        Halvorn::SignalHub::SignalHub::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Scenes::ScenesManager::ResetStaticEvents();
        DiResolver::Reset();
        Engine::PlayerPrefs::Reset();
        // Saves go to this test's own temporary folder, so no progress carries over from another
        // run.
        Engine::Application::SetPersistentDataPath(dataDir.path().string());
        Platform::AssetDelivery::LocalAssetDelivery::Instance().Reset();
        // One gibibyte per second, so a pack download does not eat up the frame limit of RunUntil.
        Platform::AssetDelivery::LocalAssetDelivery::Instance().SetBytesPerSecond(1024.0 * 1024 * 1024);
        Platform::AssetDelivery::AssetBundles::Reset();
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        Engine::Debug::SetConsoleEnabled(false);
        Game::Core::Startup::GameStartScene::Register();
        sdk.SetInitializationDelay(0.0f);
        sdk.Initialize();
        Engine::SceneManager::LoadScene(0);
        Frames(30);
    }
    // The frame loop is reset first, before the services its objects may use are taken away.
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        // The global pointer refers to the sdk member, which dies with the test object, so it has
        // to be cleared here.
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        Platform::AssetDelivery::LocalAssetDelivery::Instance().Reset();
        Platform::AssetDelivery::AssetBundles::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Scenes::ScenesManager::ResetStaticEvents();
        DiResolver::Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetPersistentDataPath({});
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(1.0 / 60.0);
    }
    static std::string Active() { return Engine::SceneManager::GetActiveScene().path(); }
    // Checks before each tick, so a scene already active costs no frame. The default limit of 600
    // frames is ten seconds of game time; past it the result is false and the caller's ASSERT
    // stops the test.
    static bool RunUntil(const std::string& path, int limit = 600) {
        for (int i = 0; i < limit && Active() != path; ++i) Frames(1);
        return Active() == path;
    }

    TempDir dataDir;
    Platform::PublisherSdk::LocalPublisherSdk sdk;
};

TEST_F(ProgressionBootTest, TheBootSceneRegistersTheProgressionAndStartsTheFirstLevel) {
    ASSERT_NE(DiResolver::container, nullptr);
    EXPECT_NE(DiResolver::Resolve<Universes::IUniversesManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<Scenes::IScenesManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<Upgrades::IUpgradesManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<Currency::ICurrencyManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<Transitions::ITransitionsManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<Language::LanguageManager>(), nullptr);
    EXPECT_NE(DiResolver::Resolve<PersistentDataManager>(), nullptr);
    auto* fx = DiResolver::Resolve<FxManager::FxManager>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->planeTierUpgradeChargePool) << "effect pools built at initialisation";
    EXPECT_NE(PanelQueue::PanelQueueManager::Instance(), nullptr);
    // Counts the levels of all universes, not just those of the current one.
    EXPECT_EQ(DiResolver::Resolve<Universes::IUniversesManager>()->GetAllLevelDatasAmount(), 12);

    EXPECT_EQ(Active(), "Scenes/Levels/Level_1");
    EXPECT_EQ(DiResolver::Resolve<UI::UIManager>()->progressBarWindowCanvas(), nullptr)
        << "the level's start removed the loading window";
    auto* upgrades = DiResolver::Resolve<Upgrades::IUpgradesManager>();
    // The price is optional, so it is asserted to be there before it is read.
    auto price = upgrades->GetCurrentLevelUpgradePrice(Upgrades::UpgradeType::Engine);
    ASSERT_TRUE(price.has_value()) << "the built-in economy prices the first engine upgrade";
    EXPECT_GT(*price, Engine::BigInteger(0));
}

TEST_F(ProgressionBootTest, ALevelOfTheSecondUniverseComesThroughTheBridge) {
    auto* scenes = DiResolver::Resolve<Scenes::IScenesManager>();
    ASSERT_EQ(Active(), "Scenes/Levels/Level_1");
    // Level indices start at 0, so 6 means Level_7, the first level of the second universe.
    scenes->GoToLevelIndexLevel(6);
    ASSERT_TRUE(RunUntil("Scenes/Levels/Level_7"));
    // Finding the bundle shows that the level's pack was really loaded on the way.
    EXPECT_NE(Platform::AssetDelivery::AssetBundles::Find("level_mountain"), nullptr);
}

TEST_F(ProgressionBootTest, FinishingTheLastLevelOfTheFirstUniverseOpensTheSecond) {
    auto* scenes = DiResolver::Resolve<Scenes::IScenesManager>();
    auto* data = DiResolver::Resolve<PersistentDataManager>();
    // Counter 5 is Level_6, the last level before the universe changes.
    data->SetCurrentLevelCounter(5);
    scenes->GoToCurrentLevelCounterLevel();
    ASSERT_TRUE(RunUntil("Scenes/Levels/Level_6"));
    // Raises the engine level first, so that the 0 expected after the step proves a reset and not
    // just an untouched default.
    data->SetUpgradeLevel(Upgrades::UpgradeType::Engine, 8, Active());
    scenes->GoToNextLevel();
    ASSERT_TRUE(RunUntil("Scenes/Levels/Level_7"));
    EXPECT_EQ(data->CurrentLevelCounter(), 6);
    EXPECT_EQ(data->EngineLevel(), 0);
    // Universe numbers start at 1, unlike the level counter, which reads 6 on Level_7.
    EXPECT_EQ(DiResolver::Resolve<Universes::IUniversesManager>()->GetCurrentUniverseNumber(), 2);
}

}  // namespace
