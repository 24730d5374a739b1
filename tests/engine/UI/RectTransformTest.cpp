/*
 * Places rectangles by anchors, pivot and offsets and checks the numbers that come out, including
 * after the parent is resized, swapped or cloned under. Each test starts from a parentless root
 * whose size delta is its actual size. The y axis points up, rect() is measured from the
 * rectangle's own pivot, and localPosition() is where that pivot lies relative to the parent's
 * pivot. World corners run from bottom left through top left and top right to bottom right.
 */
#include <gtest/gtest.h>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    // Resetting the frame loop here and in TearDown keeps objects made by one test from reaching
    // the next. The console is silenced only while a test runs.
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(true);
    }
    static RectTransform* Make(const char* name, RectTransform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        return go->AddComponent<RectTransform>();
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    RectTransform* root = Make("Root");
    root->SetSizeDelta({1000, 500});
    // The default pivot is the centre, so the rectangle starts at minus half its size on each
    // axis.
    ExpectRect(root->rect(), -500, -250, 1000, 500);

    // Top-left anchored, pivot at its own top-left corner.
    RectTransform* a = Make("A", root);
    a->Set({0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50});
    // The root's top-left corner is (-500, 250), and adding the anchored position (10, -10) gives
    // (-490, 240). With the pivot at the top left, the rectangle runs from there 100 to the right
    // and 50 down.
    ExpectNear(a->localPosition(), {-490, 240, 0});
    ExpectRect(a->rect(), 0, -50, 100, 50);
    auto corners = a->GetWorldCorners();
    ExpectNear(corners[0], {-490, 190, 0});
    ExpectNear(corners[2], {-390, 240, 0});

    // Stretched with offsets.
    RectTransform* b = Make("B", root);
    b->SetAnchors({0, 0}, {1, 1});
    b->SetPivot({0.5f, 0.5f});
    b->SetOffsetMin({10, 20});
    b->SetOffsetMax({-30, -40});
    // The offsets move the edges in from the stretched anchors: 1000 - 10 - 30 = 960 wide and 500
    // - 20 - 40 = 440 high.
    ExpectRect(b->rect(), -480, -220, 960, 440);
    EXPECT_NEAR(b->offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(b->offsetMax().y, -40, 1e-3f);
    auto bc = b->GetWorldCorners();
    ExpectNear(bc[0], {-490, -230, 0});
    ExpectNear(bc[2], {470, 210, 0});

    // Anchored to the middle of the bottom edge with a pivot below centre.
    RectTransform* c = Make("C", root);
    c->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0, 100}, {200, 40});
    // The anchor lies at (0, -250), and 100 upwards gives -150. A quarter of the height 40 is
    // below the pivot, so the rectangle starts at y = -10.
    ExpectNear(c->localPosition(), {0, -150, 0});
    ExpectRect(c->rect(), -100, -10, 200, 40);
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionWhenTheParentResizes) {
    RectTransform* root = Make("Root");
    root->SetSizeDelta({400, 400});
    RectTransform* corner = Make("Corner", root);
    corner->Set({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
    RectTransform* fill = Make("Fill", root);
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* grandchild = Make("Grandchild", fill);
    grandchild->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30});

    // Only the root is resized, and both levels below must follow without any call on them.
    root->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    // The top-right corner is now (300, 150), and the unchanged (-5, -5) leads to (295, 145).
    ExpectNear(corner->localPosition(), {295, 145, 0});
    ExpectRect(fill->rect(), -290, -140, 580, 280);
    // The grandchild is stretched along the bottom edge of Fill, so it takes over the new width
    // 580 while its height stays 30.
    ExpectRect(grandchild->rect(), -290, 0, 580, 30);
    ExpectNear(grandchild->localPosition(), {0, -140, 0});
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesWithCurrentAnchors) {
    RectTransform* root = Make("Root");
    root->SetSizeDelta({300, 600});
    RectTransform* r = Make("Row", root);
    r->SetPivot({0.5f, 0.5f});
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 80);
    // Each call works on one axis only, so this one must leave the top inset and height from the
    // previous call as they were.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
    auto corners = r->GetWorldCorners();
    // The root spans -150 to 150 and -300 to 300. A left inset of 10 gives x = -140, and a top
    // inset of 20 gives y = 280.
    ExpectNear(corners[1], {-140, 280, 0});  // top-left
    ExpectNear(corners[3], {-40, 200, 0});   // bottom-right

    RectTransform* s = Make("Stretch", root);
    s->SetAnchors({0, 0}, {1, 1});
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(s->rect().width, 100, 1e-3f);
    // On a stretched axis the size delta is relative to the parent: 100 - 300 = -200.
    EXPECT_NEAR(s->sizeDelta().x, -200, 1e-3f);
}

TEST_F(RectTransformTest, PositionsSetFromOutsideBecomeTheAnchoredPosition) {
    RectTransform* root = Make("Root");
    root->SetSizeDelta({200, 200});
    RectTransform* r = Make("R", root);
    r->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    r->SetLocalPosition({-50, -60, 0});
    // The anchor is the root's bottom-left corner (-100, -100), so (-50, -60) becomes (50, 40).
    EXPECT_EQ(r->anchoredPosition(), Vector2(50, 40));
    r->SetPosition({0, 0, 0});
    EXPECT_EQ(r->anchoredPosition(), Vector2(100, 100));
    root->SetSizeDelta({400, 400});  // the adopted position is kept against the new size
    EXPECT_EQ(r->anchoredPosition(), Vector2(100, 100));
    ExpectNear(r->localPosition(), {-100, -100, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    RectTransform* small = Make("Small");
    small->SetSizeDelta({100, 100});
    RectTransform* big = Make("Big");
    big->SetSizeDelta({500, 500});
    big->SetLocalPosition({1000, 0, 0});

    RectTransform* item = Make("Item", small);
    item->Set({0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 20});
    item->SetParent(big, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(5, -5));
    // Measured from the new parent's top-left corner: (-250 + 5, 250 - 5).
    ExpectNear(item->localPosition(), {-245, 245, 0});

    const Vector3 world = item->position();
    item->SetParent(small, true);
    ExpectNear(item->position(), world);
    // The item's world x is 1000 - 245 = 755. Small's left edge is at -50, so keeping the world
    // position makes the anchored x 805.
    EXPECT_NEAR(item->anchoredPosition().x, world.x - (-50.0f), 1e-3f);

    // A clone placed under another parent keeps the template's anchored position.
    GameObject* copy = Object::Instantiate(item->gameObject(), big, false);
    auto* copyRect = dynamic_cast<RectTransform*>(copy->transform());
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->anchoredPosition(), item->anchoredPosition());
    EXPECT_EQ(copyRect->sizeDelta(), Vector2(20, 20));

    // A stretched rectangle moved with its world pose keeps its corners on screen.
    RectTransform* fill = Make("Fill", small);
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    const auto before = fill->GetWorldCorners();
    fill->SetParent(big, true);
    const auto after = fill->GetWorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
    // Fill was 100 - 10 = 90 wide. To stay 90 wide while stretched over a parent of 500, its size
    // delta has to become -410.
    EXPECT_NEAR(fill->sizeDelta().x, 90.0f - 500.0f, 1e-3f);
}

}  // namespace
