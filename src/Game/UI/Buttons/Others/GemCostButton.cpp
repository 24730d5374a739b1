/*
 * Runs a button that buys the wingman and then toggles it. A press spends gems or flips the
 * equipped flag, stores the result through WingmanState, raises the static events so that enabled
 * buttons redraw, and then refreshes everything in the shared _live list. The first refresh waits
 * in Activate until persistentDataManager is present, in OnEnable or a later Update. The tweens
 * work from recorded resting values, and OnDisable returns to them.
 */
#include "Game/UI/Buttons/Others/GemCostButton.h"

#include <algorithm>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/WingmanState.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/Others/Constants.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::UI::Buttons::Others {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;
using Shop::WingmanState;
namespace Audio = Utils::Others::Constants::Audio;

void GemCostButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

// Ownership and the equipped flag are read from WingmanState by key on each call and not cached
// here, so buttons given the same keys show the same state.
bool GemCostButton::IsOwned() const {
    return WingmanState::IsOwned(purchaseKey);
}
bool GemCostButton::IsEquipped() const {
    return WingmanState::IsEquipped(equipKey);
}
void GemCostButton::SetOwned() const {
    WingmanState::SetOwned(purchaseKey);
}
void GemCostButton::SetEquipped(bool equipped) const {
    WingmanState::SetEquipped(equipped, equipKey);
}

// The shake target falls back to animateTarget, so animateTarget needs its own fallback first.
// Scale and colour are read before this button's tweens touch them, so no half-played value
// becomes the resting one.
void GemCostButton::Awake() {
    GameBehaviour::Awake();
    _live.push_back(this);
    if (!animateTarget) animateTarget = GetComponent<Engine::UI::RectTransform>();
    if (!shakeTarget) shakeTarget = animateTarget;
    if (auto* target = animateTarget.get()) _baseScale = target->localScale();
    if (auto* image = materialTarget.get()) _materialColor = image->color();
    if (auto* text = priceText.get()) text->SetText(std::to_string(gemCost));
    if (auto* text = stateText.get()) text->gameObject()->SetActive(false);
    if (auto* icon = gemIcon.get()) icon->SetActive(true);
}

void GemCostButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* b = button.get()) b->onClick.Subscribe(this, [this] { OnClick(); });
    // Both events are static, so the handles in _subscriptions are what limits these lambdas,
    // which capture this, to the enabled period.
    _subscriptions.push_back(onPurchased.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(onEquipChanged.Subscribe([this](bool) { Refresh(); }));
    _active = false;
    if (persistentDataManager != nullptr) Activate();
}

void GemCostButton::Update() {
    // The save game may be injected after the button is enabled.
    if (!_active && persistentDataManager != nullptr) Activate();
}

// Runs at most once per enabling, because _active then stops Update from calling it. The rest
// position is read once and kept across later enablings.
void GemCostButton::Activate() {
    _active = true;
    if (auto* target = shakeTarget.get(); target != nullptr && !_restValid) {
        _restPosition = target->anchoredPosition();
        _restValid = true;
    }
    Refresh();
}

void GemCostButton::OnDisable() {
    if (auto* b = button.get()) b->onClick.Unsubscribe(this);
    _subscriptions.clear();
    _denySequence.Kill();
    _materialSequence.Kill();
    if (auto* target = animateTarget.get()) {
        Tweens::Kill(target);
        target->SetLocalScale(_baseScale);
    }
    RestoreAfterShake();
    if (auto* image = materialTarget.get()) image->SetColor(_materialColor);
    GameBehaviour::OnDisable();
}

void GemCostButton::OnDestroy() {
    std::erase(_live, this);
    GameBehaviour::OnDestroy();
}

void GemCostButton::ForceRefreshAll() {
    for (GemCostButton* live : std::vector<GemCostButton*>(_live)) live->Refresh();
}

// State is stored before the events are raised, because the listeners' Refresh reads it back. With
// gemCost 3, a balance of 3 buys and leaves 0, while 2 is refused and returns before any event.
// Toggling an owned wingman costs nothing.
void GemCostButton::OnClick() {
    if (persistentDataManager == nullptr) return;
    bool equipped = true;
    if (IsOwned()) {
        PlaySound(Audio::UI_WOOSH);
        equipped = !IsEquipped();
        SetEquipped(equipped);
        WingmanState::SetAddCharacter(equipped);
    } else if (persistentDataManager->GemAmount() < Engine::BigInteger(gemCost)) {
        PlayDeny();
        return;
    } else {
        persistentDataManager->AddGems(Engine::BigInteger(-gemCost));
        Utils::LiveOps::LiveOpsReports::ReportTransaction("Gem", Engine::BigInteger(-gemCost), "Wingman");
        SetOwned();
        SetEquipped(true);
        WingmanState::SetAddCharacter(true);
        onPurchased.Invoke();
    }
    onEquipChanged.Invoke(equipped);
    // Also reaches buttons that are awake but disabled: they stay in _live until destroyed, while
    // their event subscriptions ended in OnDisable.
    ForceRefreshAll();
    Refresh();
    Pop();
}

