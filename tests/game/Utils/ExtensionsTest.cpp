// The wrap-around, comparisons, hierarchy searches and setters of Extensions, and the geometry
// and list helpers of Utils and QMRUtilities.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Game/Core/Config/ABConfigs/JoystickType.h"
#include "Game/Utils/Others/Constants.h"
#include "Game/Utils/Others/Extensions.h"
#include "Game/Utils/Others/Utils.h"
#include "Game/qmr/QMRUtilities.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"

using namespace Game::Utils::Others;
using Engine::GameObject;

namespace {

// Empty components that serve as search targets. OtherTag stays off every object until
// GetOrAddComponent adds it, so searches for it show the not-found result.
class Tag : public Engine::Behaviour {};
class OtherTag : public Engine::Behaviour {};

// Turns objects into names so that one comparison checks both the members and their order.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->name());
    return names;
}

// Builds a fresh tree for each test. The pointers are not deleted here; the frame loop is reset
// before and after, so none of them may be kept beyond a test.
class HierarchyTest : public ::testing::Test {
protected:
    // A has the children B and C; B has D and E; D has F.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        a = GameObject::Create("A");
        b = GameObject::Create("B", a->transform());
        c = GameObject::Create("C", a->transform());
        d = GameObject::Create("D", b->transform());
        e = GameObject::Create("E", b->transform());
        f = GameObject::Create("F", d->transform());
    }
    void TearDown() override { Engine::FrameLoop::Reset(); }
    GameObject *a, *b, *c, *d, *e, *f;
};

TEST_F(HierarchyTest, AllChildrenListEachChildsSubtreeAfterTheDirectChildren) {
    // The second argument lets inactive objects in, the third the starting object. C comes before
    // D because the direct children are listed first; a plain depth-first walk would give A, B, D,
    // F, E, C.
    EXPECT_EQ(Names(Extensions::GetAllChildren(a, true, true)),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(Names(Extensions::GetAllChildren(a, true, false)),
              (std::vector<std::string>{"B", "C", "D", "E", "F"}));
    c->SetActive(false);
    EXPECT_EQ(Names(Extensions::GetAllChildren(a, false, true)),
              (std::vector<std::string>{"A", "B", "D", "E", "F"}));
    b->SetActive(false);
    EXPECT_EQ(Names(Extensions::GetAllChildren(a, false, true)), (std::vector<std::string>{"A"}))
        << "an inactive child takes its active descendants with it";
    // Now the root is inactive as well and inactive objects are not wanted, yet A is still listed
    // because the last argument asks for it.
    a->SetActive(false);
    EXPECT_EQ(Names(Extensions::GetChildren(a, false, true)), (std::vector<std::string>{"A"}))
        << "the object itself counts whatever its flag";
}

TEST_F(HierarchyTest, TypedSearchesTakeTheFirstMatchInThatOrder) {
    auto* onE = e->AddComponent<Tag>();
    auto* onC = c->AddComponent<Tag>();
    f->AddComponent<Tag>();
    EXPECT_EQ(Extensions::GetFirstChildWithComponent<Tag>(a, true, true), onC) << "C is listed before E";
    // C, E and F carry the component, at depths one, two and three, and all are found.
    EXPECT_EQ(Extensions::GetAllChildrenWithComponent<Tag>(a, true, false).size(), 3u);
    // GetChildrenWithComponent stops at the direct children: E is one of B's, while F sits below D
    // and is left out.
    EXPECT_EQ(Extensions::GetChildrenWithComponent<Tag>(b, true, false), std::vector<Tag*>{onE});
    EXPECT_EQ(Extensions::GetFirstChildWithComponent<OtherTag>(a, true, true), nullptr);

    // D has no Tag, so the walk up from F passes it and stops at B.
    auto* onB = b->AddComponent<Tag>();
    EXPECT_EQ(Extensions::GetFirstDirectParentWithComponent<Tag>(f, false), onB) << "the nearest ancestor";
    auto* onF = f->GetComponent<Tag>();
    EXPECT_EQ(Extensions::GetFirstDirectParentWithComponent<Tag>(f, true), onF) << "its own first";
    EXPECT_EQ(Names(Extensions::GetAllDirectParents(f, false)), (std::vector<std::string>{"D", "B", "A"}));
    EXPECT_TRUE(Extensions::HasComponent<Tag>(e));
    // An existing component is returned and no second one is added; the next line covers the case
    // where one has to be created.
    EXPECT_EQ(Extensions::GetOrAddComponent<Tag>(e), onE);
    EXPECT_NE(Extensions::GetOrAddComponent<OtherTag>(e), nullptr);
}

TEST_F(HierarchyTest, SonOfCountsEveryDepthAndTheObjectOnlyWhenAsked) {
    EXPECT_TRUE(Extensions::IsSonOf(f, a, false));
    // The direction matters: A is above F, so it is no son of F, and the last argument helps only
    // when both objects are the same.
    EXPECT_FALSE(Extensions::IsSonOf(a, f, true));
    EXPECT_FALSE(Extensions::IsSonOf(a, a, false));
    EXPECT_TRUE(Extensions::IsSonOf(a, a, true));
    c->SetActive(false);
    EXPECT_TRUE(Extensions::IsSonOf(c, a, false)) << "inactive ones count";
}

TEST_F(HierarchyTest, FindByNameLogsWhatItMissed) {
    auto* root = a->AddComponent<Tag>();
    auto* wanted = e->AddComponent<Tag>();
    EXPECT_EQ(Extensions::FindComponentInChildrenByName<Tag>(root, "E"), wanted);
    // Keeps the expected warning off the console while the capture still records it. The console
    // is switched on again before the check, so a failure there cannot leave it off for other
    // tests.
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    EXPECT_EQ(Extensions::FindComponentInChildrenByName<Tag>(root, "Z"), nullptr);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "with name 'Z' not found under 'A'."));
}

