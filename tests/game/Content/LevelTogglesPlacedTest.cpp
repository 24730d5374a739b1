// The built levels carry the switches of their optional object sets: the city's usual and
// alternative objects, the savannah's side objects; a level without sets carries none.

#include "ContentFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/LevelContentToggle/LevelObjectsToggleController.h"
#include "Game/Features/LevelOrder/CityLevelObjectsToggleController.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "engine/Rendering/Terrain.h"

using namespace ContentTest;
using Game::Features::LevelContentToggle::LevelObjectsToggleController;
using Game::Features::LevelOrder::CityLevelObjectsToggleController;

namespace {

// Loads a built level, then compares the lists held by its toggle controller with the level's own
// references. Registering the plane templates comes after the base set-up, and teardown undoes in
// reverse: the config first, the base fixture last.
class LevelTogglesPlacedTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Game::Content::Planes::PlaneTemplates::RegisterAll();
    }
    void TearDown() override {
        // The decal shadow config is static and one test switches it on. Resetting it here also
        // covers a test that stops early at a failed ASSERT.
        Game::Core::Config::ABConfigsHandler::Reset();
        ContentFixture::TearDown();
    }
    // The true asks for inactive objects too, so a null result means that the level has no such
    // controller, not merely a hidden one.
    template <class T>
    static T* Toggle() {
        return Engine::GameObject::FindObjectOfType<T>(true);
    }
};

TEST_F(LevelTogglesPlacedTest, TheCityLevelSwitchesBetweenItsUsualAndAlternativeObjects) {
    auto* refs = LoadLevel("Level_4");
    ASSERT_NE(refs, nullptr);
    // Both lists must hold something: front() is read from each further down, and two empty lists
    // would compare equal.
    ASSERT_FALSE(refs->usualObjects.empty());
    ASSERT_FALSE(refs->alternativeObjects.empty());
    auto* city = Toggle<CityLevelObjectsToggleController>();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->usualObjects, refs->usualObjects);
    EXPECT_EQ(city->alternativeObjects, refs->alternativeObjects);
    // The city is served by its own controller type; a general one beside it would be a second
    // switch in the same level.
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
    // The walk goes down the whole hierarchy, so 40 is a floor for objects at any depth, not for
    // direct children.
    refs->sabanaSideObjects.front()->ForEachInHierarchy([&](const Engine::GameObject*) { ++placed; });
    EXPECT_GT(placed, 40) << "acacias and termite mounds along the sides";
    auto* sides = Toggle<LevelObjectsToggleController>();
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->sabanaSideObjects, refs->sabanaSideObjects);
    EXPECT_EQ(Toggle<CityLevelObjectsToggleController>(), nullptr);
}

TEST_F(LevelTogglesPlacedTest, TheSavannahSideAcaciasAreTreesOfTheirSetAndTheirShadowsGoWithIt) {
    // Set before the load, so that the level is built and takes its first frames with decal
    // shadows on.
    Game::Core::Config::ABConfigsHandler::oGDecalShadowConfig.enabled = true;
    auto* refs = LoadLevel("Level_1");
    ASSERT_NE(refs, nullptr);
    Step(2);
    ASSERT_FALSE(refs->sabanaSideObjects.empty());
    Engine::GameObject* sides = refs->sabanaSideObjects.front().get();
    EXPECT_FALSE(sides->activeSelf()) << "hidden outside the scene flow";
    Engine::Transform* acacias = sides->transform()->Find("Acacias");
    ASSERT_NE(acacias, nullptr);
    auto* terrain = acacias->GetComponent<Engine::Terrain>();
    ASSERT_NE(terrain, nullptr) << "the side acacias are tree instances, not props";
    // The side acacias need a terrain of their own below the set's root. On the level's main
    // terrain they would not be hidden with the set.
    ASSERT_NE(terrain, refs->drawnTerrain.get());
    const auto& trees = terrain->terrainData->treeInstances;
    EXPECT_GT(trees.size(), 30u);
    // Planted trees and tree instances are paired by index below, so their counts have to agree
    // first.
    ASSERT_EQ(terrain->plantedTrees().size(), trees.size());
    EXPECT_EQ(terrain->plantedTrees()[0]->name(), "Acacia(Clone)");
    EXPECT_LT(Engine::Vector3::Distance(terrain->plantedTrees()[0]->transform()->position(),
                                        terrain->TreeWorldPosition(trees[0])),
              1e-3f);

    // The set was inactive until now; one frame with it active is what the shadow component gets
    // to create its decals.
    sides->SetActive(true);
    Step();
    auto* shadows = acacias->GetComponent<Game::OGOptimization::TerrainStaticDecalShadows>();
    ASSERT_NE(shadows, nullptr);
    ASSERT_TRUE(shadows->created());
    ASSERT_EQ(shadows->createdDecals().size(), trees.size());
    Engine::GameObject* tree = terrain->plantedTrees()[0].get();
    Engine::GameObject* decal = shadows->createdDecals()[0].get();
    EXPECT_LT(Engine::Vector3::Distance(decal->transform()->position(), terrain->TreeWorldPosition(trees[0])),
              1e-3f);
    EXPECT_TRUE(tree->activeInHierarchy());
    EXPECT_TRUE(decal->activeInHierarchy());
    sides->SetActive(false);
    // Checked in the hierarchy, as only the root was switched off, and without a Step, so hiding
    // has to take effect at once.
    EXPECT_FALSE(tree->activeInHierarchy());
    EXPECT_FALSE(decal->activeInHierarchy()) << "a hidden set leaves no shadows behind";
}

TEST_F(LevelTogglesPlacedTest, ALevelWithoutObjectSetsGetsNoSwitch) {
    // Asserted first, because a level that failed to load would also show no controllers.
    ASSERT_NE(LoadLevel("Level_2"), nullptr);
    EXPECT_EQ(Toggle<CityLevelObjectsToggleController>(), nullptr);
    EXPECT_EQ(Toggle<LevelObjectsToggleController>(), nullptr);
}

}  // namespace