void GemCostButton::Refresh() {
    const bool owned = IsOwned();
    if (auto* text = stateText.get()) {
        text->SetText(IsEquipped() ? "unequip" : "equip");
        text->gameObject()->SetActive(owned);
    }
    if (auto* text = priceText.get()) {
        text->SetText(std::to_string(gemCost));
        text->gameObject()->SetActive(!owned);
    }
    if (auto* icon = gemIcon.get()) icon->SetActive(!owned);
    // Interactability is switched on when owned and otherwise left alone, so a refresh before the
    // purchase keeps whatever was set elsewhere.
    if (auto* b = button.get(); b != nullptr && owned) b->SetInteractable(true);
}

void GemCostButton::Pop() {
    auto* target = animateTarget.get();
    if (target == nullptr) return;
    // A second press during the pop starts again from _baseScale, not from the enlarged scale.
    // With the defaults it grows to 1.07 times the base in 0.12 s and returns in 0.108 s.
    Tweens::Kill(target);
    target->SetLocalScale(_baseScale);
    Tweens::NewSequence()
        .Append(Tweens::Scale(target, _baseScale * popScale, popDuration).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(target, _baseScale, popDuration * 0.9f).SetEase(Ease::OutQuad))
        .SetTarget(target)
        .SetLink(target->gameObject());
}

void GemCostButton::RestoreAfterShake() {
    if (auto* target = shakeTarget.get(); target != nullptr && _restValid)
        target->SetAnchoredPosition(_restPosition);
    for (auto& behaviour : disableDuringShake)
        if (auto* b = behaviour.get()) b->SetEnabled(true);
}

void GemCostButton::PlayDeny() {
    if (auto* target = shakeTarget.get()) {
        if (!_restValid) {
            _restPosition = target->anchoredPosition();
            _restValid = true;
        }
        // The old shake must end before the behaviours are switched off, as its OnKill switches
        // them on again.
        _denySequence.Kill();
        for (auto& behaviour : disableDuringShake)
            if (auto* b = behaviour.get()) b->SetEnabled(false);
        Tweens::Kill(target);
        target->SetAnchoredPosition(_restPosition);
        const Engine::Vector2 rest = _restPosition;
        _denySequence = Tweens::NewSequence();
        // The swings shrink around the rest position: with shakePx 24 the offsets are +24, -19.2,
        // +14.4 and 0, over 0.06 + 0.10 + 0.08 + 0.08 = 0.32 s.
        _denySequence.Append(Tweens::AnchorPos(target, rest + Engine::Vector2(shakePx, 0), t1))
            .Append(Tweens::AnchorPos(target, rest - Engine::Vector2(0.8f * shakePx, 0), t2))
            .Append(Tweens::AnchorPos(target, rest + Engine::Vector2(0.6f * shakePx, 0), t3))
            .Append(Tweens::AnchorPos(target, rest, t4))
            .SetLink(target->gameObject());
        _denySequence.OnKill([this] { RestoreAfterShake(); });
    }
    if (auto* image = materialTarget.get()) {
        _materialSequence.Kill();
        image->SetColor(_materialColor);
        const Engine::Color from = _materialColor, to = errorColor;
        Engine::Ref<Engine::UI::Image> ref(image);
        // The lambdas outlive this call, so the blend amount lives in a shared float that get and
        // set both hold, and the Ref is checked before each write.
        auto amount = std::make_shared<float>(0.0f);
        auto get = [amount] { return *amount; };
        auto set = [amount, ref, from, to](float a) {
            *amount = a;
            if (auto* i = ref.get()) i->SetColor(Engine::Color::Lerp(from, to, a));
        };
        _materialSequence = Tweens::NewSequence();
        _materialSequence.Append(Tweens::To(get, set, 1.0f, matFadeIn))
            .AppendInterval(matHold)
            .Append(Tweens::To(get, set, 0.0f, matFadeOut))
            .SetLink(image->gameObject());
        _materialSequence.OnKill([ref, from] {
            if (auto* i = ref.get()) i->SetColor(from);
        });
    }
    PlaySound(Audio::UI_CANCEL);
}

void GemCostButton::PlaySound(std::string_view clip) {
    if (audioManager != nullptr) audioManager->PlaySound(clip);
}

}  // namespace Game::UI::Buttons::Others