TEST_F(HierarchyTest, NamesMarkObjectsBeingDestroyed) {
    EXPECT_FALSE(Extensions::IsNullOrBeingDestroyed(b));
    // The mark is part of the object's name, so renaming an object can set or remove it.
    b->SetName("B (BeingDestroyed)");
    EXPECT_TRUE(Extensions::IsBeingDestroyed(b));
    EXPECT_TRUE(Extensions::IsNullOrBeingDestroyed(nullptr));
    auto* keep = c->AddComponent<Tag>();
    auto* dropped = b->AddComponent<Tag>();
    // One live entry, one marked by its name and one null: just the first survives the filter.
    std::vector<Engine::Ref<Tag>> list{keep, dropped, nullptr};
    auto kept = Extensions::GetListWithoutNullsAndValuesBeingDestroyed(list);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].get(), keep);

    Extensions::AddIdToName(e);
    std::string once = e->name();
    // The second call must find the ID already in the name and change nothing, or names would grow
    // with each call.
    Extensions::AddIdToName(e);
    EXPECT_EQ(e->name(), once);
    EXPECT_EQ(once, "E (ID:" + std::to_string(e->GetInstanceID()) + ")");

    // The change goes down from B through D to F, but not up to A, which keeps layer 0.
    Extensions::ChangeLayerOnMeAndAllMyChildren(b, 5);
    EXPECT_EQ(f->layer(), 5);
    EXPECT_EQ(a->layer(), 0);
}

TEST_F(HierarchyTest, LocalEulerSetterChangesOnlyTheLocalAngle) {
    // The parent is turned by 45 degrees so that local and world angles differ. Setting B's local
    // y to 30 gives 45 + 30 = 75 in the world, and the local x of 10 has to survive.
    a->transform()->SetRotation(Engine::Quaternion::Euler(0, 45, 0));
    b->transform()->SetLocalEulerAngles(Engine::Vector3(10, 0, 0));
    Extensions::SetLocalEulerAnglesY(b->transform(), 30);
    Engine::Vector3 local = b->transform()->localEulerAngles();
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 30, 1e-3);
    EXPECT_NEAR(b->transform()->eulerAngles().y, 75, 1e-3);

    // Sets the world position; the scale setter below it changes y alone and leaves x and z at 1.
    Extensions::SetPositionZ(b->transform(), 7);
    EXPECT_NEAR(b->transform()->position().z, 7, 1e-4);
    Extensions::SetLocalScaleY(b->transform(), 2);
    EXPECT_EQ(b->transform()->localScale(), Engine::Vector3(1, 2, 1));
    Extensions::ResetLocalValues(b->transform());
    EXPECT_EQ(b->transform()->localPosition(), Engine::Vector3::zero());
    EXPECT_EQ(b->transform()->localScale(), Engine::Vector3::one());
}

