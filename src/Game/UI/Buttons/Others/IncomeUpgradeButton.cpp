/*
 * Keeps the income card's multiplier label and picture in step with the upgrades manager, and
 * animates the step to a new tier. The setup signal and Start draw without animation; an Income
 * level change either punches the label or starts NewTierRoutine, which awaits IncrementRoutine
 * and then closes the show. _playing marks the time between the true and false signals, so a path
 * that stops the routine must also call EndNewTier.
 */
#include "Game/UI/Buttons/Others/IncomeUpgradeButton.h"

#include <cfenv>
#include <cmath>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/Utils/Others/Utils.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Buttons::Others {

using Halvorn::SignalHub::SignalHub;
using Managers::Upgrades::UpgradeType;
using Kind = IncomeUpgradeButton::MultiplierLabelTextAnimationType;

std::string IncomeUpgradeButton::MultiplierText(float multiplier) {
    std::string text = "x";
    text += Utils::Others::Utils::GetFloatMultiplierText(multiplier);
    return text;
}

// Works in tenths and in double: 0.25 becomes 2.5, rounds to 2 and gives 0.2, while 0.75 becomes
// 7.5, rounds to 8 and gives 0.8. The caller's rounding mode is put back afterwards, because other
// floating-point code on the thread depends on it.
float IncomeUpgradeButton::RoundedIncrement(float increment) {
    // nearbyint follows the rounding mode, which is to nearest, ties to even, unless changed.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double tenths = std::nearbyint(static_cast<double>(increment) * 10.0);
    std::fesetround(mode);
    return static_cast<float>(tenths / 10.0);
}

void IncomeUpgradeButton::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void IncomeUpgradeButton::Awake() {
    SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(this, [this] {
        UpdateMultiplierLabel(Kind::None);
        UpdateBackgroundImage();
    });
}

void IncomeUpgradeButton::Start() {
    // The level's set-up may have run before the screens were built.
    UpdateMultiplierLabel(Kind::None);
    UpdateBackgroundImage();
}

void IncomeUpgradeButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (_listening || persistentDataManager == nullptr) return;
    _listening = true;
    persistentDataManager->OnUpgradeLevelChanged.Subscribe(this, &IncomeUpgradeButton::OnUpgradeLevelChanged);
}

void IncomeUpgradeButton::OnDisable() {
    if (_listening && persistentDataManager != nullptr)
        persistentDataManager->OnUpgradeLevelChanged.Unsubscribe(this);
    _listening = false;
    // A show cut short (the screen closed, the scene left) hands the cards back and leaves no
    // flying label behind.
    if (_playing) {
        // A stopped routine does not reach its own EndNewTier, so the closing signal has to be
        // sent from here.
        StopRoutine(_newTier);
        EndNewTier();
    }
    ClearFlyingLabels();
    GameBehaviour::OnDisable();
}

void IncomeUpgradeButton::UpdateMultiplierLabel(Kind kind) {
    if (Engine::UI::Text* label = multiplierLabelText.get()) {
        label->SetFontSizeRange(label->fontSizeMin(), 88.0f);
        label->SetAlignment(Engine::UI::TextAnchor::UpperCenter);
    }
    if (upgradesManager != nullptr) SetMultiplierLabel(upgradesManager->GetCurrentIncomeMultiplier(), kind);
}

void IncomeUpgradeButton::SetMultiplierLabel(float multiplier, Kind kind) {
    Engine::UI::Text* label = multiplierLabelText.get();
    if (label == nullptr) return;
    if (kind == Kind::ElasticPunchIn)
        Utils::Others::Extensions::DoElasticPunchInTween(label->transform(), 1.0f, 1.0f);
    else if (kind == Kind::Punch)
        Utils::Others::Extensions::DoPunchSequence(label->transform(), 0.25f, 0.2f);
    label->SetText(MultiplierText(multiplier));
}

// An empty name or a sprite the library does not have leaves the present picture in place.
void IncomeUpgradeButton::UpdateBackgroundImage() {
    UI::Others::UpgradeCard* card = upgradeButton.get();
    Engine::UI::Image* image = card != nullptr ? card->backgroundImage.get() : nullptr;
    if (image == nullptr || upgradesManager == nullptr) return;
    const std::string name = upgradesManager->GetCurrentIncomeUpgradeSprite();
    if (name.empty()) return;
    if (auto sprite = Engine::UI::SpriteLibrary::Get(name)) image->SetSprite(sprite);
}

