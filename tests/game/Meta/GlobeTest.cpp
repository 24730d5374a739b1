// The globe: which pins, flags and planes show for the progress, the orientation that faces a
// pin to the viewer, and the turn times.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/Objects/Others/Globe.h"
#include "Game/Others/Others/LevelPoint.h"
#include "MetaFixture.h"
#include "engine/Core/GameObject.h"

namespace MetaTest {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Game::Objects::Others::Globe;
using Game::Others::Others::LevelPoint;

// Places pins on a small globe at known angles and checks what the globe makes of them. The
// progress decides which pins, flags and planes are visible, while a pin's angle from -z, the
// viewer's side, decides the turn and how long it takes. Two frames pass before the checks, so
// that the globe has gathered its pins and the progress has been applied. The expected angles hold
// for an unrotated globe, so scenarios that may turn it set it back to identity.
class GlobeTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        MakeUniverses(1, 4);
        Start();
    }

    /// A globe at the origin with a pin per regular level at the given yaw from -z (degrees).
    /// (pins at height 0.3 of the radius when raised).
    Globe* MakeGlobe(const std::vector<float>& yaws, bool raised = false) {
        auto* root = Engine::GameObject::Create("Globe");
        auto* points = Engine::GameObject::Create("Points", root->transform());
        const auto& levels = scenesManager->DefaultLevelDatasList();
        // Pins pair up with the levels in order and surplus yaws are dropped. Fewer yaws than
        // levels leave the last levels without a pin.
        for (size_t i = 0; i < yaws.size() && i < levels.size(); ++i) {
            auto* pin = Engine::GameObject::Create("Pin", points->transform());
            const float a = yaws[i] * Engine::Mathf::Deg2Rad;
            // Yaw 0 gives (0, 0, -4) and yaw 90 gives (4, 0, 0). Raising adds 0.3 x 4 = 1.2 in
            // height, so facing the pin needs a tilt as well as a turn.
            pin->transform()->SetLocalPosition(Vector3(std::sin(a), raised ? 0.3f : 0.0f, -std::cos(a)) *
                                               4.0f);
            auto* point = pin->AddComponent<LevelPoint>();
            point->levelData = levels[i];
            point->scenesManager = scenesManager;
            point->persistentDataManager = manager.get();
            auto* flag = Engine::GameObject::Create("Flag", pin->transform());
            // Off at the start, so a flag found on was switched on by the code under test. The
            // plane pivot below is left on, so there it is the switching off that shows.
            flag->SetActive(false);
            point->flag = flag;
            point->planePivotPoint = Engine::GameObject::Create("PlanePivot", pin->transform())->transform();
        }
        // Added after the pins, which are therefore in place when the globe looks for them.
        auto* globe = root->AddComponent<Globe>();
        globe->levelPointsParent = points->transform();
        globe->scenesManager = scenesManager;
        globe->persistentDataManager = manager.get();
        return globe;
    }
    static LevelPoint* Pin(Globe* g, int i) { return g->levelPointsList[static_cast<size_t>(i)].get(); }
};

TEST_F(GlobeTest, PinsFlagsAndPlanesFollowTheProgress) {
    SetCounter(2);
    Globe* globe = MakeGlobe({0, 30, 60, 90});
    Frames(2);
    ASSERT_EQ(globe->levelPointsList.size(), 4u);
    // With the counter at 2, levels 0 and 1 are finished, level 2 is open without a flag, and
    // level 3 is hidden.
    const bool shown[] = {true, true, true, false};
    const bool finished[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pin(globe, i)->gameObject()->activeSelf(), shown[i]);
        EXPECT_EQ(Pin(globe, i)->flag->activeSelf(), finished[i]);
        // The plane is compared just on visible pins, since under a hidden pin its own state makes
        // no difference to the picture.
        if (shown[i]) EXPECT_EQ(Pin(globe, i)->planePivotPoint->gameObject()->activeSelf(), finished[i]);
    }
}

