#include "Game/Shop/PlaneSkins.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Shop {

using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

std::string PlaneSkinData::id() const {
    return gameObject()->name();
}

Skin PlaneSkinData::GetSkin(const std::string& skinId) const {
    for (const Skin& s : skins)
        if (s.id() == skinId) return s;
    return {};
}

void SkinShopManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void SkinShopManager::OnEnable() {
    GameBehaviour::OnEnable();
    OnSkinSelected.Subscribe(this, [this](const Skin& skin, const PlaneSkinData& set) {
        Engine::Debug::Log("--- select skin: " + skin.id());
        if (persistentDataManager != nullptr) persistentDataManager->SetSelectedSkin(skin.id(), set.id());
    });
}

void SkinShopManager::OnDisable() {
    OnSkinSelected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void SkinCard::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    uiManager = resolver.Resolve<Managers::UI::IUIManager>();
    myAnalyticsManager = resolver.Resolve<Objects::Others::Seams::IItemTransactionReporter>();
}

void SkinCard::OnEnable() {
    GameBehaviour::OnEnable();
    // Registered after the shop manager, so the choice is stored before the card reads it.
    SkinShopManager::OnSkinSelected.Subscribe(this, [this](const Skin&, const PlaneSkinData& set) {
        if (skinsData.get() == &set) UpdateState();
    });
}

void SkinCard::OnDisable() {
    SkinShopManager::OnSkinSelected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void SkinCard::Setup(const Skin& shownSkin, PlaneSkinData* set) {
    skin = shownSkin;
    skinsData = set;
    gameObject()->SetActive(true);
    if (Engine::UI::Text* price = priceTxt.get()) price->SetText("<sprite=0> " + std::to_string(skin.price));
    UpdateState();
}

void SkinCard::Hide() {
    skin = Skin{};
    gameObject()->SetActive(false);
}

bool SkinCard::Owned() const {
    const PlaneSkinData* set = skinsData.get();
    if (set == nullptr || persistentDataManager == nullptr) return false;
    const auto* saved = persistentDataManager->GetSkinData(skin.id(), set->id());
    return saved != nullptr && saved->Unlocked;
}

bool SkinCard::Selected() const {
    const PlaneSkinData* set = skinsData.get();
    if (set == nullptr || persistentDataManager == nullptr) return false;
    std::optional<std::string> selected = persistentDataManager->GetSelectedSkin(set->id());
    return selected && set->GetSkin(*selected) == skin;
}

void SkinCard::UpdateState() {
    bool owned = Owned();
    bool selected = Selected();
    if (Engine::GameObject* o = selectedObj.get()) o->SetActive(owned && selected);
    if (Engine::GameObject* o = selectObj.get()) o->SetActive(owned && !selected);
    if (Engine::GameObject* o = BuyObj.get()) o->SetActive(!owned);
}

void SkinCard::SelectSkin() {
    const PlaneSkinData* set = skinsData.get();
    if (set != nullptr && SkinShopManager::OnSkinSelected.ListenerCount() > 0)
        SkinShopManager::OnSkinSelected.Invoke(skin, *set);
}

void SkinCard::BuySkin() {
    PlaneSkinData* set = skinsData.get();
    if (set == nullptr || persistentDataManager == nullptr) return;
    if (persistentDataManager->GetCoinsAmount() < Engine::BigInteger(skin.price)) {
        if (uiManager != nullptr) uiManager->ShowConfirmationWindow("Not enough coins!");
        return;
    }
    // The price and the unlock reach the file together.
    persistentDataManager->BeginSaveBatch();
    persistentDataManager->UnlockSkin(skin.id(), set->id());
    persistentDataManager->AddCoinsAmount(Engine::BigInteger(-static_cast<int64_t>(skin.price)), true);
    persistentDataManager->EndSaveBatch();
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnItemTransaction(GameItemType::Coin, -skin.price, PlacementType::Skin);
    SelectSkin();
}

void SkinCard::OnCloned(const Engine::CloneMap& map) {
    map.Remap(skinsData);
    map.Remap(priceTxt);
    map.Remap(selectObj);
    map.Remap(selectedObj);
    map.Remap(BuyObj);
}

void PlaneSkinController::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PlaneSkinController::Start() {
    ApplySelectedSkin();
}

void PlaneSkinController::OnEnable() {
    GameBehaviour::OnEnable();
    SkinShopManager::OnSkinSelected.Subscribe(this, [this](const Skin& skin, const PlaneSkinData& set) {
        if (data.get() == &set) SetSkin(skin);
    });
}

void PlaneSkinController::OnDisable() {
    SkinShopManager::OnSkinSelected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void PlaneSkinController::ApplySelectedSkin() {
    const PlaneSkinData* set = data.get();
    if (set == nullptr || persistentDataManager == nullptr) return;
    std::optional<std::string> selected = persistentDataManager->GetSelectedSkin(set->id());
    if (!selected) return;
    Skin skin = set->GetSkin(*selected);
    if (skin.material) SetSkin(skin);
}

void PlaneSkinController::SetSkin(const Skin& skin) {
    for (const auto& ref : renderers)
        if (Engine::MeshRenderer* r = ref.get()) r->SetSharedMaterial(skin.material);
}

void PlaneSkinController::CollectRenderers() {
    renderers.clear();
    for (Engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderers.emplace_back(r);
}

void PlaneSkinController::OnCloned(const Engine::CloneMap& map) {
    map.Remap(data);
    for (auto& r : renderers) map.Remap(r);
}

}  // namespace Game::Shop
