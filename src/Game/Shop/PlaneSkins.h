#pragma once
// Plane skins: alternative materials for a plane's model, bought with coins in the hangar's skin
// shop. A skin is known by its material's name; a set (PlaneSkinData) by its object's name. The
// save game keeps per set which skins are owned and which one is selected.
//   SkinCard         one card of the shop: buy (price and unlock in one save) or select;
//   SkinShopManager  stores the choice (before the cards refresh);
//   PlaneSkinController  puts the selected skin's material on a plane model.

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::UI {
class IUIManager;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::Shop {

struct Skin {
    std::shared_ptr<Engine::Material> material;
    std::string icon;
    int32_t price = 0;
    bool forceUnlocked = false;

    /// The material's name ("" for the empty skin).
    std::string id() const { return material ? material->name : std::string(); }
    friend bool operator==(const Skin& a, const Skin& b) {
        return a.material == b.material && a.icon == b.icon && a.price == b.price &&
               a.forceUnlocked == b.forceUnlocked;
    }
};

class PlaneSkinData : public Engine::Clonable<PlaneSkinData, Engine::Component> {
public:
    std::vector<Skin> skins;
    /// The set's object's name.
    std::string id() const;
    /// The first skin with that id, or the empty skin.
    Skin GetSkin(const std::string& skinId) const;
};

class SkinShopManager : public Engine::Clonable<SkinShopManager, Core::GameBehaviour>,
                        public Engine::IInjectable {
public:
    /// A skin of a set was chosen.
    static inline Engine::Event<const Skin&, const PlaneSkinData&> OnSkinSelected;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    void Inject(Engine::Resolver& resolver) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SkinCard : public Engine::Clonable<SkinCard, Core::GameBehaviour>, public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::UI::IUIManager* uiManager = nullptr;
    Objects::Others::Seams::IItemTransactionReporter* myAnalyticsManager = nullptr;

    Engine::Ref<PlaneSkinData> skinsData;
    Skin skin;
    Engine::Ref<Engine::UI::Text> priceTxt;
    Engine::Ref<Engine::GameObject> selectObj, selectedObj, BuyObj;

    void Inject(Engine::Resolver& resolver) override;
    void Setup(const Skin& shownSkin, PlaneSkinData* set);
    void Hide();
    bool Owned() const;
    bool Selected() const;
    void UpdateState();
    void SelectSkin();
    /// Not enough coins: the "Not enough coins!" window. Otherwise the price goes and the skin is
    /// unlocked in one save, the spend is reported, and the skin is selected.
    void BuySkin();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PlaneSkinController : public Engine::Clonable<PlaneSkinController, Core::GameBehaviour>,
                            public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<PlaneSkinData> data;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;

    void Inject(Engine::Resolver& resolver) override;
    void SetSkin(const Skin& skin);
    /// The stored choice of the set, if it names a skin of it.
    void ApplySelectedSkin();
    void CollectRenderers();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Shop
