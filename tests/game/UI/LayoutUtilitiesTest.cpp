/*
 * Builds small trees of rectangles under a root canvas and checks the positions, sizes and active
 * states that the interface's layout components leave behind. Each test gets a new canvas, since
 * the frame loop and the screen are static state that is reset both before and after it. When a
 * result can be read depends on the component: the safe area is read after a frame, the fitted
 * size after an immediate rebuild or a direct update, and the hidden object right after the
 * component is added.
 */
#include <gtest/gtest.h>

#include "Game/UI/SafeAreas/SafeArea.h"
#include "Game/UI/SafeAreas/SafeAreaIgnorer.h"
#include "Game/UI/Utils/DisableObjectOnCreate.h"
#include "UI/Components/FitToChildren.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class LayoutUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
        GameObject* go = GameObject::Create("Canvas");
        root = go->AddComponent<RectTransform>();
        canvas = go->AddComponent<Canvas>();
        Canvas::UpdateRootCanvases();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(true);
    }
    // Takes position and size before the pivot, whereas RectTransform::Set wants the pivot before
    // both. Its name hides the engine's rectangle type inside this fixture, so tests have to write
    // Engine::Rect in full.
    static RectTransform* Rect(const char* name, RectTransform* parent, Vector2 min, Vector2 max, Vector2 pos,
                               Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->Set(min, max, pivot, pos, size);
        return rt;
    }
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::Tick(0.02);
    }
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(LayoutUtilitiesTest, TheSafeAreaFitsItsRectangleAndStretchesItsIgnorers) {
    Screen::SetSize(1080, 2400);
    // The area starts 96 pixels above the bottom and is 2204 high, so it ends at 2300 and leaves
    // 100 at the top. The anchors are those edges as fractions of 2400.
    Screen::SetSafeArea(Engine::Rect(0, 96, 1080, 2204));
    Tick();
    GameObject* go = GameObject::Create("SafeArea", root);
    // Kept inactive until the canvas, rectangle and reference are assigned, so the component does
    // not start working with null fields.
    go->SetActive(false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* reference = Rect("FullScreen", root, {0, 0}, {1, 1}, {}, {});
    RectTransform* background = Rect("Background", rt, {0, 0}, {1, 1}, {}, {});
    background->gameObject()->AddComponent<Game::UI::SafeAreas::SafeAreaIgnorer>();
    auto* area = go->AddComponent<Game::UI::SafeAreas::SafeArea>();
    area->canvas = canvas;
    area->rectTransform = rt;
    area->fullScreenReference = reference;
    go->SetActive(true);
    Tick();
    EXPECT_NEAR(rt->anchorMin().y, 96.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax().y, 2300.0f / 2400.0f, 1e-6f);
    // The ignorer covers the whole screen again, inside the shrunk area.
    auto corners = background->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2400.0f, 1e-2f);
    EXPECT_FALSE(area->SafeAreaNeedsUpdate());
    // Only the comparison changes at this point: the area reports that it is out of date at once,
    // but its anchors move in the following frame.
    Screen::ClearSafeArea();
    EXPECT_TRUE(area->SafeAreaNeedsUpdate());
    Tick();
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1)) << "no notch: the whole screen";
}

TEST_F(LayoutUtilitiesTest, FitToChildrenMeasuresActiveChildrenAndPreferredSizes) {
    RectTransform* box = Rect("Box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* fit = box->gameObject()->AddComponent<::UI::Components::FitToChildren>();
    // A covers x -100 to 0 and y -20 to 20; B, below, covers x 50 to 110 and y 0 to 60. The gap
    // between them counts, since the box takes the outer bounds. Both are anchored to the box's
    // centre, so resizing it does not shift them against each other.
    RectTransform* a = Rect("A", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {100, 40});
    Rect("B", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 30}, {60, 60});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // x from -100 to 110, y from -20 to 60.
    EXPECT_NEAR(box->rect().width, 210.0f, 1e-3f);
    EXPECT_NEAR(box->rect().height, 80.0f, 1e-3f);

    auto* element = a->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(120.0f);  // 20 more than it has, split by pivot 0.5: x from -110
    // Measures again directly, without a layout rebuild. The left edge moves from -100 to -110
    // while B still ends at 110, hence 220.
    fit->UpdateSize();
    EXPECT_NEAR(box->rect().width, 220.0f, 1e-3f);

    RectTransform* lone = Rect("Lone", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {33, 44});
    lone->gameObject()->AddComponent<::UI::Components::FitToChildren>();
    // Far larger than its parent, so counting it by mistake would show at once in the size.
    Rect("Hidden", lone, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {500, 500})->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(lone);
    EXPECT_EQ(lone->rect().size(), Vector2(33, 44)) << "nothing measured: the size stays";
}

TEST_F(LayoutUtilitiesTest, DisableObjectOnCreateHidesItsObject) {
    GameObject* go = GameObject::Create("Hint");
    // The object is already inactive when AddComponent returns; no frame has to run in between.
    go->AddComponent<Game::UI::Utils::DisableObjectOnCreate>();
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
