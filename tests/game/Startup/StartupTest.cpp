// The start-up sequence: its order, once per process whatever the SDK reports, the timeout when
// the SDK stays silent; the composition root's installers and DiResolver's clearing rule.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/DI/GameScope.h"
#include "Game/Core/DI/IConditionalInstaller.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Core/Startup/GameBootstrapper.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameStartupSettings.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Screen.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/PublisherSdk/PublisherSdk.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

using namespace Game::Core;

namespace {

// Drives the boot scene frame by frame and checks what the bootstrapper does and when, mostly
// through its captured log lines. Each StartupTest case sets how the SDK reports, calls Boot to
// load the scene and find the bootstrapper, then steps frames until the expected moment. The
// remaining tests take smaller pieces without the boot: which container DiResolver lets go of,
// which installers GameScope runs, and which settings reach the engine. Much of the state is
// static, so the fixture clears it before and after each case.
constexpr double kFrame = 1.0 / 60.0;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        GameBehaviour::ResetStaticEvents();
        DI::DiResolver::Reset();
        // The save game is written in the data folder: a fresh one per test.
        Engine::Application::SetPersistentDataPath(dataDir.path().string());
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
        Startup::GameStartScene::Register();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        log.reset();
        Engine::Debug::SetConsoleEnabled(true);
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        GameBehaviour::ResetStaticEvents();
        Halvorn::SignalHub::SignalHub::Reset();
        DI::DiResolver::Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetPersistentDataPath({});
    }
    // Comes after the SDK has been set up for the case. The one frame stepped here counts towards
    // any delay or timeout the test measures.
    void Boot() {
        Engine::SceneManager::LoadScene(0);
        Frames(1);
        bootstrapper = Engine::GameObject::FindObjectOfType<Startup::GameBootstrapper>(true);
        ASSERT_NE(bootstrapper, nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : log->entries())
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }
    // Takes the two characters after the 19-character prefix of each bootstrapper line, in log
    // order. A line beginning with step 1 gives "1.", one beginning with step 10 gives "10", and
    // an unnumbered line gives its first two letters.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& e : log->entries())
            if (e.message.rfind("[GameBootstrapper] ", 0) == 0) steps.push_back(e.message.substr(19, 2));
        return steps;
    }

    Platform::PublisherSdk::LocalPublisherSdk sdk;
    TempDir dataDir;
    std::unique_ptr<Engine::LogCapture> log;
    // Owned by the boot scene's object, not by the fixture; null until Boot, and not to be used
    // after that object is destroyed.
    Startup::GameBootstrapper* bootstrapper = nullptr;
};

TEST_F(StartupTest, TheSequenceRunsInOrderOnceEvenIfTheSdkReportsTwice) {
    // 0.2 s is 12 frames: Boot steps one, so nothing has started yet, and the 15 below carry it
    // past the delay.
    sdk.SetInitializationDelay(0.2f);
    sdk.Initialize();
    Boot();
    EXPECT_FALSE(bootstrapper->sequenceStarted());
    EXPECT_EQ(bootstrapper->audioManager(), nullptr) << "injected fields stay empty until step 4";
    EXPECT_EQ(DI::DiResolver::container, nullptr);

    Frames(15);
    ASSERT_TRUE(bootstrapper->sequenceStarted());
    // Two repeats by different routes, the SDK's report and a direct call of the handler; neither
    // may start the sequence again.
    sdk.ReportInitializationFinished();
    bootstrapper->OnCorvaneSauceInitialized(true);
    Frames(2);

    EXPECT_EQ(Count("1. publisher SDK initialised"), 1);
    // The whole list is compared, so a repeated, missing or swapped step fails. The leading "wa"
    // is the unnumbered line logged before step 1.
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"wa", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10"}));
    ASSERT_NE(DI::DiResolver::container, nullptr);
    EXPECT_NE(DI::DiResolver::Resolve<GameStates::IGameStateMachine>(), nullptr);
    EXPECT_NE(DI::DiResolver::Resolve<Game::Managers::RemoteConfigs::IRemoteConfigsManager>(), nullptr);
    EXPECT_NE(DI::DiResolver::Resolve<Game::Utils::Formulas::FormulaCalculator>(), nullptr);
    EXPECT_NE(bootstrapper->audioManager(), nullptr);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("BootCount"), 1) << "the A/B set-up ran once";
    EXPECT_TRUE(sdk.isAdRevenueSubscribed()) << "the A/B set-up subscribes the ad-revenue analytics";
    EXPECT_TRUE(sdk.isGameInteractable());
    EXPECT_TRUE(Engine::GameObject::Find("Managers") != nullptr) << "the managers root is active";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().path(), "Scenes/Levels/Level_1")
        << "a fresh save goes to the first level";
    EXPECT_TRUE(log->Contains("9. going to the level of the level counter"));
}

TEST_F(StartupTest, TheTargetingGetsThePlayersSkillSegmentWhileTheBootstrapperLives) {
    Engine::PlayerPrefs::SetInt("PS_SKILL_INDEX", 4);
    Boot();
    auto& remote = Platform::PublisherSdk::RemoteConfigService::Instance();
    EXPECT_EQ(remote.SegmentationParameters(), (std::map<std::string, std::string>{{"player_skills", "4"}}));
    // The service outlives the scene, so a provider left registered would still be called after
    // its owner is gone. Destruction is immediate, hence no frame before the check.
    Engine::GameObject::DestroyImmediate(bootstrapper->gameObject());
    EXPECT_TRUE(remote.SegmentationParameters().empty()) << "no dangling provider";
}

