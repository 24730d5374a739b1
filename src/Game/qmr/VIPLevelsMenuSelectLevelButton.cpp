/*
 * Shows the lock and best progress of one VIP level and takes the player there on a press. Setup
 * fills the display from the save service and makes the button pressable again; it runs at Start
 * and can be called again to refresh. A press on a locked button shakes it and brings up the VIP
 * offer, while a press on an open one starts the transition routine and raises onPressed, which
 * disables the buttons subscribed to it. Inject must supply the scene service before a level can
 * be entered.
 */
#include "Game/qmr/VIPLevelsMenuSelectLevelButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Shop/VIPController.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

// Copies the level and the view references but neither the injected services nor the running
// shake, so a copy needs its own Inject.
VIPLevelsMenuSelectLevelButton::VIPLevelsMenuSelectLevelButton(const VIPLevelsMenuSelectLevelButton& other)
    : Clonable(other),
      levelData(other.levelData),
      button(other.button),
      progressionScrollbar(other.progressionScrollbar),
      scrollbarPercentTxt(other.scrollbarPercentTxt),
      endDistance(other.endDistance),
      lockIcon(other.lockIcon),
      vipController(other.vipController) {}

void VIPLevelsMenuSelectLevelButton::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void VIPLevelsMenuSelectLevelButton::Start() {
    Setup();
}

void VIPLevelsMenuSelectLevelButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (Engine::UI::Button* b = button.get()) b->onClick.Subscribe(this, [this] { OnClick(); });
    // The button listens to the same event it raises in OnClick, so an accepted press blocks
    // further ones until Setup enables it again.
    onPressed.Subscribe(this, [this] { ToggleInteractable(false); });
}

void VIPLevelsMenuSelectLevelButton::OnDisable() {
    if (Engine::UI::Button* b = button.get()) b->onClick.Unsubscribe(this);
    onPressed.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

bool VIPLevelsMenuSelectLevelButton::IsLocked() const {
    const Shop::VIPController* vip = vipController.get();
    // With no controller assigned the level counts as open.
    return vip != nullptr && !vip->IsVIP;
}

void VIPLevelsMenuSelectLevelButton::Setup() {
    // Done before the level check, so the lock is right even on a button without a level.
    if (Engine::GameObject* lock = lockIcon.get()) lock->SetActive(IsLocked());
    // Without a level the button keeps what it showed.
    if (!levelData) return;
    // Without a save service the level shows as 0%, but the button still becomes pressable.
    float best = persistentDataManager != nullptr
                     ? persistentDataManager->GetLevelCurrentBestDistance(levelData->scenePath)
                     : 0.0f;
    SetLevelProgression(best);
    ToggleInteractable(true);
}

void VIPLevelsMenuSelectLevelButton::SetLevelProgression(float distance) {
    // Written as a negation so that NaN is refused along with zero and negative distances; a test
    // for <= 0 would let it through to the division.
    if (!(endDistance > 0.0f)) {
        Engine::Debug::LogWarning("[VIP] VIP level button '" + gameObject()->name() +
                                  "' has no end distance; its progression is not shown");
        return;
    }
    const float share = distance / endDistance;
    // The bar is held between 0 and 1 but the label is not: 1200 of 1000 fills the bar and reads
    // 120%.
    if (Engine::UI::Image* bar = progressionScrollbar.get())
        bar->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    if (Engine::UI::Text* label = scrollbarPercentTxt.get()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(share) * 100.0);
        label->SetText(text);
    }
}

void VIPLevelsMenuSelectLevelButton::ToggleInteractable(bool state) {
    if (Engine::UI::Button* b = button.get()) b->SetInteractable(state);
}

void VIPLevelsMenuSelectLevelButton::OnClick() {
    if (IsLocked()) {
        // Not VIP (or no longer): the offer, and a shake to say why nothing else happened.
        Engine::Transform* target = button ? button->transform() : transform();
        // Finishes a shake still in progress, so that quick presses do not stack shakes on the
        // same position.
        if (_shake.IsActive()) _shake.Complete();
        _shake =
            Engine::Tweening::Tweens::ShakePosition(target, 0.75f, Engine::Vector3(30.0f, 30.0f, 0.0f), 10)
                .SetLink(this);
        if (Shop::VIPController* vip = vipController.get()) vip->OnVIPDisplayStateChanged(true);
        return;
    }
    // The routine uses both without testing them again, so they are checked before it starts.
    if (!levelData || scenesManager == nullptr) return;
    StartRoutine(GoToLevelRoutine());
    onPressed.Invoke();
}

Engine::Routine VIPLevelsMenuSelectLevelButton::GoToLevelRoutine() {
    // The level does not change until the transition out has finished; without a transition
    // service it changes at once.
    if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
    std::shared_ptr<Data::LevelData> active = scenesManager->GetActiveSceneLevelData();
    // The active level is remembered only if it is not itself a VIP level, so going from one VIP
    // level to another keeps the earlier entry. With no active level, null is passed on.
    if (!active || !active->IsVIPLevelData()) scenesManager->SetLevelBeforeEnteringVIPLevelLevelData(active);
    Engine::Debug::Log("[VIP] entering the VIP level '" + levelData->levelName + "'");
    scenesManager->GoToLevel(levelData);
}

void VIPLevelsMenuSelectLevelButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(progressionScrollbar);
    map.Remap(scrollbarPercentTxt);
    map.Remap(lockIcon);
    map.Remap(vipController);
    // The copy starts with no shake, so a press on it cannot complete the tween of the button it
    // was cloned from.
    _shake = {};
}

}  // namespace Game::qmr
