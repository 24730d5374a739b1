// The skin shop in the hangar, over the skin sets of the game's content: the cards follow the
// carousel, buying takes the price and selects the skin on the hangar model, a plane without
// skins shows the "soon" marker, and a plane made for a flight wears its level's choice.

#include <gtest/gtest.h>

#include "Game/Content/Meta/HangarSceneBuilder.h"
#include "Game/Content/Meta/MetaScenes.h"
#include "Game/Content/Store/PlaneSkinsBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Shop/PlaneSkins.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "MetaFixture.h"
#include "engine/Core/Object.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Button.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteLibrary.h"

namespace {

using namespace MetaTest;
using Game::Content::Store::PlaneSkinsBuilder;
using Game::Shop::PlaneSkinController;
using Game::Shop::PlaneSkinData;
using Game::Shop::SkinCard;
using Game::Shop::SkinShopManager;

// Runs the hangar's skin shop from the skin sets and the save through the injected scene to the
// cards and the painted models. Sets and templates are registered first, then the save starts,
// then the container and injector are built, and after that a scene that depends on them can be
// loaded. In the hangar the carousel's plane decides which set fills the cards, and a purchase
// goes from a card's button to wallet, save, model and reporter. The template named here has a
// skin controller but no set; that comes from the display plane built around it or from the level
// being flown.
constexpr const char* kPlane = "Test/SkinPlane";

// Of the six levels, the first two are given a skin set and the third is relied on to have none,
// so one carousel holds planes with and without skins.
class HangarSkinShopTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Static events outlive a scene, so listeners left by an earlier test are dropped before
        // the hangar opens.
        Game::UI::Hangar::HangarPlaneScroller::ResetStaticEvents();
        Game::Core::Config::ABConfigsHandler::skinShopConfig.enabled = true;
        // The sets stay across scenes, as under the game's scope.
        setsRoot = Engine::GameObject::Create("Scope");
        Engine::Object::DontDestroyOnLoad(setsRoot);
        PlaneSkinsBuilder::BuildSets(setsRoot->transform());
        MakeUniverses(1, 6);
        // Named before Start(), so that the save can learn of the sets, and before the templates
        // below copy the names.
        pool[0]->planeSkinData = "Skins_Savanna";
        pool[1]->planeSkinData = "Skins_Farm";
        // A cube is plane enough: the single renderer handed to the controller shows which
        // material is worn.
        Engine::Templates::Register(kPlane, [] {
            auto* plane = Engine::GameObject::Create("SkinPlane");
            auto* body =
                Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Fuselage", plane->transform());
            PlaneSkinsBuilder::AttachController(plane, {body->GetComponent<Engine::MeshRenderer>()});
            return plane;
        });
        for (const LevelPtr& level : pool) {
            // Captured by value because the factory runs later, when a scene asks for the template
            // and this loop is long over.
            const std::string set = level->planeSkinData;
            Engine::Templates::Register(level->hangarPlaneTemplate, [set] {
                return Game::Content::Meta::HangarSceneBuilder::BuildDisplayPlane(kPlane, set);
            });
        }
        Start();
        Engine::ContainerBuilder builder;
        builder.RegisterComponent(universesManager).As<Game::Managers::Universes::IUniversesManager>();
        builder.RegisterComponent(scenesManager).As<Game::Managers::Scenes::IScenesManager>();
        builder.RegisterInstance(*manager).AsSelf();
        // The cast makes RegisterInstance take the object as the interface instead of its concrete
        // class.
        builder.RegisterInstance(*static_cast<Game::Managers::UI::IUIManager*>(uiManager))
            .As<Game::Managers::UI::IUIManager>();
        builder
            .RegisterInstance(static_cast<Game::Objects::Others::Seams::IItemTransactionReporter&>(reporter))
            .As<Game::Objects::Others::Seams::IItemTransactionReporter>();
        // The injector works from the finished resolver and is initialised before a scene loads,
        // so that the hangar's objects can be given their services.
        resolver = builder.Build();
        injector = std::make_unique<Game::Core::DI::SceneInjector>(*resolver);
        injector->Initialize();
        Game::Content::Meta::MetaScenes::Register();
    }
    void TearDown() override {
        // Assigning an empty config puts the defaults back, so the switch turned on in SetUp does
        // not carry over.
        Game::Core::Config::ABConfigsHandler::skinShopConfig = {};
        Game::UI::Hangar::HangarPlaneScroller::ResetStaticEvents();
        MetaFixture::TearDown();
    }

    // The counter picks the plane the carousel opens on, so it is set before the scene loads: 1
    // opens on the second level's plane. ASSERT needs a void function, and a failure returns from
    // this helper without ending the calling test.
    void EnterHangar(int counter) {
        SetCounter(counter);
        Engine::SceneManager::LoadScene(Game::Content::Meta::HangarSceneBuilder::SceneName);
        Frames(3);
        shop = Engine::GameObject::FindObjectOfType<SkinShopManager>();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
        ASSERT_EQ(shop->skinCards.size(), static_cast<size_t>(PlaneSkinsBuilder::CardCount));
    }
    SkinCard* Card(int i) const { return shop->skinCards[static_cast<size_t>(i)].get(); }
    /// The material on the body of the hangar model of a level.
    static std::shared_ptr<Engine::Material> ModelMaterial(PlaneSkinData* set) {
        // Matches by the address of the set, so if two models shared one, the first found would
        // answer. Null means that no model has the set.
        for (auto* c : Engine::GameObject::FindObjectsOfType<PlaneSkinController>())
            if (c->data.get() == set) return c->renderers.front()->sharedMaterial();
        return nullptr;
    }

    Engine::GameObject* setsRoot = nullptr;
    SkinShopManager* shop = nullptr;
};

