/*
 * Checks buying and equipping the wingman through the shop's three buttons. GemCostButton sells
 * and then toggles, CharacterPurchaseButton sells beside the model, and EquipToggleButton only
 * toggles. They work on the same stored ownership and equipped state and announce changes through
 * shared events, which the fixture records in purchases and equipEvents. The last test starts a
 * gameplay handler to see that it applies the stored state to the config and the layer collisions.
 */
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Handlers/WingmanProgression.h"
#include "Game/Shop/CharacterPurchaseButton.h"
#include "Game/Shop/EquipToggleButton.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "LiveOpsFixture.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Game::Core::Config::ABConfigsHandler;
using Game::Handlers::WingmanProgression;
using Game::Shop::WingmanState;
using Game::UI::Buttons::Others::GemCostButton;

namespace {

class WingmanShopTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        // The handlers capture this fixture, so they must not outlive it. TearDown drops them
        // through _subs.
        _subs.push_back(GemCostButton::onPurchased.Subscribe([this] { ++purchases; }));
        _subs.push_back(
            GemCostButton::onEquipChanged.Subscribe([this](bool on) { equipEvents.push_back(on); }));
    }
    void TearDown() override {
        _subs.clear();
        LiveOpsFixture::TearDown();
    }
    /// A button object built inactive, its component wired, then switched on.
    template <class T>
    T* MakeButton(const char* name, std::function<void(T*, Engine::UI::Button*)> wire) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* button = go->AddComponent<Engine::UI::Button>();
        auto* component = go->AddComponent<T>();
        wire(component, button);
        go->SetActive(true);
        return component;
    }
    GemCostButton* MakeGemCostButton() {
        return MakeButton<GemCostButton>("GemCost", [this](GemCostButton* c, Engine::UI::Button* b) {
            c->button = b;
            c->persistentDataManager = &Save();
            c->priceText = GameObject::Create("Price", b->transform())->AddComponent<Engine::UI::Text>();
            c->stateText = GameObject::Create("State", b->transform())->AddComponent<Engine::UI::Text>();
        });
    }
    int purchases = 0;
    // Keeps the values in order, so a test can tell an unequip followed by an equip from the
    // reverse.
    std::vector<bool> equipEvents;

private:
    std::vector<Engine::Subscription> _subs;
};

}  // namespace

TEST_F(WingmanShopTest, TheGemButtonBuysOnceWithEnoughGemsThenToggles) {
    struct Case {
        int gems;
        bool bought;
        int gemsLeft;
    };
    // The price is 3: three gems buy and leave none, while two are one short and stay untouched.
    for (Case c : {Case{3, true, 0}, Case{2, false, 2}}) {
        // Ownership and the equipped state from the first case would otherwise carry over, and the
        // second button would toggle instead of trying to buy.
        PlayerPrefs::Reset();
        purchases = 0;
        equipEvents.clear();
        Save().SetGems(Engine::BigInteger(c.gems));
        PlayerPrefs::SetInt(WingmanProgression::ProgressKey, 150);
        GemCostButton* button = MakeGemCostButton();
        button->OnClick();
        EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(c.gemsLeft)) << c.gems;
        EXPECT_EQ(WingmanState::IsOwned(), c.bought) << c.gems;
        // Buying also equips, so a successful click raises both events once. A refused one raises
        // neither.
        EXPECT_EQ(WingmanState::IsEquipped(), c.bought) << c.gems;
        EXPECT_EQ(purchases, c.bought ? 1 : 0) << c.gems;
        EXPECT_EQ(equipEvents, c.bought ? std::vector<bool>{true} : std::vector<bool>{}) << c.gems;
        // This purchase keeps the progression as it was.
        EXPECT_EQ(PlayerPrefs::GetInt(WingmanProgression::ProgressKey), 150) << c.gems;
        // One of the two texts shows at a time: the price until the wingman is owned, the state
        // text from then on.
        EXPECT_EQ(button->stateText->gameObject()->activeSelf(), c.bought);
        EXPECT_EQ(button->priceText->gameObject()->activeSelf(), !c.bought);
        if (c.bought) {
            // The text names what the next click will do, not the current state.
            EXPECT_EQ(button->stateText->text(), "unequip");
        }
        // Removed at once, so the first case's button is gone before the second case builds its
        // own.
        GameObject::DestroyImmediate(button->gameObject());
    }
}

TEST_F(WingmanShopTest, TwoTogglesReturnToTheFirstStateAndTheNextPlaneFollows) {
    // Ownership is set directly, without a purchase, so purchases must still be 0 at the end.
    WingmanState::SetOwned();
    WingmanState::SetEquipped(true);
    GemCostButton* button = MakeGemCostButton();
    button->OnClick();
    EXPECT_FALSE(WingmanState::IsEquipped());
    // The config flag has to change together with the stored state, because the next plane is
    // built from it.
    EXPECT_FALSE(ABConfigsHandler::planeTestConfig.addCharacter);
    EXPECT_EQ(button->stateText->text(), "equip");
    button->OnClick();
    EXPECT_TRUE(WingmanState::IsEquipped());
    EXPECT_TRUE(ABConfigsHandler::planeTestConfig.addCharacter);
    EXPECT_EQ(equipEvents, (std::vector<bool>{false, true}));
    EXPECT_EQ(purchases, 0);
}

