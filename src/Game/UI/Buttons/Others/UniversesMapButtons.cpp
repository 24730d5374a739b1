/*
 * Binds UI clicks to a virtual OnClick in a shared base, from which the derived buttons raise a
 * static event or run a return transition. Start decides from the active level whether each of the
 * two injected buttons is visible, so Inject has to supply the managers before it. The opening
 * button also builds the level's window under its parent, while the return button labels itself
 * with a universe number and leaves through a routine.
 */
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"

#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Others/LevelWindow.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Buttons::Others {

// Drops the listeners of every owner at once; the events are static, so they outlive the buttons
// that raise them.
void ResetUniversesMapButtonEvents() {
    OpenUniversesCanvasButton::onPressed.Clear();
    UniversesCanvasBackButton::onPressed.Clear();
}

void MapButtonBase::OnEnable() {
    GameBehaviour::OnEnable();
    Bind();
}

void MapButtonBase::Start() {
    // A builder sets the button after adding the component, so OnEnable may have found none.
    Bind();
}

void MapButtonBase::Bind() {
    // Without a button the flag stays false, so the later call from Start can still bind; once
    // bound, it stops a second subscription that would run OnClick twice per click.
    if (_bound) return;
    if (Engine::UI::Button* b = button.get()) {
        _click = b->onClick.Subscribe([this] { OnClick(); });
        _bound = true;
    }
}

void MapButtonBase::OnDisable() {
    _click = {};
    _bound = false;
    GameBehaviour::OnDisable();
}

// ---- OpenUniversesCanvasButton ------------------------------------------------------------------

void OpenUniversesCanvasButton::Inject(Engine::Resolver& resolver) {
    objectResolver = &resolver;
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void OpenUniversesCanvasButton::Start() {
    MapButtonBase::Start();
    // The replay check comes first, so a button hidden for this reason builds no window.
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) {
        gameObject()->SetActive(false);
        return;
    }
    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    const bool vip = level && level->IsVIPLevelData();
    // With no level data vip is false: the button stays visible, but the next line stops before a
    // window is built.
    gameObject()->SetActive(!vip);
    if (vip || !level || levelWindowParent.get() == nullptr) return;
    const std::string& name = level->levelWindowTemplate;
    if (name.empty() || !Engine::Templates::IsRegistered(name)) return;
    Engine::GameObject* go =
        objectResolver != nullptr
            ? objectResolver->Instantiate(Engine::Template(name), levelWindowParent.get())
            : Engine::Templates::Instantiate(name, levelWindowParent.get());
    if (go == nullptr) return;
    go->transform()->SetLocalScale(Engine::Vector3::one());
    if (auto* window = go->GetComponent<UI::Others::LevelWindow>()) window->Setup(level, -1);
}

void OpenUniversesCanvasButton::OnClick() {
    if (persistentDataManager != nullptr && persistentDataManager->IsEvent()) return;
    onPressed.Invoke(this);
}

// ---- ReturnToNonVIPLevelButton ------------------------------------------------------------------

void ReturnToNonVIPLevelButton::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void ReturnToNonVIPLevelButton::Start() {
    MapButtonBase::Start();
    const bool vip = scenesManager != nullptr && scenesManager->ActiveSceneIsVIPLevel();
    gameObject()->SetActive(vip);
    if (!vip) return;
    // vip can be true only with a non-null scenesManager, so this call needs no check of its own.
    auto before = scenesManager->LevelBeforeEnteringVIPLevelLevelData();
    if (before && universesManager != nullptr)
        if (auto* text = universeText.get()) {
            const std::string universe =
                Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText("Universe");
            const auto data = universesManager->GetLevelDataUniverseData(before.get());
            const int index = universesManager->GetUniverseDataIndex(data.get());
            // The index is shown plus one: index 0 gives the localized word followed by 1.
            text->SetText(universe + " " + std::to_string(index + 1));
        }
}

void ReturnToNonVIPLevelButton::OnClick() {
    // Blocked before the routine starts, so another click while the transition plays can't start a
    // second return.
    if (Engine::UI::Button* b = button.get()) b->SetInteractable(false);
    StartRoutine(ReturnRoutine());
}

// Waits for the transition to finish before changing level; without a transitions manager the
// level changes with no wait. The earlier level is looked up after the wait, and if there is none
// no level is loaded.
Engine::Routine ReturnToNonVIPLevelButton::ReturnRoutine() {
    if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
    if (scenesManager != nullptr)
        if (auto before = scenesManager->LevelBeforeEnteringVIPLevelLevelData())
            scenesManager->GoToLevel(before);
}

}  // namespace Game::UI::Buttons::Others