TEST_F(StartupTest, ASilentSdkDoesNotHoldTheGameForever) {
    // With this delay the SDK does not report on its own, leaving only the timeout to start the
    // game.
    sdk.SetInitializationDelay(-1.0f);
    sdk.Initialize();
    Boot();
    bootstrapper->sdkInitializationTimeoutSeconds = 10.0f;  // counted from its wake
    // With Boot's frame this makes 591 frames, about 9.85 s; the 20 after it bring 611, about
    // 10.18 s, so the limit of 10 s falls between the two checks.
    Frames(590);
    EXPECT_FALSE(bootstrapper->sequenceStarted());
    Frames(20);
    EXPECT_TRUE(bootstrapper->sequenceStarted());
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "did not report its initialisation within 10 s"));
    sdk.ReportInitializationFinished();
    EXPECT_EQ(Count("1. publisher SDK initialised"), 1) << "a late report does nothing";
}

TEST_F(StartupTest, AnSdkThatReportedBeforeTheBootSceneStillStartsTheGame) {
    // The report fires before the scene exists, so nothing there can have heard the event; the
    // bootstrapper has to learn of it by other means than the event alone.
    sdk.ReportInitializationFinished();
    Boot();
    Frames(2);
    EXPECT_TRUE(bootstrapper->sequenceStarted());
    // No warning means the start came from the report and not from the timeout.
    EXPECT_FALSE(log->Contains(Engine::LogType::Warning, "did not report"));
}

TEST_F(StartupTest, DestroyingTheScopeClearsDiResolverAndDisposesItsContainer) {
    sdk.ReportInitializationFinished();
    Boot();
    Frames(2);
    auto* scope = Engine::GameObject::FindObjectOfType<DI::GameScope>(true);
    ASSERT_NE(scope, nullptr);
    ASSERT_EQ(DI::DiResolver::container, scope->Container());
    auto* machine = DI::DiResolver::Resolve<GameStates::IGameStateMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->ActiveState(), GameStates::GameState::None);
    // Destroys the scope and with it the container, so the machine pointer above is not used
    // again.
    Engine::Object::DestroyImmediate(scope->gameObject());
    EXPECT_EQ(DI::DiResolver::container, nullptr);
    EXPECT_EQ(DI::DiResolver::Resolve<GameStates::IGameStateMachine>(), nullptr);
}

TEST(DiResolver, ClearingWithAnotherContainerLeavesTheStoredOne) {
    Engine::ContainerBuilder a, b;
    auto first = a.Build();
    auto second = b.Build();
    DI::DiResolver::SetContainer(first.get());
    // Clearing goes by identity: only the container that is stored can be cleared, so a scope torn
    // down late cannot drop its successor's.
    DI::DiResolver::ClearContainer(second.get());
    EXPECT_EQ(DI::DiResolver::container, first.get());
    DI::DiResolver::ClearContainer(first.get());
    EXPECT_EQ(DI::DiResolver::container, nullptr);
    EXPECT_EQ(DI::DiResolver::Resolve<Engine::Resolver>(), nullptr) << "nothing, without an error";
}

// Registered by PlainInstaller alone; resolving it proves the installer worked on the builder that
// was passed in.
struct Marker {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};

// Has no switch to ask, so it is expected to install every time. The journal belongs to the test
// and must outlive the installer.
class PlainInstaller : public Engine::IInstaller {
public:
    explicit PlainInstaller(std::vector<std::string>& journal) : _journal(journal) {}
    void Install(Engine::ContainerBuilder& builder) override {
        _journal.push_back("plain");
        builder.Register<Marker>().AsSelf();
    }

private:
    std::vector<std::string>& _journal;
};

// Answers with a fixed flag and ignores the configuration manager, which is why the test can pass
// null for it. Install only notes the name and registers nothing.
class SwitchedInstaller : public DI::IConditionalInstaller {
public:
    SwitchedInstaller(std::vector<std::string>& journal, bool enabled, std::string name)
        : _journal(journal), _enabled(enabled), _name(std::move(name)) {}
    bool IsEnabled(Game::Managers::RemoteConfigs::IRemoteConfigsManager*) override { return _enabled; }
    void Install(Engine::ContainerBuilder&) override { _journal.push_back(_name); }

private:
    std::vector<std::string>& _journal;
    bool _enabled;
    std::string _name;
};

TEST(GameScopeInstallers, ConditionalOnesInstallOnlyWhenEnabledAndEmptyEntriesAreSkipped) {
    std::vector<std::string> journal;
    DI::GameScopeInstallers list;
    // The empty entry comes first, so stopping at it would lose the installers after it.
    list.Add(nullptr);
    list.Add(std::make_shared<SwitchedInstaller>(journal, false, "off"));
    list.Add(std::make_shared<SwitchedInstaller>(journal, true, "on"));
    list.Add(std::make_shared<PlainInstaller>(journal));
    Engine::ContainerBuilder builder;
    DI::GameScope::InitInstallers(&list, builder, nullptr);
    // A null list is allowed and adds nothing: the journal below holds each name once.
    DI::GameScope::InitInstallers(nullptr, builder, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"on", "plain"}));
    EXPECT_NE(builder.Build()->Resolve<Marker>(), nullptr);
}

}  // namespace

TEST(GameStartupSettingsTest, TheApplicationSettingsReachTheEngine) {
    Game::Core::Startup::GameStartupSettings::ResetApplied();
    Engine::GameObject* go = Engine::GameObject::Create("settings");
    auto* settings = go->AddComponent<Game::Core::Startup::GameStartupSettings>();
    settings->ApplyApplicationSettings();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::QualitySettings::vSyncCount, 0) << "vertical sync off";
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    Engine::Object::DestroyImmediate(go);
    Game::Core::Startup::GameStartupSettings::ResetApplied();
    // The frame rate is engine state that outlives the object, so it is put back by hand.
    Engine::Application::SetTargetFrameRate(-1);
}
