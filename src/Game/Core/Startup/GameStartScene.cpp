/*
 * Composes the boot scene in code. Build creates the object tree under one root, fills the slots
 * and installer lists of the GameScope, and gives the bootstrapper references to the parts it will
 * drive. The container itself is built later, in the bootstrapper's sequence, so whatever the
 * scope needs from the scene has to be set on it here. Register ties Build to the boot path and
 * adds the other scenes, so it must run before any of them is loaded.
 */
#include "Game/Core/Startup/GameStartScene.h"

#include "Game/Content/Boot/ProgressionManagersBuilder.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/LiveOps/LiveOpsManagersBuilder.h"
#include "Game/Content/Meta/MetaScenes.h"
#include "Game/Content/Screens/ScreensBuilder.h"
#include "Game/Content/Store/BannerNoAdsBuilder.h"
#include "Game/Content/Store/PlaneSkinsBuilder.h"
#include "Game/Content/Tools/DeveloperToolsBuilder.h"
#include "Game/Content/Tutorials/ToolsScreensBuilder.h"
#include "Game/Core/AppState/ApplicationStateListener.h"
#include "Game/Core/DI/GameScope.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Core/Startup/GameBootstrapper.h"
#include "Game/Core/Startup/GameStartupSettings.h"
#include "Game/Features/BannerAds/BannerNoAdsController.h"
#include "Game/Features/PerformanceMonitor/FrameCounter.h"
#include "Game/Managers/AssetBundles/DI/AssetBundlesInstaller.h"
#include "Game/Shop/DI/ShopInstaller.h"
#include "Game/UI/Canvases/AdOverlayCanvas.h"
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorialInstaller.h"
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorialInstaller.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Core::Startup {

void GameStartScene::Build(Engine::Scene) {
    auto* root = Engine::GameObject::Create("GameScope");
    auto* scope = root->AddComponent<DI::GameScope>();
    // Both lists must exist before the Add calls further down, which go straight through these
    // pointers.
    scope->managersInstallers = std::make_shared<DI::GameScopeInstallers>();
    scope->featureInstallers = std::make_shared<DI::GameScopeInstallers>();

    auto* audio = Engine::GameObject::Create("AudioManager", root->transform());
    scope->audioManager = audio->AddComponent<Halvorn::AudioFramework::AudioManager>();

    auto* subscriberObject = Engine::GameObject::Create("EventSubscriber", root->transform());
    auto* eventSubscriber = subscriberObject->AddComponent<EventSubscriber>();

    auto* managersRoot = Engine::GameObject::Create("Managers", root->transform());
    // Switched off before any manager is added, so that none wakes while the scene is being built.
    // The bootstrapper switches the root on in step 8, when the container and audio are ready; a
    // manager that woke earlier would find no services.
    managersRoot->SetActive(false);
    scope->applicationStateListener = managersRoot->AddComponent<AppState::ApplicationStateListener>();
    auto* templatesRoot = Engine::GameObject::Create("Templates", root->transform());
    // Unlike the managers root, this one is not switched on by the bootstrapper: its children are
    // templates and should not run as live objects.
    templatesRoot->SetActive(false);
    Content::Boot::ProgressionManagersBuilder::Build(managersRoot, templatesRoot, *scope);
    Content::LiveOps::LiveOpsManagersBuilder::Build(managersRoot, *scope);
    Content::Store::PlaneSkinsBuilder::BuildSets(root->transform());
    // Must be stored before the next line, which dereferences scope->uiSettings to add the
    // tutorial screens to it.
    scope->uiSettings = Content::Screens::ScreensBuilder::BuildUISettings(templatesRoot);
    Content::Tutorials::ToolsScreensBuilder::AddScreens(*scope->uiSettings, templatesRoot);
    Content::Tutorials::ToolsScreensBuilder::AddHandlers(managersRoot);
    // Installers are only collected at this point; the container is built in step 3 of the
    // start-up. One added after that step would come too late for it.
    scope->featureInstallers->Add(
        std::make_shared<UI::Tutorials::DragToLaunchTutorial::DragToLaunchTutorialInstaller>());
    scope->featureInstallers->Add(
        std::make_shared<UI::Tutorials::FlightControlsTutorial::FlightControlsTutorialInstaller>());
    Content::Tools::DeveloperToolsBuilder::BuildStartup();
    // The local ads have no picture of their own: this cover shows them for their whole run.
    UI::Canvases::AdOverlayCanvas::Build();
    scope->bannerNoAdsController = Content::Store::BannerNoAdsBuilder::Build();
    scope->managersInstallers->Add(std::make_shared<Managers::AssetBundles::DI::AssetBundlesInstaller>());
    scope->featureInstallers->Add(std::make_shared<Shop::DI::ShopInstaller>());

    Features::PerformanceMonitor::FrameCounter::Install();
    // Comes after the scope, the managers root and the subscriber because the bootstrapper is
    // pointed at all three.
    auto* startup = Engine::GameObject::Create("GameStartup", root->transform());
    auto* settings = startup->AddComponent<GameStartupSettings>();
    auto* bootstrapper = startup->AddComponent<GameBootstrapper>();
    // The bootstrapper checks each of these references before use. Without the scope the start-up
    // stops with an error; without the settings, the managers root or the subscriber only the
    // matching step is skipped.
    bootstrapper->gameStartupSettings = settings;
    bootstrapper->gameScope = scope;
    bootstrapper->managersRoot = managersRoot;
    bootstrapper->eventSubscriber = eventSubscriber;
    // Until the scene flow is in the game, the first level scene stands in for the counter's level.
    std::string firstLevel = Content::Levels::LevelScenes::FirstLevelScenePath();
    // With no level scene the path falls back to the placeholder that Register adds, so the
    // bootstrapper still has a registered scene to load. It uses this path only when no scenes
    // manager was injected.
    bootstrapper->placeholderLevelScene = firstLevel.empty() ? std::string(PlaceholderLevelPath) : firstLevel;
}

// The boot scene takes build index 0, while the placeholder gets -1 and is reached by its path.
// That path must stay equal to the default of placeholderLevelScene in GameBootstrapper.
void GameStartScene::Register() {
    Engine::SceneManager::RegisterScene(Path, 0, [](Engine::Scene scene) { Build(scene); });
    Content::Boot::ProgressionManagersBuilder::RegisterScenes();
    Content::Meta::MetaScenes::Register();
    // The scene holds one named object and logs its load, enough to see that the start-up got as
    // far as a level.
    Engine::SceneManager::RegisterScene(PlaceholderLevelPath, -1, [](Engine::Scene scene) {
        Engine::GameObject::Create("PlaceholderLevel");
        Engine::Debug::Log("[PlaceholderLevel] level scene \"" + scene.name() + "\" loaded");
    });
}

}  // namespace Game::Core::Startup
