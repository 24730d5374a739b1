/*
 * Feeds small hand-made inputs to the effect geometry builders and checks the numbers that come
 * out: ribbons, trails and lines, batched 2D shapes, letterbox arithmetic and particles drawn as
 * 2D quads. The builders write into containers passed in by the caller, so a test declares its
 * outputs first and reads them after the call. 2D shapes take two steps: they are added to a
 * Draw2DList, then Build sorts them and fills vertices, indices and batches. Screen particles go
 * through that same list.
 */
#include <gtest/gtest.h>

#include "engine/Rendering/Draw2DList.h"
#include "engine/Rendering/ParticleSimulation.h"
#include "engine/Rendering/Ribbon.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Window/Letterbox.h"

using namespace Engine;

namespace {

TEST(Ribbon, FacesTheViewerWithTheGivenWidths) {
    std::vector<RibbonPoint> points = {{{0, 0, 0}, 2.0f, Color::red()}, {{0, 0, 10}, 1.0f, Color::blue()}};
    std::vector<RibbonVertex> v;
    BuildRibbon(points, {0, 20, 5}, v);  // seen from above
    ASSERT_EQ(v.size(), 6u);
    // The sides spread along x (across the line and the view), half the width each way.
    EXPECT_NEAR(Mathf::Abs(v[0].position.x - v[1].position.x), 2.0f, 1e-4f);
    // Vertices 2, 4 and 5 lie at the far end, with 4 and 5 on opposite sides. One difference is 0
    // and the other the full width of 1, so the sum holds whichever of the two shares a side with
    // vertex 2.
    EXPECT_NEAR(Mathf::Abs(v[2].position.x - v[4].position.x) + Mathf::Abs(v[2].position.x - v[5].position.x),
                1.0f, 1e-4f);
    for (const RibbonVertex& r : v) EXPECT_NEAR(r.position.y, 0.0f, 1e-5f);
    EXPECT_EQ(v[0].color, Color::red());
    EXPECT_EQ(v[2].color, Color::blue());
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f);
    std::vector<RibbonVertex> none;
    BuildRibbon({points[0]}, {0, 20, 5}, none);
    EXPECT_TRUE(none.empty());
}

TEST(TrailPath, LaysPointsAsItMovesAndForgetsThemAfterItsTime) {
    TrailPath t;
    t.time = 1.0f;
    t.minVertexDistance = 1.0f;
    float now = 0.0f;
    // Steps of 0.5 m every 0.1 s put the last update at z 5 and about 1.0 s. The final increment
    // leaves now near 1.1, which is why BuildPoints below is given now - 0.1f.
    for (int i = 0; i <= 10; ++i, now += 0.1f) t.Update({0, 0, static_cast<float>(i) * 0.5f}, now);
    // 5 m of travel at one point per metre, plus the head.
    EXPECT_GE(t.positionCount(), 5);
    EXPECT_LE(t.positionCount(), 7);
    std::vector<RibbonPoint> points;
    t.BuildPoints(now - 0.1f, points);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front().position, Vector3(0, 0, 5)) << "head first";
    EXPECT_GT(points.front().width, points.back().width) << "tapers towards the tail";
    EXPECT_GT(points.front().color.a, points.back().color.a);

    t.emitting = false;
    // The jump to z 50 must lay nothing with emitting off, while ages still count: at about 1.6 s
    // the points laid before 0.6 s go.
    t.Update({0, 0, 50}, now + 0.5f);
    EXPECT_LT(t.positionCount(), 6) << "old points go even while not emitting";
    t.Update({0, 0, 50}, now + 2.0f);
    EXPECT_EQ(t.positionCount(), 0);
}

