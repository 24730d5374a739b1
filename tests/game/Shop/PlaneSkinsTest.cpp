// Plane skins: buying takes the price and unlocks in one save, selects the skin and reports the
// spend; a short wallet buys nothing; a choice reaches the models of its own set only.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Shop/PlaneSkins.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/IAP/IAPFixture.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using namespace Game::Shop;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

using Windows = IAPTest::FakeUI;
using Reports = IAPTest::FakeAnalytics;

// The fixture joins a save, a shop with one card, and a plane model wearing set B. Since the model
// belongs to one set only, it serves both ways: it must ignore choices in set A and follow those
// in set B.
class PlaneSkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Engine::Debug::SetConsoleEnabled(false);
        // The save's set and skin names must match those passed to MakeSet() below, because skins
        // are looked up by both names. All of them start locked.
        services.skins = {Game::Managers::PersistentDataSkinSet{"Skins_A", {{"Red", false}, {"Gold", false}}},
                          Game::Managers::PersistentDataSkinSet{"Skins_B", {{"Blue", false}}}};
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        setA = MakeSet("Skins_A", {"Red", "Gold"});
        setB = MakeSet("Skins_B", {"Blue"});
        auto* shopObject = Engine::GameObject::Create("SkinShop");
        shopObject->AddComponent<SkinShopManager>()->persistentDataManager = manager.get();
        auto* cardObject = Engine::GameObject::Create("Card", shopObject->transform());
        card = cardObject->AddComponent<SkinCard>();
        card->persistentDataManager = manager.get();
        card->uiManager = &windows;
        card->myAnalyticsManager = &reports;
        modelB = Engine::GameObject::Create("ModelB")->AddComponent<PlaneSkinController>();
        modelB->persistentDataManager = manager.get();
        modelB->data = setB;
        modelB->renderers.emplace_back(modelB->gameObject()->AddComponent<Engine::MeshRenderer>());
        // The tick comes after every reference is in place, so the components start with their
        // manager, data and renderers set.
        Engine::FrameLoop::Tick(1.0 / 60.0);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Builds a set whose skins all cost 500. The material's name doubles as the skin's name in the
    // save, which is why choosing the second skin of set A stores "Gold".
    static PlaneSkinData* MakeSet(const std::string& name, const std::vector<std::string>& skins) {
        auto* set = Engine::GameObject::Create(name)->AddComponent<PlaneSkinData>();
        for (const std::string& s : skins)
            set->skins.push_back(
                {Engine::Material::Create(Engine::Color::white(), Engine::ShadingModel::Lit, s), "", 500,
                 false});
        return set;
    }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    Windows windows;
    Reports reports;
    PlaneSkinData* setA = nullptr;
    PlaneSkinData* setB = nullptr;
    SkinCard* card = nullptr;
    PlaneSkinController* modelB = nullptr;
};

TEST_F(PlaneSkinsTest, ASkinCostingTheWholeWalletLeavesNothingAndIsOwnedSelectedAndReported) {
    // The wallet equals the price exactly, the edge where a strict "more than" check would refuse
    // the purchase.
    manager->SetCoinsAmount(Engine::BigInteger(500), true);
    // Taken before the purchase, so the last check can tell whether buying in set A touched a
    // model of set B.
    auto modelBMaterial = modelB->renderers[0]->sharedMaterial();
    card->Setup(setA->skins[1], setA);
    card->BuySkin();
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_TRUE(card->Owned());
    EXPECT_TRUE(card->Selected());
    EXPECT_EQ(manager->GetSelectedSkin("Skins_A"), std::optional<std::string>("Gold"));
    using T = std::tuple<GameItemType, double, PlacementType>;
    // A spend is reported as a negative amount, and comparing the whole list also rules out a
    // second report for the same purchase.
    EXPECT_EQ(reports.transactions, (std::vector<T>{{GameItemType::Coin, -500.0, PlacementType::Skin}}));
    // The file holds the unlock with the price taken.
    Game::Managers::PersistentDataManager reread(services, dir.path().string());
    // A second manager reads the same directory, so these checks see what is on disk and not the
    // first manager's memory. The test asks for no save after BuySkin(), so the purchase has to
    // write it.
    reread.Load();
    EXPECT_EQ(reread.GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_TRUE(reread.GetSkinData("Gold", "Skins_A")->Unlocked);
    // Another set's model keeps its material.
    EXPECT_EQ(modelB->renderers[0]->sharedMaterial(), modelBMaterial);
}

TEST_F(PlaneSkinsTest, AShortWalletBuysNothing) {
    // One coin below the price of 500, the nearest amount that must be refused.
    manager->SetCoinsAmount(Engine::BigInteger(499), true);
    card->Setup(setA->skins[0], setA);
    card->BuySkin();
    // The refusal must open exactly one window. The checks after it make sure that the wallet, the
    // unlock and the reports stay untouched.
    EXPECT_EQ(windows.windows, std::vector<std::string>{"Not enough coins!"});
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(499));
    EXPECT_FALSE(card->Owned());
    EXPECT_TRUE(reports.transactions.empty());
}

TEST_F(PlaneSkinsTest, ASelectionReachesTheModelsOfItsSet) {
    // Unlocking through the manager skips the purchase, so this test depends on selection alone
    // and needs no coins.
    manager->UnlockSkin("Blue", "Skins_B");
    card->Setup(setB->skins[0], setB);
    card->SelectSkin();
    // No frame passes after SelectSkin(), so the model must take the new material during the call.
    EXPECT_EQ(modelB->renderers[0]->sharedMaterial(), setB->skins[0].material);
}

}  // namespace
