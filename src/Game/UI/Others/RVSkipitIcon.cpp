/*
 * Keeps a badge image in step with the player's skipits and plays its exit when its own button
 * uses one. Start and each change of the skipit amount lead to Refresh, while OnUsedSkipit sets
 * _disappearing, which shuts Refresh out until the fade ends and the object is destroyed.
 */
#include "Game/UI/Others/RVSkipitIcon.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Others {

using Buttons::Others::RVButton;
using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void RVSkipitIcon::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void RVSkipitIcon::OnEnable() {
    GameBehaviour::OnEnable();
    if (_subscribed) return;
    _subscribed = true;
    RVButton::onUsedSkipit.Subscribe(this, &RVSkipitIcon::OnUsedSkipit);
    if (persistentDataManager != nullptr)
        persistentDataManager->OnSpecialCurrencyAmountChanged.Subscribe(
            this, &RVSkipitIcon::OnSpecialCurrencyAmountChanged);
}

void RVSkipitIcon::OnDisable() {
    if (_subscribed) {
        RVButton::onUsedSkipit.Unsubscribe(this, &RVSkipitIcon::OnUsedSkipit);
        if (persistentDataManager != nullptr)
            persistentDataManager->OnSpecialCurrencyAmountChanged.Unsubscribe(
                this, &RVSkipitIcon::OnSpecialCurrencyAmountChanged);
    }
    _subscribed = false;
    GameBehaviour::OnDisable();
}

void RVSkipitIcon::Start() {
    Refresh();
}

void RVSkipitIcon::Refresh() {
    Engine::UI::Image* image = skipitImage.get();
    if (image == nullptr || _disappearing) return;
    const bool shown = !Core::Config::ABConfigsHandler::gemConfig.useGems &&
                       persistentDataManager != nullptr && persistentDataManager->HasAnySkipits();
    // Only the image is switched, not the object, so the component stays subscribed and can show
    // the badge again later.
    image->SetEnabled(shown);
}

void RVSkipitIcon::OnSpecialCurrencyAmountChanged(const Engine::BigInteger&, const Engine::BigInteger&,
                                                  Managers::SpecialCurrency currency) {
    if (currency == Managers::SpecialCurrency::Skipits) Refresh();
}

void RVSkipitIcon::OnUsedSkipit(RVButton* button) {
    Engine::UI::Image* image = skipitImage.get();
    // The event is static and shared by all buttons, so uses of other buttons are filtered out
    // here. A repeat during the fade is ignored too.
    if (button == nullptr || button != rvButton.get() || image == nullptr || _disappearing) return;
    _disappearing = true;
    // Spending the last skipit may already have made Refresh hide the image, and the fade would
    // then be invisible.
    image->SetEnabled(true);
    Tweens::Scale(transform(), transform()->localScale() * 2.0f, 0.5f).SetEase(Ease::OutSine).SetLink(this);
    Engine::Ref<RVSkipitIcon> self(this);
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::OutSine).SetLink(this).OnComplete([self] {
        RVSkipitIcon* icon = self.get();
        if (icon == nullptr) return;
        // Listeners are told before the destroy, so they still receive a live icon.
        onFinishedDisappearing.Invoke(icon);
        Engine::Object::Destroy(icon->gameObject());
    });
}

void RVSkipitIcon::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rvButton);
    map.Remap(skipitImage);
    // A clone holds no subscriptions of its own yet; a copied true in _subscribed would make
    // OnEnable skip them, and one in _disappearing would block Refresh.
    _subscribed = _disappearing = false;
}

}  // namespace Game::UI::Others
