// The built levels carry the switches of their optional object sets: the city's usual and
// alternative objects, the savannah's side objects; a level without sets carries none.

#include "ContentFixture.h"
#include "Game/Features/LevelContentToggle/LevelObjectsToggleController.h"
#include "Game/Features/LevelOrder/CityLevelObjectsToggleController.h"

using namespace ContentTest;
using Game::Features::LevelContentToggle::LevelObjectsToggleController;
using Game::Features::LevelOrder::CityLevelObjectsToggleController;

namespace {

class LevelTogglesPlacedTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Game::Content::Planes::PlaneTemplates::RegisterAll();
    }
    template <class T>
    static T* Toggle() {
        return Engine::GameObject::FindObjectOfType<T>(true);
    }
};

TEST_F(LevelTogglesPlacedTest, TheCityLevelSwitchesBetweenItsUsualAndAlternativeObjects) {
    auto* refs = LoadLevel("Level_4");
    ASSERT_NE(refs, nullptr);
    ASSERT_FALSE(refs->usualObjects.empty());
    ASSERT_FALSE(refs->alternativeObjects.empty());
    auto* city = Toggle<CityLevelObjectsToggleController>();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->usualObjects, refs->usualObjects);
    EXPECT_EQ(city->alternativeObjects, refs->alternativeObjects);
    EXPECT_EQ(Toggle<LevelObjectsToggleController>(), nullptr);
    Step(2);
    EXPECT_TRUE(refs->usualObjects.front()->activeSelf());
    EXPECT_FALSE(refs->alternativeObjects.front()->activeSelf()) << "one set at a time, never both";
}

TEST_F(LevelTogglesPlacedTest, TheSavannahLevelHandsItsSideObjectsToTheirSwitch) {
    auto* refs = LoadLevel("Level_1");
    ASSERT_NE(refs, nullptr);
    ASSERT_FALSE(refs->sabanaSideObjects.empty());
    int placed = 0;
    refs->sabanaSideObjects.front()->ForEachInHierarchy([&](const Engine::GameObject*) { ++placed; });
    EXPECT_GT(placed, 40) << "acacias and termite mounds along the sides";
    auto* sides = Toggle<LevelObjectsToggleController>();
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->sabanaSideObjects, refs->sabanaSideObjects);
    EXPECT_EQ(Toggle<CityLevelObjectsToggleController>(), nullptr);
}

TEST_F(LevelTogglesPlacedTest, ALevelWithoutObjectSetsGetsNoSwitch) {
    ASSERT_NE(LoadLevel("Level_2"), nullptr);
    EXPECT_EQ(Toggle<CityLevelObjectsToggleController>(), nullptr);
    EXPECT_EQ(Toggle<LevelObjectsToggleController>(), nullptr);
}

}  // namespace