TEST_F(GlobeTest, TheDebugUnlockAdvancesThePinsAndTheCounterStillDoesOnItsOwn) {
    manager->UnlockAllLevels();
    Globe* unlocked = MakeGlobe({0, 30, 60, 90});
    Frames(2);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Pin(unlocked, i)->gameObject()->activeSelf()) << i;
    // The unlock gives the same picture as a counter of 3: the levels before the last count as
    // finished, and the last is open.
    EXPECT_TRUE(Pin(unlocked, 2)->flag->activeSelf());
    EXPECT_FALSE(Pin(unlocked, 3)->flag->activeSelf());
}

TEST_F(GlobeTest, TurnTimesFollowTheAngleAtSixtyDegreesASecondWithASecondAtLeast) {
    SetCounter(3);
    Globe* globe = MakeGlobe({0, 30, 150, -100});
    Frames(2);
    struct Case {
        int level;
        float seconds;
    };
    // Angle divided by 60, but not below one: 0 and 30 degrees would give 0 and 0.5 s and are
    // raised to 1, while 150 gives 2.5. A yaw of -100 counts by its size, about 1.67 s.
    for (const Case& c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{2, 2.5f}, Case{3, 100.0f / 60.0f}}) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(globe->GetRotTimeForLevelPoint(c.level), c.seconds, 1e-3f);
    }
    // The flag chooses between the angle-based time and a fixed one: the same 150 degree turn
    // takes 2.5 s with true and 0.5 s with false.
    EXPECT_NEAR(globe->DoRotateLevelPointForwardTween(2, true).Duration(), 2.5f, 1e-3f);
    globe->transform()->SetRotation(Quaternion::identity());
    EXPECT_FLOAT_EQ(globe->DoRotateLevelPointForwardTween(2, false).Duration(), 0.5f);
}

TEST_F(GlobeTest, TheTargetPutsThePinOnTheViewersSideAndLeavesTheGlobeAsItWas) {
    SetCounter(3);
    Globe* globe = MakeGlobe({0, 30, 150, -100}, true);
    Frames(2);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        auto target = globe->GetTargetEulerAnglesForLevelPoint(level);
        ASSERT_TRUE(target.has_value());
        // The globe is left as it was; turned to the target, the pin lies on -z.
        EXPECT_NEAR(Quaternion::Angle(globe->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
        globe->transform()->SetEulerAngles(*target);
        // Just the direction matters, so normalising removes the raised pin's distance of about
        // 4.18 from the centre.
        const Vector3 d =
            (Pin(globe, level)->transform()->position() - globe->transform()->position()).normalized();
        EXPECT_NEAR(d.x, 0.0f, 1e-3f);
        EXPECT_NEAR(d.y, 0.0f, 1e-3f);
        EXPECT_NEAR(d.z, -1.0f, 1e-3f);
        // The next level's check that the globe was left alone compares with identity.
        globe->transform()->SetRotation(Quaternion::identity());
    }
}

TEST_F(GlobeTest, ALevelWithoutAPinGivesNoTurn) {
    // Two pins for four levels: index 3 is a real level without a pin, and -1 is no level at all.
    Globe* globe = MakeGlobe({0, 30});
    Frames(2);
    EXPECT_FALSE(globe->GetTargetEulerAnglesForLevelPoint(3).has_value());
    // Zero, not the one second minimum, so a caller does not wait for a turn that will not happen.
    EXPECT_FLOAT_EQ(globe->GetRotTimeForLevelPoint(3), 0.0f);
    EXPECT_FALSE(globe->DoRotateLevelPointForwardTween(3, true).IsActive());
    globe->SetRotationToLevelPoint(-1);
    EXPECT_TRUE(log->Contains("no pin for level index 3"));
    EXPECT_TRUE(log->Contains("no pin for level index -1"));
    EXPECT_NEAR(Quaternion::Angle(globe->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace MetaTest