TEST(LinePoints, RunWidthAndColourAlongTheLength) {
    std::vector<RibbonPoint> out;
    BuildLinePoints({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, AnimationCurve::Linear(0, 1, 1, 3), 0.5f,
                    Gradient::Between(Color::black(), Color::white()), false, out);
    ASSERT_EQ(out.size(), 3u);
    // The middle point is 1 m along a 4 m line, so the curve is read at 0.25: 1 + 2 * 0.25 = 1.5,
    // times the 0.5 multiplier gives 0.75.
    EXPECT_FLOAT_EQ(out[1].width, (1.0f + 2.0f * 0.25f) * 0.5f);
    EXPECT_EQ(out[2].color, Color::white());
    // out still holds the three earlier points; ending with 4 shows they are replaced, not added
    // to.
    BuildLinePoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, AnimationCurve::Constant(0, 1, 1), 1.0f, Gradient(),
                    true, out);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(out.back().position, out.front().position) << "a loop closes";
}

TEST(Draw2DList, ShapesThatCannotShowAreDropped) {
    // Every pixel a shape covers is blended, seen or not: a faded panel's backdrop costs a screen.
    Rect clip{0, 0, 50, 50};
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        bool kept;
    };
    const Case cases[] = {
        {"fully transparent", {0, 0, 1080, 1920}, Color(0, 0, 0, 0), false},
        {"barely visible", {0, 0, 1080, 1920}, Color(0, 0, 0, 0.02f), true},
        {"outside its clip", {60, 0, 10, 10}, Color::white(), false},
        {"touching the clip's edge only", {50, 10, 10, 10}, Color::white(), false},
        {"partly inside its clip", {45, 45, 10, 10}, Color::white(), true},
    };
    for (const Case& c : cases) {
        Draw2DList list;
        list.AddQuad(c.rect, c.color, nullptr, {0, 0, 1, 1}, clip);
        EXPECT_EQ(list.shapeCount(), c.kept ? 1u : 0u) << c.what;
    }
    // One visible corner keeps a gradient quad.
    Draw2DList list;
    list.AddQuad({Vertex2D{{0, 0}, {0, 0}, Color(1, 1, 1, 0)}, Vertex2D{{0, 10}, {0, 1}, Color(1, 1, 1, 0)},
                  Vertex2D{{10, 10}, {1, 1}, Color(1, 1, 1, 0.5f)},
                  Vertex2D{{10, 0}, {1, 0}, Color(1, 1, 1, 0)}});
    EXPECT_EQ(list.shapeCount(), 1u);
}

TEST(Draw2DList, SortsByOrderAndMergesNeighboursSharingATexture) {
    Texture2D atlas(4, 4), font(4, 4);
    Draw2DList list;
    Rect clip{0, 0, 50, 50};
    list.AddQuad({0, 0, 10, 10}, Color::white(), &atlas, {0, 0, 1, 1}, Draw2DList::NoClip, 0);
    list.AddQuad({5, 5, 10, 10}, Color::red(), &atlas, {0, 0, 0.5f, 0.5f}, clip,
                 0);  // other clip: same batch
    list.AddQuad({0, 0, 20, 20}, Color::white(), &font, {0, 0, 1, 1}, Draw2DList::NoClip, 2);
    list.AddQuad({0, 0, 30, 30}, Color::blue(), &atlas, {0, 0, 1, 1}, Draw2DList::NoClip, 1);
    std::vector<BatchVertex2D> v;
    std::vector<uint32_t> i;
    std::vector<Batch2D> b;
    // Orders 0, 0, 2, 1 sort to 0, 0, 1, 2. That puts the three atlas quads side by side as one
    // batch of 3 * 6 = 18 indices, followed by the font's.
    list.Build(v, i, b);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].texture, &atlas);
    EXPECT_EQ(b[0].indexCount, 18u);
    EXPECT_EQ(b[1].texture, &font);
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[4].color, Color::red());
    // The clip travels with the vertices, so a different clip need not start a new batch.
    EXPECT_FLOAT_EQ(v[4].clip[2], 50.0f);
    EXPECT_EQ(v[8].color, Color::blue()) << "order 1 comes before order 2";
    EXPECT_EQ(v[0].position, Vector2(0, 0));
    EXPECT_EQ(v[2].position, Vector2(10, 10));
    EXPECT_EQ(v[2].uv, Vector2(1, 1));
    for (uint32_t index : i) EXPECT_LT(index, v.size());

    // Shapes with bad indices are dropped whole.
    Vertex2D tri[3] = {};
    uint32_t bad[3] = {0, 1, 7};
    list.AddTriangles(tri, bad);
    // Index 7 is past the three vertices given. The count of 4 also shows that Build leaves the
    // shapes in the list.
    EXPECT_EQ(list.shapeCount(), 4u);
    list.Clear();
    EXPECT_TRUE(list.empty());
}

