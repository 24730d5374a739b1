/*
 * Opens one panel on demand in a developer run. Register declares the switch, Requested reads it
 * back, and Open turns the name into an action, either through a direct route for that screen or
 * by searching the scene's queued panels. Start launches a coroutine that waits for the level
 * before calling Open, and a static flag shared by all instances keeps it to one opening per run.
 */
#include "Game/Content/LiveOps/LiveOpsPanelPreview.h"

#include "Game/Handlers/GameplayHandler.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Shop/ShopButtons.h"
#include "Game/Shop/VIPController.h"
#include "Game/UI/Canvases/PlaneTicketsShopCanvas.h"
#include "Game/UI/Canvases/UniversesCanvas.h"
#include "Game/UI/Others/HUD.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Content::LiveOps {

void LiveOpsPanelPreview::Register() {
    Engine::AppRunner::AddDeveloperSwitch(
        {Switch, "NAME", "open a live-ops panel once the level has loaded (PilotShop, OfflineEarnings, ...)",
         [](const std::string& value) {
             // A non-empty result is the error text. Just the empty value is refused here; an
             // unknown name surfaces later, as the warning in OpenWhenLoadedRoutine.
             return value.empty() ? std::string("needs a panel name") : std::string();
         }});
}

std::string LiveOpsPanelPreview::Requested() {
    if (!Engine::Application::isDevToolsRun()) return {};
    return Engine::Application::developerSwitch(Switch).value_or(std::string());
}

// Screens with their own way of opening are matched first; whatever name is left is treated as a
// queued panel's key.
bool LiveOpsPanelPreview::Open(const std::string& name) {
    if (name == PilotShop) {
        auto* handler = Handlers::GameplayHandler::FindInScene();
        if (handler != nullptr) handler->OpenCharacterShop();
        return handler != nullptr;
    }
    if (name == "Shop" || name == "ShopBottom") {
        // ShopBottom opens it scrolled to its last sections, as a coins request does.
        Shop::OpenShopButton::onPressed.Invoke(name == "ShopBottom");
        return true;
    }
    if (name == "VIP") {
        auto* vip = Engine::GameObject::FindObjectOfType<Shop::VIPController>();
        if (vip != nullptr) vip->SetScreenState(true);
        return vip != nullptr;
    }
    if (name == "Settings") {
        auto* hud = Engine::GameObject::FindObjectOfType<UI::Others::HUD>();
        if (hud != nullptr) hud->ShowSettingsMenu();
        return hud != nullptr;
    }
    if (name == "Map") {
        auto* map = Engine::GameObject::FindObjectOfType<UI::Canvases::UniversesCanvas>();
        if (map != nullptr) map->Toggle(true, 0.0f);
        return map != nullptr;
    }
    if (name == "TicketsShop") {
        auto* shop = Engine::GameObject::FindObjectOfType<UI::Canvases::PlaneTicketsShopCanvas>();
        if (shop != nullptr) shop->Toggle(true);
        return shop != nullptr;
    }
    // Already on screen through its own turn: showing it again would restart it.
    if (auto* queue = Managers::PanelQueue::PanelQueueManager::Instance();
        queue != nullptr && queue->IsShowing() && queue->ShownKey() == name)
        return true;
    // IQueuedPanel is an interface, so the search walks the behaviours and cross-casts each one.
    // Passing true includes inactive objects, since a panel waiting for its turn may be switched
    // off. The first matching key wins.
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* behaviour : root->GetComponentsInChildren<Core::GameBehaviour>(true))
            if (auto* panel = dynamic_cast<Interfaces::IQueuedPanel*>(behaviour);
                panel != nullptr && panel->Key() == name) {
                // The panel is shown outside the queue, so nothing waits for its callback and an
                // empty one will do.
                panel->Show([] {});
                return true;
            }
    return false;
}

void LiveOpsPanelPreview::Start() {
    GameBehaviour::Start();
    StartRoutine(OpenWhenLoadedRoutine());
}

Engine::Routine LiveOpsPanelPreview::OpenWhenLoadedRoutine() {
    // Once per run: a reload for the next attempt leaves the player alone.
    static bool opened = false;
    if (opened) co_return;
    // The handler is looked up again on each poll, because it may not exist yet; a null handler
    // counts as still loading.
    auto loaded = [] {
        auto* handler = Handlers::GameplayHandler::FindInScene();
        return handler != nullptr && handler->loadingHandedOff();
    };
    co_await Engine::WaitUntil{loaded};
    // Real time keeps the delay independent of the game's time scale.
    co_await Engine::WaitForSecondsRealtime{Delay};
    // Set only after both waits, so a routine cut short before this point leaves the opening to a
    // later one.
    opened = true;
    const std::string name = Requested();
    if (!Open(name)) Engine::Debug::LogWarning("[LiveOps] no panel \"" + name + "\" in this scene");
}

}  // namespace Game::Content::LiveOps