void IncomeUpgradeButton::OnUpgradeLevelChanged(UpgradeType type) {
    if (type != UpgradeType::Income || upgradesManager == nullptr) return;
    if (upgradesManager->UpgradeLevelIsFirstInTier(UpgradeType::Income)) {
        // A new tier reached during a show restarts it. The old routine is stopped before its
        // label is destroyed, since it holds a raw pointer to that label across its waits.
        if (_playing) {
            StopRoutine(_newTier);
            EndNewTier();
        }
        ClearFlyingLabels();
        _newTier = StartRoutine(NewTierRoutine());
    } else {
        UpdateMultiplierLabel(Kind::Punch);
    }
}

// Splits the rise in two: a jump of a twentieth of the new multiplier, then the flying remainder.
// Going from 2 to 4 shows 2.2 first and then +1.8, and the label ends on 4 because
// IncrementRoutine reads the current multiplier afresh instead of adding the rounded increment.
Engine::Routine IncomeUpgradeButton::NewTierRoutine() {
    _playing = true;
    SignalHub::Get<Signals::IncomeTierUpgradedSignal>().Dispatch(true);
    const float previous = upgradesManager->GetPreviousIncomeMultiplier();
    const float current = upgradesManager->GetCurrentIncomeMultiplier();
    const float first = previous + current / 20.0f;
    SetMultiplierLabel(first, Kind::Punch);
    co_await Engine::WaitForSeconds{0.25f};
    co_await IncrementRoutine(current - first);
    EndNewTier();
}

Engine::Routine IncomeUpgradeButton::IncrementRoutine(float increment) {
    const float shown = RoundedIncrement(increment);
    Engine::GameObject* original = newTierMultiplierIncreaseLabelTemplate.get();
    Engine::Transform* point = createNewTierMultiplierIncreaseLabelPoint.get();
    Engine::GameObject* label = nullptr;
    if (original != nullptr && point != nullptr) {
        label = Engine::Object::Instantiate(original, point);
        label->SetActive(true);
        if (auto* text = label->GetComponent<Engine::UI::Text>())
            text->SetText(std::string("+").append(Utils::Others::Utils::GetFloatMultiplierText(shown)));
        Utils::Others::Extensions::DoElasticPunchInTween(label->transform(), 1.0f, 1.0f);
    }
    if (audioManager != nullptr) audioManager->PlaySound("Popup1");
    co_await Engine::WaitForSeconds{0.25f};
    Engine::UI::Text* target = multiplierLabelText.get();
    if (label != nullptr && target != nullptr) {
        co_await Engine::Tweening::Tweens::Move(label->transform(), target->transform()->position(), 0.25f)
            .SetEase(Engine::Tweening::Ease::InBack)
            .SetLink(label)
            .WaitForCompletion();
    } else {
        // With no label to fly or no target to reach, a wait as long as the flight keeps the
        // closing sound and update at the same moment.
        co_await Engine::WaitForSeconds{0.25f};
    }
    if (label != nullptr) Destroy(label);
    // The full multiplier and the tier's picture are drawn once the flight is over, so the change
    // coincides with the landing.
    UpdateMultiplierLabel(Kind::ElasticPunchIn);
    UpdateBackgroundImage();
    if (audioManager != nullptr) audioManager->PlaySound("Select1");
}

// The _playing test makes a repeated call do nothing and pairs each true signal with a single
// false.
void IncomeUpgradeButton::EndNewTier() {
    if (!_playing) return;
    _playing = false;
    SignalHub::Get<Signals::IncomeTierUpgradedSignal>().Dispatch(false);
}

// Destroys every child of the point, so nothing lasting, the template included, may be placed
// under it. Counting down keeps the remaining indices valid if children leave the list at once.
void IncomeUpgradeButton::ClearFlyingLabels() {
    Engine::Transform* point = createNewTierMultiplierIncreaseLabelPoint.get();
    if (point == nullptr) return;
    for (int i = point->childCount() - 1; i >= 0; --i) Destroy(point->GetChild(i)->gameObject());
}

}  // namespace Game::UI::Buttons::Others
