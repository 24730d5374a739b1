// The level components that switch scene objects from remote flags when they start.

#include <gtest/gtest.h>

#include "../Support/ProgressionFixture.h"
#include "Game/Features/LevelContentToggle/LevelObjectsToggleController.h"
#include "Game/Features/LevelOrder/CityLevelObjectsToggleController.h"

namespace ProgressionTest {
namespace {

using Game::Features::LevelContentToggle::LevelObjectsToggleController;
using Game::Features::LevelOrder::CityLevelObjectsToggleController;

class LevelTogglesTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        MakeUniverses(1, 6);  // a savannah level first, then a city level
        Start();
    }
    // Creates the object and sets its active state in one go, so that a test can begin from the
    // state it wants the component to change.
    Engine::GameObject* Object(const char* name, bool active) {
        auto* go = Engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    // The flag, the active level and the component's fields are all in place before the frame that
    // starts the component, because it decides when it starts. In the savannah level the side
    // object begins in the opposite of the expected state, so the component has to switch it both
    // ways.
    bool SidesShownIn(const LevelPtr& level, bool useSides) {
        configs.toggle->UseSabanaSides = useSides;
        Enter(level);
        Engine::GameObject* side = Object("Side", !useSides);
        auto* toggle = Engine::GameObject::Create("Toggle")->AddComponent<LevelObjectsToggleController>();
        toggle->sabanaSideObjects = {side};
        toggle->scenesManager = scenesManager;
        toggle->remoteConfigs = &configs;
        Frames(1);
        return side->activeSelf();
    }
};

TEST_F(LevelTogglesTest, SavannahSidesShowOnlyInSavannahLevelsWithTheFlag) {
    EXPECT_TRUE(SidesShownIn(pool[0], true));
    EXPECT_FALSE(SidesShownIn(pool[0], false));
    EXPECT_FALSE(SidesShownIn(pool[1], true)) << "a city level hides them";
}

TEST_F(LevelTogglesTest, TheCityToggleSwapsUsualAndAlternativeObjects) {
    for (bool alternative : {false, true}) {
        configs.levelOrder->UseAlternativeCityLevel = alternative;
        // Both objects begin in the opposite of their expected state, so each has to be switched
        // for the checks to hold. For the flag off, the usual object starts hidden and must
        // appear, while the alternative starts visible and must go.
        Engine::GameObject* usual = Object("Usual", alternative);
        Engine::GameObject* other = Object("Alternative", !alternative);
        auto* toggle = Engine::GameObject::Create("Toggle")->AddComponent<CityLevelObjectsToggleController>();
        toggle->usualObjects = {usual};
        toggle->alternativeObjects = {other};
        toggle->remoteConfigsManager = &configs;
        // The component acts in its first frame, after its lists and configuration have been
        // assigned. The toggle of the first pass holds its own objects and does not touch those of
        // the second.
        Frames(1);
        EXPECT_EQ(usual->activeSelf(), !alternative);
        EXPECT_EQ(other->activeSelf(), alternative);
    }
}

}  // namespace
}  // namespace ProgressionTest