TEST_F(HangarSkinShopTest, TheContentGivesEachSetFourDifferentSkinsWithTheFirstOwned) {
    for (const char* id : {"Skins_Savanna", "Skins_Farm", "Skins_Western", "Skins_City"}) {
        PlaneSkinData* set = PlaneSkinData::Find(id);
        ASSERT_NE(set, nullptr) << id;
        ASSERT_EQ(set->skins.size(), 4u) << id;
        EXPECT_TRUE(set->skins[0].forceUnlocked) << id;
        EXPECT_EQ(set->skins[0].price, 0) << id;
        // Prices rise strictly from the free first skin, so each later one costs something.
        // Materials are compared with the first skin's, not with one another.
        for (size_t i = 1; i < set->skins.size(); ++i) {
            EXPECT_FALSE(set->skins[i].forceUnlocked) << id;
            EXPECT_GT(set->skins[i].price, set->skins[i - 1].price) << id;
            EXPECT_NE(set->skins[i].material, set->skins[0].material) << id;
            // Patterned skins carry their pattern as a texture.
            EXPECT_NE(set->skins[i].material->mainTexture, nullptr) << set->skins[i].id();
            // EXPECT does not end the test, so a missing texture has to be ruled out before its
            // name is read.
            if (set->skins[i].material->mainTexture) {
                EXPECT_EQ(set->skins[i].material->mainTexture->name, set->skins[i].id());
            }
        }
        // Each card picture is its own skin's, painted apart from the others'.
        for (const auto& skin : set->skins) {
            auto icon = Engine::UI::SpriteLibrary::Get(skin.icon);
            // A sprite can exist and still be marked as missing, so a non-null result is not
            // enough.
            ASSERT_TRUE(icon && !icon->isMissing()) << skin.icon;
            EXPECT_EQ(icon->texture()->name, skin.icon);
            EXPECT_EQ(icon->texture()->GetPixel32(0, 0).a, 0) << skin.icon << ": clear outside the badge";
            EXPECT_EQ(icon->texture()->GetPixel32(64, 64).a, 255) << skin.icon << ": painted inside";
        }
    }
    // The save knows the sets the levels name, the first skin selected and the free one owned.
    EXPECT_EQ(manager->GetSelectedSkin("Skins_Savanna"), std::optional<std::string>("Savanna_Sunny"));
    EXPECT_TRUE(manager->GetSkinData("Savanna_Sunny", "Skins_Savanna")->Unlocked);
    EXPECT_FALSE(manager->GetSkinData("Savanna_Zebra", "Skins_Savanna")->Unlocked);
}