TEST(Letterbox, FitsThePortraitScreenAndMapsPointers) {
    struct Case {
        int w, h;
        int expectW, expectH, x, y;
    };
    // The smaller of the two ratios sets the scale. For 1920x1080 it is 1080 / 1920 = 0.5625, so
    // the width is 607.5, rounded to 608, and each bar is (1920 - 608) / 2 = 656.
    for (Case c : {Case{1080, 1920, 1080, 1920, 0, 0}, Case{1920, 1080, 608, 1080, 656, 0},
                   Case{1080, 2400, 1080, 1920, 0, 240}, Case{540, 960, 540, 960, 0, 0}}) {
        FrameTarget t = Letterbox::Fit(c.w, c.h, 1080, 1920);
        EXPECT_EQ(t.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(t.height, c.expectH);
        EXPECT_EQ(t.viewportX, c.x);
        EXPECT_EQ(t.viewportY, c.y);
    }
    FrameTarget t = Letterbox::Fit(1920, 1080, 1080, 1920);
    // Window coordinates start top-left; the screen's bottom-left corner is at (656, 1080).
    EXPECT_EQ(Letterbox::ToScreen(t, 656.0f, 1080.0f), Vector2(0, 0));
    // Results are in pixels of the fitted area, not of the 1080x1920 layout: half of 608 is 304,
    // and the window's top edge becomes y 1080.
    EXPECT_EQ(Letterbox::ToScreen(t, 656.0f + 304.0f, 0.0f), Vector2(304, 1080));
    EXPECT_LT(Letterbox::ToScreen(t, 10.0f, 500.0f).x, 0.0f) << "in the left bar";

    int w = 0, h = 0;
    Letterbox::WindowSizeFor(2560, 1296, 1080, 1920, w, h);
    EXPECT_EQ(h, 1296);
    EXPECT_EQ(w, 729);
    Letterbox::WindowSizeFor(4000, 4000, 1080, 1920, w, h);
    EXPECT_EQ(w, 1080) << "never larger than the reference layout";
    EXPECT_EQ(h, 1920);
}

}  // namespace

namespace {

TEST(ScreenParticles, BecomeQuadsOfThe2DLayerInPixels) {
    ParticleSimulation s;
    s.main.startSize = 20.0f;
    s.main.startSpeed = 0.0f;
    s.shape.enabled = false;
    s.Update(0.02f, Matrix4x4::Translate({100, 200, 0}));
    s.Emit(3);
    Draw2DList list;
    Texture2D dot(8, 8);
    s.AppendTo2D(Matrix4x4::Translate({100, 200, 0}), list, &dot, Draw2DList::NoClip, 5);
    std::vector<BatchVertex2D> v;
    std::vector<uint32_t> i;
    std::vector<Batch2D> b;
    list.Build(v, i, b);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].texture, &dot);
    ASSERT_EQ(v.size(), 12u);
    // With no speed and no shape the three particles sit at (100, 200); half of size 20 on either
    // side gives 90 to 110 and 190 to 210.
    EXPECT_EQ(v[0].position, Vector2(90, 190));
    EXPECT_EQ(v[2].position, Vector2(110, 210));
}

}  // namespace
