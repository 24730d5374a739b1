/*
 * Flips the stored equip state on a press and redraws the button, panel, texts and character from
 * it. WingmanState holds the truth, and ApplyView is the one place that turns a state into
 * visuals. It is reached from OnEnable with the stored state, from the shared equip event, and
 * from the button's own press. Awake must have captured the starting sprites and scale before
 * that, since they serve as fallbacks and as the base of the punch.
 */
#include "Game/Shop/EquipToggleButton.h"

#include "Game/Shop/WingmanEffects.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "Game/Utils/Others/Constants.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::Shop {

using UI::Buttons::Others::GemCostButton;

void EquipToggleButton::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

bool EquipToggleButton::IsOwned() const {
    return WingmanState::IsOwned(purchaseKey);
}
bool EquipToggleButton::IsEquipped() const {
    return WingmanState::IsEquipped(equipKey);
}

void EquipToggleButton::Awake() {
    GameBehaviour::Awake();
    if (!button) button = GetComponent<Engine::UI::Button>();
    if (auto* image = buttonImage.get()) _buttonInitialSprite = image->sprite();
    if (auto* image = panelImage.get()) _panelInitialSprite = image->sprite();
    _initialScale = button ? button->transform()->localScale() : Engine::Vector3::one();
}

void EquipToggleButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* b = button.get()) b->onClick.Subscribe(this, [this] { OnClick(); });
    _subscription = GemCostButton::onEquipChanged.Subscribe([this](bool equipped) { ApplyView(equipped); });
    // An equip flag stored without ownership still shows as unequipped.
    ApplyView(IsOwned() && IsEquipped());
}

void EquipToggleButton::OnDisable() {
    if (auto* b = button.get()) b->onClick.Unsubscribe(this);
    // Changes raised while disabled are missed here; OnEnable makes up for it by reading the
    // stored state again.
    _subscription = {};
    GameBehaviour::OnDisable();
}

void EquipToggleButton::OnClick() {
    if (!IsOwned()) return;
    const bool equipped = !IsEquipped();
    // Stored before the event goes out, so a listener that reads WingmanState sees the new value.
    WingmanState::SetEquipped(equipped, equipKey);
    WingmanState::SetAddCharacter(equipped);
    GemCostButton::onEquipChanged.Invoke(equipped);
    if (audioManager != nullptr) audioManager->PlaySound(Utils::Others::Constants::Audio::UI_WOOSH);
    if (auto* b = button.get()) {
        // A second press during a punch would otherwise leave two routines driving one scale, so
        // the old one stops and the scale returns to rest first.
        StopRoutine(_punch);
        b->transform()->SetLocalScale(_initialScale);
        _punch = StartRoutine(WingmanEffects::Punch(
            b->transform(), _initialScale, equipped ? punchScaleEquip : punchScaleUnequip, punchDuration));
    }
    ApplyView(equipped);
}

void EquipToggleButton::ApplyView(bool equipped) {
    if (auto* animator = characterAnimator.get(); animator != nullptr && !equippedBoolParam.empty()) {
        animator->SetBool(equippedBoolParam, equipped);
        // A zero-length step lets the animator take up the new value without advancing time.
        animator->Update(0.0f);
    }
    if (auto* text = label.get()) text->SetText(equipped ? "Unequip" : "Equip");
    if (auto* image = buttonImage.get()) {
        const auto& sprite = equipped ? buttonEquippedSprite : buttonUnequippedSprite;
        // An unset sprite falls back to the one the image had in Awake.
        image->SetSprite(sprite ? sprite : _buttonInitialSprite);
    }
    if (auto* image = panelImage.get()) {
        const auto& sprite = equipped ? panelEquippedSprite : panelUnequippedSprite;
        image->SetSprite(sprite ? sprite : _panelInitialSprite);
    }
    if (auto* text = skillText.get()) text->SetText(equipped ? skillTextEquipped : skillTextUnequipped);
    if (auto* b = button.get()) b->SetInteractable(IsOwned());
    if (auto* go = showWhenEquipped.get()) go->SetActive(equipped);
    if (auto* go = showWhenUnequipped.get()) go->SetActive(!equipped);
}

}  // namespace Game::Shop