TEST_F(HangarSkinShopTest, BuyingTheWholeWalletsWorthSkinInTheHangarPaintsTheModel) {
    EnterHangar(1);
    // The carousel opens on the current level's plane; one back is the first level's.
    Engine::GameObject::FindObjectOfType<Game::UI::Hangar::HangarPlaneScroller>()->ScrollToPlane(-1);
    Frames(2);
    PlaneSkinData* savanna = PlaneSkinData::Find("Skins_Savanna");
    // Cards follow the order of the set: card i offers skin i. Card 1 is therefore the zebra skin
    // that is bought below.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Card(i)->gameObject()->activeSelf()) << i;
        EXPECT_EQ(Card(i)->skin, savanna->skins[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Card(1)->priceTxt->text(), "<sprite=0> 1500");
    // Cards show one of three states here: selected, free to select, or for sale. The first skin
    // starts as selected and the zebra as for sale.
    EXPECT_TRUE(Card(0)->selectedObj->activeSelf());
    EXPECT_TRUE(Card(1)->BuyObj->activeSelf());

    // Exactly the price, which tries the boundary: 1500 coins are enough for a skin at 1500 and
    // leave 0.
    manager->SetCoinsAmount(Engine::BigInteger(1500), true);
    // Goes through the button, as a player would. No frame passes before the checks, so payment,
    // selection, cards and model must all be up to date when Press returns.
    Card(1)->BuyObj->GetComponent<Engine::UI::Button>()->Press();

    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_EQ(manager->GetSelectedSkin("Skins_Savanna"), std::optional<std::string>("Savanna_Zebra"));
    EXPECT_TRUE(Card(1)->selectedObj->activeSelf());
    EXPECT_FALSE(Card(1)->BuyObj->activeSelf());
    // The former choice stays owned, so its card offers selecting, not buying.
    EXPECT_TRUE(Card(0)->selectObj->activeSelf());
    EXPECT_EQ(ModelMaterial(savanna), savanna->skins[1].material);
    // Spending is reported as a negative amount, and once for the purchase.
    EXPECT_EQ(reporter.transactions,
              (std::vector<Transaction>{{GameItemType::Coin, -1500.0, PlacementType::Skin}}));
    // The other level's model keeps its own choice.
    PlaneSkinData* farm = PlaneSkinData::Find("Skins_Farm");
    // Both models are in the hangar together, so a controller that repainted on a purchase for
    // another set would be caught here.
    EXPECT_EQ(ModelMaterial(farm), farm->skins[0].material);
}

TEST_F(HangarSkinShopTest, APlaneWithoutSkinsShowsTheSoonMarkerAndNoCards) {
    EnterHangar(2);  // opens on the third level's plane, which has no skins
    auto* scroller = Engine::GameObject::FindObjectOfType<Game::UI::Hangar::HangarPlaneScroller>();
    EXPECT_TRUE(shop->soonObj->activeSelf());
    // The cards are hidden, not removed, so they can be filled again once the carousel reaches a
    // plane with skins.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Card(i)->gameObject()->activeSelf()) << i;
    // One step back from the third plane is the second, with the farm set. Checking the last card
    // shows that the row was filled to its end.
    scroller->ScrollToPlane(-1);
    Frames(2);
    EXPECT_FALSE(shop->soonObj->activeSelf());
    EXPECT_EQ(Card(3)->skin, PlaneSkinData::Find("Skins_Farm")->skins[3]);
}

// The shop has to remember the plane it last filled the cards for. The carousel reports the same
// plane repeatedly while at rest, and refilling each time would throw away the cards' current
// state.
TEST_F(HangarSkinShopTest, SettlingAgainOnTheSamePlaneLeavesTheCardsAlone) {
    EnterHangar(1);
    ASSERT_TRUE(Card(2)->gameObject()->activeSelf());
    Card(2)->Hide();  // a rebuild would bring it back
    Frames(120);      // the carousel settles on the same plane again and again
    EXPECT_FALSE(Card(2)->gameObject()->activeSelf());
}

TEST_F(HangarSkinShopTest, APlaneMadeForAFlightWearsItsLevelsChoice) {
    // Unlocked first and selected second, so the choice is a skin the player owns. The plane made
    // below has to find it in the save.
    manager->UnlockSkin("Farm_Cow", "Skins_Farm");
    manager->SetSelectedSkin("Farm_Cow", "Skins_Farm");
    Enter(pool[1]);
    // Made through the resolver so that the controller can be given its services. The bare
    // template names no set, so the farm set must come from the level entered above.
    Engine::GameObject* plane = resolver->Instantiate(Engine::Template(kPlane), nullptr, false);
    Frames(1);
    auto* skin = plane->GetComponent<PlaneSkinController>();
    EXPECT_EQ(skin->data.get(), PlaneSkinData::Find("Skins_Farm"));
    // Index 2 in the farm set is the cow skin selected above, so a plane that fell back to the
    // first skin would fail here.
    EXPECT_EQ(skin->renderers.front()->sharedMaterial(),
              PlaneSkinData::Find("Skins_Farm")->skins[2].material);
    // In a level without skins the plane keeps its own paint.
    Enter(pool[2]);
    plane = resolver->Instantiate(Engine::Template(kPlane), nullptr, false);
    // Read before the first frame, while the plane still has the paint it was built with. That
    // frame is when a skin would replace it, so the two readings must match.
    auto own = plane->GetComponent<PlaneSkinController>()->renderers.front()->sharedMaterial();
    Frames(1);
    EXPECT_EQ(plane->GetComponent<PlaneSkinController>()->renderers.front()->sharedMaterial(), own);
}

}  // namespace