TEST_F(WingmanShopTest, ThePurchaseBesideTheModelRevealsItAndStartsTheProgressionAfresh) {
    // Five gems less the price of 3 leave the 2 expected below. The level and progress start away
    // from 1 and 0, so that their reset can be seen.
    Save().SetGems(Engine::BigInteger(5));
    PlayerPrefs::SetInt(WingmanProgression::LevelKey, 4);
    PlayerPrefs::SetInt(WingmanProgression::ProgressKey, 300);
    // The scene's handler, kept asleep: only its wingman operations are used.
    GameObject* handlerObject = GameObject::Create("GameplayHandler");
    handlerObject->SetActive(false);
    handlerObject->AddComponent<Game::Handlers::GameplayHandler>();
    GameObject* model = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Model");
    auto* renderer = model->GetComponent<Engine::MeshRenderer>();
    GameObject* silhouetteOnly = GameObject::Create("Locked");
    auto* toggle = MakeButton<Game::Shop::EquipToggleButton>("Equip", [](auto* t, Engine::UI::Button* b) {
        t->button = b;
        t->label = GameObject::Create("Label", b->transform())->AddComponent<Engine::UI::Text>();
        t->skillText = GameObject::Create("Skill", b->transform())->AddComponent<Engine::UI::Text>();
    });
    auto* purchase = MakeButton<Game::Shop::CharacterPurchaseButton>(
        "Buy", [&](Game::Shop::CharacterPurchaseButton* p, Engine::UI::Button* b) {
            p->button = b;
            p->persistentDataManager = &Save();
            p->renderersToReveal.emplace_back(renderer);
            p->disableOnPurchase.emplace_back(silhouetteOnly);
        });
    // Before the purchase the model is drawn in black through a property block, which overrides
    // the colour without changing the material.
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.hasColor);
    EXPECT_EQ(block.color, Engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(toggle->GetComponent<Engine::UI::Button>()->interactable());

    purchase->OnClick();
    EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(2));
    // Unlike the gem button, this purchase resets the progression: level 4 goes back to 1 and
    // progress 300 to 0.
    EXPECT_EQ(PlayerPrefs::GetInt(WingmanProgression::LevelKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(WingmanProgression::ProgressKey), 0);
    renderer->GetPropertyBlock(block);
    EXPECT_FALSE(block.hasColor);  // its own colours
    EXPECT_FALSE(silhouetteOnly->activeSelf());
    EXPECT_FALSE(purchase->button->interactable());
    // The toggle itself was not clicked. Its texts have to follow the purchase made by the other
    // button.
    EXPECT_EQ(toggle->label->text(), "Unequip");
    EXPECT_EQ(toggle->skillText->text(), "OFFLINE EARNINGS ON");
    EXPECT_EQ(equipEvents, std::vector<bool>{true});

    // A second press of an owned wingman does nothing.
    purchase->OnClick();
    EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(2));
    // Now that the wingman is owned, the same toggle reacts to a click and both of its texts
    // change with the state.
    toggle->OnClick();
    EXPECT_EQ(toggle->label->text(), "Equip");
    EXPECT_EQ(toggle->skillText->text(), "OFFLINE EARNINGS OFF");
    EXPECT_FALSE(WingmanState::IsEquipped());
}

TEST_F(WingmanShopTest, TheToggleDoesNothingBeforeThePurchaseAndTooFewGemsBuyNothing) {
    Save().SetGems(Engine::BigInteger(2));
    // Only the button is wired. The label and the skill text stay unset, so the component has to
    // work without them.
    auto* toggle = MakeButton<Game::Shop::EquipToggleButton>(
        "Equip", [](auto* t, Engine::UI::Button* b) { t->button = b; });
    // OnClick is called directly, past the button's interactable flag, so the method itself must
    // refuse while nothing is owned.
    toggle->OnClick();
    EXPECT_FALSE(WingmanState::IsEquipped());
    auto* purchase = MakeButton<Game::Shop::CharacterPurchaseButton>(
        "Buy", [&](Game::Shop::CharacterPurchaseButton* p, Engine::UI::Button* b) {
            p->button = b;
            p->persistentDataManager = &Save();
        });
    EXPECT_FALSE(purchase->button->interactable());
    // Again past the disabled button: with 2 gems against a price of 3, the method must leave
    // ownership, gems and events alone.
    purchase->OnClick();
    EXPECT_FALSE(WingmanState::IsOwned());
    EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(2));
    EXPECT_TRUE(equipEvents.empty());
}

TEST_F(WingmanShopTest, AnUnequippedPilotLeavesThePlaneAndPilotLayersColliding) {
    // Gives layers 8 and 9 the names of the plane and pilot layers, so that a lookup by name leads
    // to the numbers used below.
    Engine::LayerMask::SetLayerName(8, "Plane");
    Engine::LayerMask::SetLayerName(9, "Character");
    ABConfigsHandler::planeTestConfig.showShop = true;
    struct Case {
        int equipped;
        bool ignored;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        PlayerPrefs::SetInt(WingmanState::EquippedKey, c.equipped);
        // Starts from the opposite of the expected result, so the handler has to set the collision
        // in both cases. For the unequipped pilot this means clearing an ignore that was left on.
        Engine::Physics::IgnoreLayerCollision(8, 9, !c.ignored);
        GameObject* go = GameObject::Create("GameplayHandler");
        go->AddComponent<Game::Handlers::GameplayHandler>();
        // Gives the new handler its first frames before the results are read.
        Tick();
        EXPECT_EQ(ABConfigsHandler::planeTestConfig.addCharacter, c.equipped == 1);
        EXPECT_EQ(Engine::Physics::GetIgnoreLayerCollision(8, 9), c.ignored) << c.equipped;
        // Destroyed at once, so that the next case runs with a single handler.
        GameObject::DestroyImmediate(go);
    }
}
