// ShopHandler: the wingman offer's gate and its locked placeholder.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"

namespace Game::Shop {

using Core::Config::ABConfigsHandler;
using Halvorn::SignalHub::SignalHub;

// Both branches must stay mirror images: the callbacks capture this and the purchase event is
// static, so a listener left behind would outlive the shop object. A gem purchase can change
// ownership and a finished level load can change the level counter, the two things the offer
// depends on.
void ShopHandler::ListenToPilotOffer(bool on) {
    auto& loaded = SignalHub::Get<Signals::LevelLoadFinishedSignal>();
    if (on) {
        UI::Buttons::Others::GemCostButton::onPurchased.Subscribe(this,
                                                                  [this] { UpdateShowCharacterSection(); });
        loaded.AddListener(this, &ShopHandler::OnLevelLoadFinished);
    } else {
        UI::Buttons::Others::GemCostButton::onPurchased.Unsubscribe(this);
        loaded.RemoveListener(this, &ShopHandler::OnLevelLoadFinished);
    }
}

// Calling Level3Unlocked here also stores the unlock on the first load past the gate. While the
// gate is still closed the sections are left as they are.
void ShopHandler::OnLevelLoadFinished() {
    if (Level3Unlocked()) UpdateShowCharacterSection();
}

bool ShopHandler::IsCharacterOwned() const {
    return Engine::PlayerPrefs::GetInt(wingmanOwnedKey, 0) == 1;
}

// The stored flag keeps the unlock even if the counter later reads low. With counter 2 and nothing
// stored, it writes 1 and returns true; with counter 0 and 1 stored, it still returns true.
// Without a data manager the counter is 0, so only the stored flag decides.
bool ShopHandler::Level3Unlocked() {
    const bool stored = Engine::PlayerPrefs::GetInt(LEVEL3_UNLOCK_KEY, 0) == 1;
    const int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    if (counter > 1 && !stored) {
        Engine::PlayerPrefs::SetInt(LEVEL3_UNLOCK_KEY, 1);
        Engine::PlayerPrefs::Save();
    }
    return counter > 1 || stored;
}

void ShopHandler::UpdateShowCharacterSection() {
    const auto& config = ABConfigsHandler::planeTestConfig;
    const bool unlocked = Level3Unlocked();
    // The placeholder and the offer are never shown together, since the offer needs unlocked or no
    // gate. With levelShopUpgrade on and counter 1, locked is true and offer false; at counter 2
    // locked turns false and the offer depends on showShop and ownership.
    const bool locked = config.levelShopUpgrade && !unlocked;
    if (Engine::UI::Button* placeholder = levelShopUpgradeButton.get())
        placeholder->gameObject()->SetActive(locked);
    if (Engine::GameObject* extra = extraHideOnUnlock.get()) extra->SetActive(locked);
    const bool offer = config.showShop && !IsCharacterOwned() && (unlocked || !config.levelShopUpgrade);
    for (const auto& ref : characterSectionObjectsList)
        if (Engine::GameObject* o = ref.get()) o->SetActive(offer);
}

void ShopHandler::PlayLockedFeedback() {
    Engine::UI::Button* placeholder = levelShopUpgradeButton.get();
    if (placeholder == nullptr) return;
    Engine::Transform* t = placeholder->transform();
    // A second press can land in the middle of a punch. Killing the running tween and restoring
    // scale one keeps the new punch from starting at a half-grown size.
    Engine::Tweening::Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3::one());
    Engine::Tweening::Tweens::PunchScale(t, {0.15f, 0.15f, 0.0f}, 0.25f, 12, 0.9f).SetLink(placeholder);
    if (audioManager != nullptr) audioManager->PlaySound("Cancel1", 1.0f, false);
}

}  // namespace Game::Shop
