/*
 * Lets the player browse, buy and select skins for the plane in front of the hangar carousel, and
 * dresses plane models in the choice. A carousel stop leads to a level, then to its set, then to
 * the cards, which read ownership and selection back from the save data. A choice travels through
 * the static event OnSkinSelected, which the shop manager stores, the cards redraw from and the
 * models wear. Cards and models compare the address of the set, so a choice for one plane leaves
 * the others alone.
 */
#include "Game/Shop/PlaneSkins.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "Game/UI/Hangar/PlaneScrollerPoint.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/SpriteLibrary.h"

namespace Game::Shop {

using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

std::string PlaneSkinData::id() const {
    return gameObject()->name();
}

// The result is a copy, so it stays valid whatever happens to the set. A caller tells a miss by
// the null material, as ApplySelectedSkin does.
Skin PlaneSkinData::GetSkin(const std::string& skinId) const {
    for (const Skin& s : skins)
        if (s.id() == skinId) return s;
    return {};
}

PlaneSkinData* PlaneSkinData::Find(std::string_view setId) {
    if (setId.empty()) return nullptr;
    // Names first: asking every component of every loaded object for its type cost a level load
    // several milliseconds.
    PlaneSkinData* found = nullptr;
    // The walk visits all loaded objects, so the null test on found makes the first match win and
    // keeps later visits cheap. An object of the right name without the component leaves found
    // null, and the search goes on to the next namesake.
    Engine::GameObject::ForEachLoaded(
        [&](Engine::GameObject* go) {
            if (found == nullptr && go->name() == setId) found = go->GetComponent<PlaneSkinData>();
        },
        true);
    return found;
}

void SkinShopManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void SkinShopManager::OnEnable() {
    GameBehaviour::OnEnable();
    // The choice is stored as two names, skin and set. Reordering the skins of a set therefore
    // keeps a player's choice, while renaming the material or the set's object loses it.
    OnSkinSelected.Subscribe(this, [this](const Skin& skin, const PlaneSkinData& set) {
        Engine::Debug::Log("--- select skin: " + skin.id());
        if (persistentDataManager != nullptr) persistentDataManager->SetSelectedSkin(skin.id(), set.id());
    });
    UI::Hangar::HangarPlaneScroller::OnStopDrag.Subscribe(
        this, [this](UI::Hangar::PlaneScrollerPoint* point) { OnStopDrag(point); });
}

void SkinShopManager::OnDisable() {
    // Both events are static and outlive this object, and their handlers capture this, so the
    // subscriptions must be gone before the manager is.
    OnSkinSelected.Unsubscribe(this);
    UI::Hangar::HangarPlaneScroller::OnStopDrag.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void SkinShopManager::OnStopDrag(UI::Hangar::PlaneScrollerPoint* point) {
    // This and the other early returns leave the cards showing the last plane.
    if (point == nullptr || !point->HasTemplate() || universesManager == nullptr) return;
    auto level = universesManager->GetLevelDataWithHangarPlaneTemplate(point->hangarPlane);
    if (!level) return;
    const std::string plane = level->GetPlane();
    // The carousel snaps to the same point again after every settle: nothing to rebuild then.
    if (plane.empty() || plane == currentPlane) return;
    // Noted before the set is looked up, so a set that is not loaded is reported once on arrival
    // at the plane and not at each settle.
    currentPlane = plane;
    PlaneSkinData* set = PlaneSkinData::Find(level->planeSkinData);
    if (set == nullptr && !level->planeSkinData.empty())
        Engine::Debug::LogWarning("[Skins] level " + level->levelName + " names the skin set \"" +
                                  level->planeSkinData + "\", which is not loaded");
    ShowSet(set);
}

// Starts from a blank shop, with cards and marker hidden, then fills from the front. With 3 skins
// and 5 cards, cards 0 to 2 are set up and cards 3 and 4 stay hidden.
void SkinShopManager::ShowSet(PlaneSkinData* set) {
    for (const auto& ref : skinCards)
        if (SkinCard* c = ref.get()) c->Hide();
    Engine::GameObject* soon = soonObj.get();
    if (soon != nullptr) soon->SetActive(false);
    if (set == nullptr || set->skins.empty()) {
        if (soon != nullptr) soon->SetActive(true);
        return;
    }
    if (set->skins.size() > skinCards.size())
        Engine::Debug::LogWarning("[Skins] set " + set->id() + " has " + std::to_string(set->skins.size()) +
                                  " skins for " + std::to_string(skinCards.size()) +
                                  " cards; the first ones are shown");
    // Bounded by both lists: 6 skins on 4 cards stop after index 3. A card that is gone still uses
    // up its index, so the skin and card positions stay paired.
    for (size_t i = 0; i < set->skins.size() && i < skinCards.size(); ++i)
        if (SkinCard* c = skinCards[i].get()) c->Setup(set->skins[i], set);
}

void SkinShopManager::OnCloned(const Engine::CloneMap& map) {
    // Points the copied references at the clone's own objects, so that two shops do not drive each
    // other's cards. A new reference field has to be added here too.
    for (auto& card : skinCards) map.Remap(card);
    map.Remap(soonObj);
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
        // Each card of the set refreshes, not just the pressed one, because the card selected
        // before has to lose its mark.
        if (skinsData.get() == &set) UpdateState();
    });
}