TEST(Wrapping, ValuesWrapIntoTheRange) {
    // Both limits belong to the range, so 0..5 has six values: 6 becomes 0, -1 becomes 5, and -13
    // + 18 gives 5. A range of one value, or one with its limits reversed, gives the first limit:
    // 3 in 5..5 is 5, 9 in 7..3 is 7.
    const std::vector<std::tuple<int, int, int, int>> ints = {
        {6, 0, 5, 0}, {7, 0, 5, 1}, {-1, 0, 5, 5}, {3, 0, 5, 3}, {3, 5, 5, 5}, {9, 7, 3, 7}, {-13, 0, 5, 5}};
    for (auto [value, mn, mx, expected] : ints)
        EXPECT_EQ(Extensions::GetValueTruncatedBetweenValues(value, mn, mx), expected)
            << value << " in " << mn << ".." << mx;
    // Floats wrap with the same length of 6, so 5.5 passes unchanged although it is above the
    // maximum, and 6.5 becomes 0.5.
    EXPECT_FLOAT_EQ(Extensions::GetValueTruncatedBetweenValues(5.5f, 0.0f, 5.0f), 5.5f);
    EXPECT_FLOAT_EQ(Extensions::GetValueTruncatedBetweenValues(6.5f, 0.0f, 5.0f), 0.5f);
}

TEST(Comparisons, InclusiveFlagsAndThresholds) {
    // The first flag includes the lower limit, the second the upper one.
    EXPECT_FALSE(Extensions::IsBetweenTwoValues(1, 1, 2, false, true));
    EXPECT_TRUE(Extensions::IsBetweenTwoValues(2, 1, 2, false, true));
    EXPECT_TRUE(Extensions::IsBetweenTwoValues(1, 1, 2, true, false));
    // The sign of the threshold is ignored: a difference of 0.05 is within 0.1.
    EXPECT_TRUE(Extensions::IsAlmostEqualToFloat(1.0f, 1.05f, -0.1f));
    EXPECT_TRUE(Extensions::IsEven(-4));
    // Zero counts as positive, even the floating-point -0.0.
    EXPECT_EQ(Extensions::GetSign(-0.0f), Utils::Sign::Positive);
    EXPECT_EQ(Extensions::GetSign(0), Utils::Sign::Positive);
    EXPECT_EQ(Extensions::GetBiggestDimensionValue({1, 7, 3}), 7);
}

TEST(Lists, AddRemoveAndRandomPicks) {
    std::vector<int> list;
    Extensions::AddIfNotInList(list, 3);
    Extensions::AddIfNotInList(list, 3);
    EXPECT_EQ(list, std::vector<int>{3});
    Extensions::RemoveIfIsInList(list, 4);
    EXPECT_EQ(list, std::vector<int>{3});
    // An empty list yields a default value, 0 or the zero vector, instead of an exception.
    EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Extensions::GetRandom(std::vector<Engine::Vector3>{}), Engine::Vector3::zero());
    // The cast picks the overload that takes a pointer; a missing list has no valid index.
    EXPECT_FALSE(Extensions::ValueAtIndexExists<int>(static_cast<const std::vector<int>*>(nullptr), 0));
    EXPECT_TRUE(Extensions::ValueAtIndexExists(list, 0));
    EXPECT_FALSE(Extensions::ValueAtIndexExists(list, 1));
    // With four entries the second half starts at index 2.
    EXPECT_TRUE(Extensions::IndexIsBeyondHalfIndex(std::vector<int>{1, 2, 3, 4}, 2));
    EXPECT_FALSE(Extensions::IndexIsBeyondHalfIndex(std::vector<int>{1, 2, 3, 4}, 1));
    // The second list gives the order of picking: index 2 is c, 5 does not exist and is skipped, 0
    // is a, and the repeated 2 gives c again.
    EXPECT_EQ(Game::qmr::QMRUtilities::OrderedByIndex<std::string>({"a", "b", "c"}, {2, 5, 0, 2}),
              (std::vector<std::string>{"c", "a", "c"}));
    // The index wraps around: 4 % 3 = 1, the second entry.
    EXPECT_EQ(Game::qmr::QMRUtilities::LoopGet(std::vector<int>{1, 2, 3}, 4), 2);
    // Letters become lower case and the underscore and the space are dropped, while digits stay.
    EXPECT_EQ(Game::qmr::QMRUtilities::CleanFormat(std::string("Level_12 Sea")), "level12sea");
    EXPECT_EQ(Game::qmr::QMRUtilities::CleanFormat(nullptr), "");
}

