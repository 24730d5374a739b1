/*
 * Sells one character for gems and shows whether it is owned. Ownership and equipping live in
 * WingmanState under this button's keys, while the gems come from the persistent data manager. A
 * purchase writes that state first and then raises the shared events and refreshes the live
 * buttons, so whatever redraws reads the finished purchase. Refresh derives the whole display from
 * the stored state and can be run at any time.
 */
#include "Game/Shop/CharacterPurchaseButton.h"

#include <algorithm>

#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/WingmanEffects.h"
#include "Game/Shop/WingmanLevelUI.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Renderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Game::Shop {

using UI::Buttons::Others::GemCostButton;

void CharacterPurchaseButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

bool CharacterPurchaseButton::IsOwned() const {
    return WingmanState::IsOwned(purchaseKey);
}
bool CharacterPurchaseButton::IsEquipped() const {
    return WingmanState::IsEquipped(equipKey);
}

void CharacterPurchaseButton::Awake() {
    GameBehaviour::Awake();
    // Listed from Awake to OnDestroy, not just while enabled, so ForceRefreshAll reaches disabled
    // buttons too.
    _live.push_back(this);
    if (auto* b = button.get()) {
        _image = b->GetComponent<Engine::UI::Image>();
        // Taken before any deny flash can tint the image, as the colour each flash starts from.
        if (auto* image = _image.get()) _initialColor = image->color();
    }
}

void CharacterPurchaseButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* b = button.get()) {
        b->onClick.Subscribe(this, [this] { OnClick(); });
        // Stays unclickable until a refresh has checked ownership and gems.
        b->SetInteractable(false);
    }
    _subscriptions.push_back(GemCostButton::onPurchased.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(GemCostButton::onEquipChanged.Subscribe([this](bool) { Refresh(); }));
    // Without the data manager the refresh is left to Update, which runs it once the manager is
    // there.
    _refreshed = false;
    if (persistentDataManager != nullptr) Refresh();
}

void CharacterPurchaseButton::Update() {
    if (!_refreshed && persistentDataManager != nullptr) Refresh();
}

void CharacterPurchaseButton::OnDisable() {
    if (auto* b = button.get()) b->onClick.Unsubscribe(this);
    _subscriptions.clear();
    GameBehaviour::OnDisable();
}

void CharacterPurchaseButton::OnDestroy() {
    std::erase(_live, this);
    GameBehaviour::OnDestroy();
}

void CharacterPurchaseButton::ForceRefreshAll() {
    // Walks a copy, because Refresh switches objects on and off, and a button waking for the first
    // time adds itself to the list.
    for (CharacterPurchaseButton* live : std::vector<CharacterPurchaseButton*>(_live)) live->Refresh();
}

void CharacterPurchaseButton::OnClick() {
    // Clicking an owned character does nothing here; it does not equip it again.
    if (persistentDataManager == nullptr || IsOwned()) return;
    // An exact match is enough: 100 gems buy a cost of 100, while 99 are refused.
    if (persistentDataManager->GemAmount() < Engine::BigInteger(gemCost)) {
        if (auto* display = wingmanLevelUI.get()) display->PlayDenyFX();
        PlayDeny();
        return;
    }
    // Spending is adding a negative amount: a cost of 50 takes 120 gems to 70.
    persistentDataManager->AddGems(Engine::BigInteger(-gemCost));
    // Every gem spent is reported, this one too.
    Utils::LiveOps::LiveOpsReports::ReportTransaction("Gem", Engine::BigInteger(-gemCost), "Wingman");
    // Ownership and equipping are stored before the events below, whose listeners refresh from
    // them.
    WingmanState::SetOwned(purchaseKey);
    WingmanState::SetEquipped(true, equipKey);
    if (auto* handler = Handlers::GameplayHandler::FindInScene()) handler->Wing_ResetGoalOnPurchase();
    WingmanState::SetAddCharacter(true);
    GemCostButton::onPurchased.Invoke();
    GemCostButton::onEquipChanged.Invoke(true);
    ForceRefreshAll();
    Refresh();
}

void CharacterPurchaseButton::Refresh() {
    _refreshed = true;
    const bool owned = IsOwned();
    for (auto& ref : renderersToReveal) {
        Engine::Renderer* renderer = ref.get();
        // Materials without this colour property are skipped, as the tint would have nothing to
        // act on.
        if (renderer == nullptr || !renderer->sharedMaterial() ||
            !renderer->sharedMaterial()->HasProperty("_BaseColor"))
            continue;
        Engine::MaterialPropertyBlock block;
        // Reads the current block first, so that its other overrides survive when it is set again.
        renderer->GetPropertyBlock(block);
        // White over our plain-colour materials means: the model's own colours.
        if (owned && unlockedColor == Engine::Color::white())
            block.hasColor = false;
        else
            block.SetColor("_BaseColor", owned ? unlockedColor : Engine::Color(0, 0, 0, 1));
        renderer->SetPropertyBlock(block);
    }
    for (auto& go : enableOnPurchase)
        if (auto* g = go.get()) g->SetActive(owned);
    for (auto& go : disableOnPurchase)
        if (auto* g = go.get()) g->SetActive(!owned);
    // Clickable only when unowned, with the data manager present and enough gems.
    if (auto* b = button.get())
        b->SetInteractable(!owned && persistentDataManager != nullptr &&
                           persistentDataManager->GemAmount() >= Engine::BigInteger(gemCost));
}

void CharacterPurchaseButton::PlayDeny() {
    auto* b = button.get();
    if (b == nullptr) return;
    if (auto* rect = b->GetComponent<Engine::UI::RectTransform>()) {
        // Ends the running shake first, so that two never move the button at once.
        StopRoutine(_shake);
        // The rest position of the first shake: a shake cut short leaves the button off it.
        if (!_restValid) _restPosition = rect->anchoredPosition();
        _restValid = true;
        _shake = StartRoutine(WingmanEffects::Shake(rect, _restPosition, shakeMagnitude, shakeDuration));
    }
    if (auto* image = _image.get()) {
        StopRoutine(_flash);
        // A flash cut short can leave its tint, so the colour is put back before the next one
        // starts.
        image->SetColor(_initialColor);
        _flash = StartRoutine(WingmanEffects::Flash(image, _initialColor, denyFlashColor, flashDuration));
    }
}

}  // namespace Game::Shop
