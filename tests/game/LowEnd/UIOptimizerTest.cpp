// The low-end user interface: camera canvases flattened into overlays above the rest, world
// labels left in the world, and faded-out panels neither drawn nor hit-tested.

#include <gtest/gtest.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/UIOptimizer.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/UIParticle.h"

using namespace Engine;
using namespace Engine::UI;
using Game::Core::Config::ABConfigsHandler;
using Game::OGOptimization::UIOptimizer;

namespace {

// Makes a few canvases, adds the optimizer after them, ticks a frame and compares the canvases
// with what they were. Two kinds of work are covered: changing render modes and sorting orders,
// and following the alpha of canvas groups to switch a canvas and its raycaster on or off. A
// switch in the global config decides whether either happens, so the fixture turns it on after a
// reset and clears it again afterwards.
class UIOptimizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
        ABConfigsHandler::Reset();
        Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
        ABConfigsHandler::oGOptimizationConfig.enabled = true;
    }
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
        ABConfigsHandler::Reset();
        Debug::SetConsoleEnabled(true);
    }
    static Canvas* MakeCanvas(const char* name, RenderMode mode, int order) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->renderMode = mode;
        canvas->SetSortingOrder(order);
        return canvas;
    }
};

TEST_F(UIOptimizerTest, OnlyCameraCanvasesBecomeOverlaysAboveTheRest) {
    Canvas* camera = MakeCanvas("Hud", RenderMode::ScreenSpaceCamera, 5);
    Canvas* overlay = MakeCanvas("Popups", RenderMode::ScreenSpaceOverlay, 20);
    Canvas* world = MakeCanvas("DistanceLabel", RenderMode::WorldSpace, 3);
    GameObject* effect = GameObject::Create("Confetti", overlay->transform());
    // The effect starts without a canvas of its own, so the one found after the tick was added by
    // the optimizer.
    effect->AddComponent<UIParticle>();
    GameObject::Create("Optimizer")->AddComponent<UIOptimizer>();
    FrameLoop::Tick(0.02);
    EXPECT_EQ(camera->renderMode, RenderMode::ScreenSpaceOverlay);
    // Lifted by 250 from 5, which puts the former camera canvas above the popups at 20.
    EXPECT_EQ(camera->sortingOrder(), 255);
    EXPECT_EQ(overlay->sortingOrder(), 20);
    EXPECT_EQ(world->renderMode, RenderMode::WorldSpace) << "a label over the level stays in the world";
    Canvas* own = effect->GetComponent<Canvas>();
    ASSERT_NE(own, nullptr);
    // A nested canvas sorts with its parent unless it overrides that; without the flag the order
    // 21 would have no effect.
    EXPECT_TRUE(own->overrideSorting);
    EXPECT_EQ(own->sortingOrder(), 21) << "just above the canvas it sits in";
}

TEST_F(UIOptimizerTest, AGroupFadedToTheThresholdStopsDrawingAndHitTestingUntilItShowsAgain) {
    Canvas* panel = MakeCanvas("Panel", RenderMode::ScreenSpaceOverlay, 1);
    auto* raycaster = panel->gameObject()->AddComponent<GraphicRaycaster>();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* optimizer = GameObject::Create("Optimizer")->AddComponent<UIOptimizer>();
    FrameLoop::Tick(0.02);
    // The group is collected on the first tick, so the alpha changes below act on an entry that
    // already exists.
    ASSERT_EQ(optimizer->canvasCullDatas.size(), 1u);
    struct Case {
        float alpha;
        bool shown;
    } cases[] = {{0.01f, false}, {0.011f, true}, {0.0f, false}, {1.0f, true}};
    // The threshold itself counts as hidden: 0.01 hides and 0.011 shows. The values alternate, so
    // each step has to flip the state left by the one before.
    for (const Case& c : cases) {
        group->SetAlpha(c.alpha);
        FrameLoop::Tick(0.02);
        EXPECT_EQ(panel->enabled(), c.shown) << c.alpha;
        EXPECT_EQ(raycaster->enabled(), c.shown) << c.alpha;
    }
    // The panel takes its raycaster and group with it, so those pointers are not used from here
    // on. The next tick has to cope with the dead entry and remove it.
    Object::DestroyImmediate(panel->gameObject());
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(optimizer->canvasCullDatas.empty()) << "a group that went is dropped";
}

TEST_F(UIOptimizerTest, WithoutTheOptimisationNothingChanges) {
    // Switched off before the optimizer's first tick, so it neither converts canvases nor collects
    // groups.
    ABConfigsHandler::oGOptimizationConfig.enabled = false;
    Canvas* camera = MakeCanvas("Hud", RenderMode::ScreenSpaceCamera, 5);
    auto* optimizer = GameObject::Create("Optimizer")->AddComponent<UIOptimizer>();
    FrameLoop::Tick(0.02);
    EXPECT_EQ(camera->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(optimizer->canvasCullDatas.empty());
}

}  // namespace