TEST(Texts, EnumerationNamesAreExactAndFallBackToZero) {
    using Game::Core::Config::ABConfigs::JoystickType;
    // The name has to match exactly; a different case, empty text and an unknown name all end at
    // Control.
    EXPECT_EQ(Extensions::ToEnum<JoystickType>("Wheel"), JoystickType::Wheel);
    EXPECT_EQ(Extensions::ToEnum<JoystickType>("wheel"), JoystickType::Control) << "case-sensitive";
    EXPECT_EQ(Extensions::ToEnum<JoystickType>(""), JoystickType::Control);
    EXPECT_EQ(Extensions::ToEnum<JoystickType>("Submarine"), JoystickType::Control);
    EXPECT_TRUE(Extensions::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
}

TEST(Geometry, DirectionsAnglesAndPercentages) {
    // Two equal points have no direction. The result is the zero vector, not the NaN that dividing
    // by a length of 0 would give.
    EXPECT_EQ(Extensions::GetDirectionToPosition({1, 1, 1}, {1, 1, 1}, true, true, true),
              Engine::Vector3::zero());
    // Just the sign of the height difference remains: -3 becomes -1, and x and z are dropped.
    EXPECT_EQ(Extensions::GetVerticalDirectionToPosition({0, 0, 0}, {5, -3, 2}), Engine::Vector3(0, -1, 0));
    EXPECT_EQ(Extensions::GetCenterPosition(nullptr), Engine::Vector3::zero());
    EXPECT_EQ(Extensions::GetCenterPosition(std::vector<Engine::Vector3>{{0, 0, 0}, {2, 4, 6}}),
              Engine::Vector3(1, 2, 3));
    // Each box is given by centre and size, so they span -1..1 and 2..4 in x. The combined box
    // covers the gap between them too, from -1 to 4.
    Engine::Bounds box = Extensions::GetCombinedBounds(
        {Engine::Bounds({0, 0, 0}, {2, 2, 2}), Engine::Bounds({3, 0, 0}, {2, 2, 2})});
    EXPECT_EQ(box.min(), Engine::Vector3(-1, -1, -1));
    EXPECT_EQ(box.max(), Engine::Vector3(4, 1, 1));
    EXPECT_EQ(Extensions::GetCombinedBounds({}).size(), Engine::Vector3::zero());

    // Angles count from straight up, so +x is at 90 degrees and straight down at 180.
    EXPECT_NEAR(Utils::GetAngleBetweenTwoPoints({0, 0, 0}, {1, 0, 0}), 90, 1e-4);
    EXPECT_NEAR(Utils::GetAngleBetweenTwoPoints({0, 0, 0}, {0, -1, 0}), 180, 1e-4);
    // The range from 350 to 20 runs through 0 and is 30 degrees wide. 10 lies in it, and -10
    // equals 350, so the limit itself belongs to the range.
    EXPECT_TRUE(Utils::AngleIsBetweenTwoAngles(10, 350, 20));
    EXPECT_TRUE(Utils::AngleIsBetweenTwoAngles(-10, 350, 20));
    EXPECT_FALSE(Utils::AngleIsBetweenTwoAngles(180, 350, 20));
    // Adds a full turn, -90 + 360 = 270; the next line takes one away, 90 - 360 = -270.
    EXPECT_FLOAT_EQ(Utils::NormalizeAngleBetween0And360(-90), 270);
    EXPECT_FLOAT_EQ(Utils::GetPositiveAngleToNegative(90), -270);
    // 15 lies beyond 0..10 and is held at 1. In the next line the range 3..3 has no length, and
    // the result is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Utils::GetPercentageBetweenTwoValues(0, 10, 15, false), 1);
    EXPECT_FLOAT_EQ(Utils::GetPercentageBetweenTwoValues(3, 3, 15, true), 0);
    // Height is ignored: 3 in x and 4 in z give 5, whatever the difference in y.
    EXPECT_FLOAT_EQ(Utils::GetHorizontalDistanceBetweenTwoPoints({0, 5, 0}, {3, -2, 4}), 5);
    // The box ends at x = 1, and a point 0.0005 outside still counts as on the border; the point
    // at 0.5 is well inside and does not.
    EXPECT_TRUE(Utils::PositionIsInBoundsBorder({1.0005f, 0, 0}, Engine::Bounds({0, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(Utils::PositionIsInBoundsBorder({0.5f, 0, 0}, Engine::Bounds({0, 0, 0}, {2, 2, 2})));
}

TEST(Constants, SharedVocabulary) {
    EXPECT_EQ(Constants::Gameplay::LEVELS_PER_UNIVERSE, 6);
    // Integer division turns a running level index into a universe index, both from 0: 12 to 17
    // belong to universe 2.
    EXPECT_EQ(13 / Constants::Gameplay::LEVELS_PER_UNIVERSE, 2);
    EXPECT_EQ(Constants::IAP::ProductId("removeads"), "io.dravel.plane.removeads");
    // The array counts from 0 and the sound names from 1, so index 3 holds number 4.
    EXPECT_EQ(Constants::Audio::PLANE_COLLISION_VARIANTS[3], "Impact4");
    EXPECT_EQ(Constants::Scenes::GAME_START_SCENE_NAME, "GameStart");
}

}  // namespace
