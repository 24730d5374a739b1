// The pilot shop in the first level, built as the game builds it: equipping rebuilds the plane in
// place with the pilot aboard, the old plane goes one frame later, and the open shop covers the
// screens beneath it.

#include <gtest/gtest.h>

#include "../Content/ContentFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Objects/Others/Character.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"

using namespace ContentTest;
using Engine::PlayerPrefs;
using Game::Core::Config::ABConfigsHandler;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

class PilotShopLevelTest : public ContentFixture {
protected:
    // The stored preferences, the config and the wingman's ownership are set before LoadLevel, so
    // the level is built from them. If an ASSERT fails here, GoogleTest skips the test body but
    // still runs TearDown, so the tests can use level and handler without checking them again.
    void SetUp() override {
        ContentFixture::SetUp();
        PlayerPrefs::Reset();
        ASSERT_GT(Game::Content::Planes::PlaneTemplates::RegisterAll(), 0);
        ABConfigsHandler::Reset();
        ABConfigsHandler::planeTestConfig.showShop = true;
        Game::Shop::WingmanState::SetOwned();
        level = LoadLevel("Level_1");
        ASSERT_NE(level, nullptr);
        Step(2);
        handler = level->gameplayHandler.get();
        ASSERT_NE(handler, nullptr);
    }
    // The config and preferences outlive a single test, so they are put back for whichever test
    // runs next.
    void TearDown() override {
        ABConfigsHandler::Reset();
        PlayerPrefs::Reset();
        ContentFixture::TearDown();
    }
    static bool PilotShown(PlaneVehicle* plane) {
        // The search includes inactive children, so a hidden pilot is found and then judged by
        // activeInHierarchy. A missing pilot and a hidden one both count as not shown.
        auto* pilot = plane->GetComponentInChildren<Game::Objects::Others::Character>(true);
        return pilot != nullptr && pilot->gameObject()->activeInHierarchy();
    }

    Game::Content::Levels::LevelSceneReferences* level = nullptr;
    Game::Handlers::GameplayHandler* handler = nullptr;
};

}  // namespace

TEST_F(PilotShopLevelTest, EquippingRebuildsThePlaneWithThePilotAndUnequippingTakesItOut) {
    PlaneVehicle* first = handler->plane.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(PilotShown(first));  // owned, not equipped
    const int planeLayer = Engine::LayerMask::NameToLayer("Plane");
    const int pilotLayer = Engine::LayerMask::NameToLayer("Character");
    // With no pilot aboard the two layers collide. The pair is ignored only while the pilot sits
    // inside the plane.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(planeLayer, pilotLayer));

    // Raises the event directly, without a button. The new plane is read with no Step in between,
    // so the rebuild has to finish inside Invoke.
    Game::UI::Buttons::Others::GemCostButton::onEquipChanged.Invoke(true);
    PlaneVehicle* second = handler->plane.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(PilotShown(second));
    EXPECT_TRUE(handler->characterRootM);
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(planeLayer, pilotLayer));
    EXPECT_EQ(PlayerPrefs::GetInt("WingmanEquipped"), 1);
    // Taken while the old plane still exists. After the Step this reference tests false once the
    // plane is destroyed, whereas the raw pointer could no longer be used.
    Engine::Ref<PlaneVehicle> old(first);
    Step(2);
    EXPECT_FALSE(old) << "the old plane goes a frame later";

    Game::UI::Buttons::Others::GemCostButton::onEquipChanged.Invoke(false);
    Step(2);
    PlaneVehicle* third = handler->plane.get();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(PilotShown(third));
    EXPECT_FALSE(handler->characterRootM);
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(planeLayer, pilotLayer));
    // Exactly one plane stands at the slingshot.
    int planes = 0;
    // Passing false leaves inactive planes out of the count. Two rebuilds have happened by now, so
    // a plane that was left behind would make it more than one.
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        planes += static_cast<int>(root->GetComponentsInChildren<PlaneVehicle>(false).size());
    EXPECT_EQ(planes, 1);
}

TEST_F(PilotShopLevelTest, TheOpenShopCoversTheScreensBeneathAndClosingBringsThemBack) {
    auto* screens = level->screensCanvas.get();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->enabled());
    // The screens canvas was asserted enabled just before, so the disabled state seen after the
    // Step comes from opening the shop.
    handler->OpenCharacterShop();
    Step();
    EXPECT_FALSE(screens->enabled());
    EXPECT_TRUE(handler->characterShopCanvasCamera->activeSelf());
    EXPECT_TRUE(handler->characterShopCanvasGroup->blocksRaycasts());
    handler->CloseCharacterShop();
    Step();
    EXPECT_TRUE(screens->enabled());
    EXPECT_FALSE(handler->characterShopCanvasCamera->activeSelf());
}