void SkinCard::OnDisable() {
    SkinShopManager::OnSkinSelected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

// The skin and the set are in place before the object is activated, and UpdateState comes last
// because it reads both.
void SkinCard::Setup(const Skin& shownSkin, PlaneSkinData* set) {
    skin = shownSkin;
    skinsData = set;
    gameObject()->SetActive(true);
    if (Engine::UI::Image* icon = iconImage.get())
        if (!skin.icon.empty()) icon->SetSprite(Engine::UI::SpriteLibrary::Get(skin.icon));
    if (Engine::UI::Text* price = priceTxt.get()) price->SetText("<sprite=0> " + std::to_string(skin.price));
    UpdateState();
}

void SkinCard::Hide() {
    // Clearing the skin also gives up the card's share in its material.
    skin = Skin{};
    gameObject()->SetActive(false);
}

// A skin without a save record counts as not owned, as does any skin while the set or the save
// data is missing.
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
    // Compares whole skins rather than names. A stored name that the set no longer has turns into
    // the empty skin, which does not equal a card's skin that has a material.
    return selected && set->GetSkin(*selected) == skin;
}

// The two flags pick one of three objects: not owned shows BuyObj even if the skin is stored as
// selected, owned and selected shows selectedObj, owned alone shows selectObj.
void SkinCard::UpdateState() {
    bool owned = Owned();
    bool selected = Selected();
    if (Engine::GameObject* o = selectedObj.get()) o->SetActive(owned && selected);
    if (Engine::GameObject* o = selectObj.get()) o->SetActive(owned && !selected);
    if (Engine::GameObject* o = BuyObj.get()) o->SetActive(!owned);
}

// Does not check ownership: UpdateState offers selectObj on owned skins, and BuySkin unlocks
// before it calls this. Listeners receive references to the card's own skin and set, so they must
// copy what they keep.
void SkinCard::SelectSkin() {
    const PlaneSkinData* set = skinsData.get();
    if (set != nullptr && SkinShopManager::OnSkinSelected.ListenerCount() > 0)
        SkinShopManager::OnSkinSelected.Invoke(skin, *set);
}

void SkinCard::BuySkin() {
    PlaneSkinData* set = skinsData.get();
    if (set == nullptr || persistentDataManager == nullptr) return;
    // The test is strict, so exactly 500 coins buy a skin priced 500 and leave 0.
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
    // Comes after the unlock, because the event makes this card read its ownership again; it then
    // goes from BuyObj straight to selectedObj.
    SelectSkin();
}

void SkinCard::OnCloned(const Engine::CloneMap& map) {
    map.Remap(skinsData);
    map.Remap(iconImage);
    map.Remap(priceTxt);
    map.Remap(selectObj);
    map.Remap(selectedObj);
    map.Remap(BuyObj);
}

void PlaneSkinController::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
}

void PlaneSkinController::Start() {
    // A set assigned beforehand wins over the level's. If neither gives one, data stays null and
    // the model keeps its own materials.
    if (!data && scenesManager != nullptr)
        if (auto level = scenesManager->GetActiveSceneLevelData())
            data = PlaneSkinData::Find(level->planeSkinData);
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
    // A stored name unknown to the set yields the empty skin; this test keeps its null material
    // off the renderers.
    if (skin.material) SetSkin(skin);
}

// The renderers all receive the same material object, so a later change to that object shows on
// each of them.
void PlaneSkinController::SetSkin(const Skin& skin) {
    for (const auto& ref : renderers)
        if (Engine::MeshRenderer* r = ref.get()) r->SetSharedMaterial(skin.material);
}

// Rebuilds the list from nothing, so a repeated call adds no duplicates but drops entries put in
// by hand. Inactive children are included, so parts that are switched off now wear the skin when
// they appear.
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
