// World-space canvases draw where their camera sees them (nothing behind it, no pointer hits) and
// keep their own size; an outline or shadow draws copies of a label's glyphs under it.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/UI/CanvasDrawList.h"
#include "engine/UI/CanvasWalk.h"
#include "engine/UI/Text.h"

namespace UITest {
namespace {

// Builds the real canvas draw list and looks at what comes out, so canvas placement, camera
// projection and text effects are tested together without a renderer.
class WorldSpaceCanvasTest : public UIFixture {
protected:
    // Counts the shapes that the current canvases draw, rebuilding the list on each call so that
    // changes made since the last call show up.
    static size_t Shapes() {
        Draw2DList list;
        CanvasDrawList::Build(list);
        return list.shapeCount();
    }
    // Bounding box of all drawn vertices. The limits start inverted and shrink onto the vertices,
    // so with nothing drawn the box stays inverted and means nothing; use Shapes to test for an
    // empty list. The type is written Engine::Rect because plain Rect names the fixture's helper
    // function here.
    static Engine::Rect DrawnBounds() {
        Draw2DList list;
        CanvasDrawList::Build(list);
        std::vector<BatchVertex2D> v;
        std::vector<uint32_t> i;
        std::vector<Batch2D> b;
        list.Build(v, i, b);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        return Engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(WorldSpaceCanvasTest, ALabelInTheWorldDrawsWhereTheCameraSeesIt) {
    // Switches off the fixture's overlay canvas so that only the world canvas can add to the
    // counts and bounds.
    canvas->SetEnabled(false);
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    GameObject* go = GameObject::Create("WorldCanvas");
    auto* rt = go->AddComponent<RectTransform>();
    auto* world = go->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->SetWorldCamera(cam);
    rt->SetSizeDelta({200, 100});
    rt->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));  // 2 m by 1 m
    go->transform()->SetPosition(Vector3(0, 0, 10));
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the image over the whole canvas, so
    // its drawn bounds are those of the canvas.
    Image* img = Add<Image>(Rect("Box", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    Canvas::UpdateRootCanvases();
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100)) << "not fitted to the screen";
    // The camera stays at its default place, so the canvas ten units ahead must appear in the
    // middle of the camera's pixel rectangle.
    const Engine::Rect nearBox = DrawnBounds();
    EXPECT_NEAR(nearBox.center().x, cam->pixelRect().center().x, 1.0f);
    EXPECT_GT(nearBox.width, 0.0f);
    // Under perspective the width on screen falls with distance: moving from 10 to 20 halves it,
    // checked to within 2% of the nearer width.
    go->transform()->SetPosition(Vector3(0, 0, 20));
    EXPECT_NEAR(DrawnBounds().width, nearBox.width * 0.5f, nearBox.width * 0.02f)
        << "twice as far, half as wide";
    go->transform()->SetPosition(Vector3(0, 0, -10));
    EXPECT_EQ(Shapes(), 0u) << "behind the camera";

    // The canvas is still behind the camera. The walk lists its image all the same, so being drawn
    // is decided later, and marks it as not open to pointer hits.
    std::vector<CanvasItem> items;
    CanvasWalk::CollectAll(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic, img);
    EXPECT_FALSE(items[0].raycastable);
}

// A sign built as a template and hung under a moving object: waking up and changing parents
// leaves the world size and place it was given (no fitting to the screen).
TEST_F(WorldSpaceCanvasTest, AWorldCanvasKeepsItsScaleWhenItWakesAndWhenItMovesUnderAnotherObject) {
    GameObject* go = GameObject::Create("Sign");
    // Kept inactive while it is put together, so the canvas wakes with its world-space mode, size
    // and scale already in place.
    go->SetActive(false);
    auto* rt = go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    rt->SetSizeDelta({700, 160});
    rt->SetLocalScale(Vector3(0.014f, 0.014f, 0.014f));
    go->transform()->SetPosition(Vector3(3, 10, 250));
    go->SetActive(true);
    EXPECT_EQ(rt->localScale(), Vector3(0.014f, 0.014f, 0.014f));
    EXPECT_EQ(go->transform()->position(), Vector3(3, 10, 250));
    GameObject* pole = GameObject::Create("Pole");
    pole->transform()->SetPosition(Vector3(0, 0, 100));
    // Passing false keeps the local values and lets the world place follow the parent: local z 250
    // under a pole at z 100 gives 350. The pole has unit scale, so the sign's world size stays the
    // same as well.
    go->transform()->SetParent(pole->transform(), false);
    EXPECT_EQ(rt->localScale(), Vector3(0.014f, 0.014f, 0.014f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(700, 160));
    EXPECT_EQ(go->transform()->position(), Vector3(3, 10, 350));
}

TEST_F(WorldSpaceCanvasTest, AnOutlineAndAShadowDrawCopiesUnderTheGlyphs) {
    Text* label = Add<Text>(Box("Label", {}, {400, 100}));
    label->SetText("A");
    const size_t plain = Shapes();
    // Without this check a label that draws nothing would pass the comparisons below, as 0 * 2 is
    // 0.
    ASSERT_GT(plain, 0u);
    label->shadowColor = Color(0, 0, 0, 0.5f);
    // A shadow colour that isn't fully transparent is enough to turn the shadow on, adding one
    // copy of the glyphs.
    EXPECT_EQ(Shapes(), plain * 2);
    label->outlineWidth = 3.0f;
    EXPECT_EQ(Shapes(), plain * 10) << "eight outline copies, the shadow, the glyphs";
}

}  // namespace
}  // namespace UITest
