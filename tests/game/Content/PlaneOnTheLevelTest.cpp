// The plane as the level holds it: its anchor points ride on the main body (the launch check, the
// ropes' point), and the level's plain boost buttons show in flight and raise the boosts' events.

#include "ContentFixture.h"
#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelSceneReferences;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

class PlaneOnTheLevelTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
    }
    void TearDown() override {
        Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Clear();
        Game::UI::Buttons::Others::UseGoldenWingsButton::onPressed.Clear();
        ContentFixture::TearDown();
    }

    /// Moves every body of the plane by offset, keeping its pose otherwise.
    static void Shift(PlaneVehicle* plane, Vector3 offset) {
        for (const auto& body : plane->GetPlaneModel()->GetAllRigidbodiesList())
            if (Rigidbody* rb = body.get()) {
                rb->SetPosition(rb->position() + offset);
                rb->SetVelocity(Vector3::zero());
            }
    }
    static GameObject* Find(std::string_view name) {
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
            if (Transform* t = root->name() == name ? root->transform() : root->transform()->Find(name))
                return t->gameObject();
        return nullptr;
    }
};

TEST_F(PlaneOnTheLevelTest, TheLaunchCheckIsTrueOnTheDeckAndFalseFiftyMetresPastTheLip) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();  // the gameplay handler makes the plane in its first frame
    PlaneVehicle* plane = level->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    Step(20);
    EXPECT_TRUE(plane->IsOnLaunchPlatformArea());

    auto* points = plane->GetPlaneModel()->planeModelPoints.get();
    Rigidbody* body = plane->GetPlaneModel()->mainRigidbody.get();
    Vector3 ropePointOffset = points->connectionPoint->position() - body->position();
    float lipZ = level->launchPlatform->transform()->position().z + level->description->launchPlatform.frontZ;
    Shift(plane, {0.0f, 20.0f, lipZ + 50.0f - body->position().z});
    Step();
    EXPECT_GT(points->overLaunchPlatformCheckPoint->position().z, lipZ + 45.0f);
    EXPECT_FALSE(plane->IsOnLaunchPlatformArea());
    // The ropes' point went along with the body.
    EXPECT_LT((points->connectionPoint->position() - body->position() - ropePointOffset).magnitude(), 0.5f);
}

TEST_F(PlaneOnTheLevelTest, TheUseButtonsShowInFlightRaiseTheirEventsAndTakeOnePressAFlight) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();
    PlaneVehicle* plane = level->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    GameObject* rocket = Find("UseRocketButton");
    // The golden-wings buttons show where the feature is on; shown here as if it were.
    GameObject* wingsHolder = Find("UseGoldenWingsHolder");
    ASSERT_NE(wingsHolder, nullptr);
    wingsHolder->SetActive(true);
    GameObject* wings = Find("UseGoldenWingsHolder/UseGoldenWingsButton");
    GameObject* buyRocket = Find("BuyRocketControlPivot/BuyRocketButtonPivot/BuyRocketButton");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(wings, nullptr);
    ASSERT_NE(buyRocket, nullptr);
    EXPECT_FALSE(rocket->activeInHierarchy());
    EXPECT_TRUE(buyRocket->activeInHierarchy()) << "the plane rests on the slingshot";

    int rockets = 0, wingsPresses = 0;
    auto a =
        Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Subscribe([&](auto*) { ++rockets; });
    auto b =
        Game::UI::Buttons::Others::UseGoldenWingsButton::onPressed.Subscribe([&](auto*) { ++wingsPresses; });
    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    EXPECT_TRUE(rocket->activeInHierarchy());
    EXPECT_TRUE(wings->activeInHierarchy());
    EXPECT_FALSE(buyRocket->activeInHierarchy());

    rocket->GetComponent<UI::Button>()->Press();
    wings->GetComponent<UI::Button>()->Press();
    EXPECT_EQ(rockets, 1);
    EXPECT_EQ(wingsPresses, 1);
    // Once per flight: a pressed button stays to show its boost's timer but takes no press.
    rocket->GetComponent<UI::Button>()->Press();
    wings->GetComponent<UI::Button>()->Press();
    EXPECT_EQ(rockets, 1);
    EXPECT_EQ(wingsPresses, 1);

    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Crashed);
    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Attached);
    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    EXPECT_TRUE(rocket->activeInHierarchy()) << "the next flight shows it again";
}

}  // namespace
