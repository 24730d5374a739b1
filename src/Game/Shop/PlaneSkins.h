#pragma once
// Plane skins: alternative materials for a plane's model, bought with coins in the hangar's skin
// shop. A skin is known by its material's name; a set (PlaneSkinData) by its object's name. The
// save game keeps per set which skins are owned and which one is selected.
//   SkinCard         one card of the shop: buy (price and unlock in one save) or select;
//   SkinShopManager  lays the skins of the plane in front of the hangar carousel on its cards
//                    and stores the choice (before the cards refresh);
//   PlaneSkinController  puts the selected skin's material on a plane model. A model made from a
//                    plane template shared by many levels takes the set of the level it flies in.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::UI {
class IUIManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::UI::Hangar {
class PlaneScrollerPoint;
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
    /// The live set of that name (the sets stay loaded across scenes), or null.
    static PlaneSkinData* Find(std::string_view setId);
};

class SkinCard;

class SkinShopManager : public Engine::Clonable<SkinShopManager, Core::GameBehaviour>,
                        public Engine::IInjectable {
public:
    /// A skin of a set was chosen.
    static inline Engine::Event<const Skin&, const PlaneSkinData&> OnSkinSelected;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;
    /// The cards in layout order; a set longer than this shows its first skins only.
    std::vector<Engine::Ref<SkinCard>> skinCards;
    /// Shown for a plane without skins.
    Engine::Ref<Engine::GameObject> soonObj;
    /// The plane whose skins are shown ("" at first).
    std::string currentPlane;

    void Inject(Engine::Resolver& resolver) override;
    /// The skins of the point's plane on the cards; a repeated plane changes nothing.
    void OnStopDrag(UI::Hangar::PlaneScrollerPoint* point);
    /// The set's skins on the cards (none: the soon marker).
    void ShowSet(PlaneSkinData* set);
    void OnCloned(const Engine::CloneMap& map) override;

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
    Engine::Ref<Engine::UI::Image> iconImage;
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
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    /// Null on a shared plane template: at start the set of the active scene's level.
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
