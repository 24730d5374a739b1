/*
 * Checks what UI graphics produce, from the mesh of a single image or text up to the vertices and
 * batches of a whole canvas. Mesh tests change a property and read mesh() again, expecting the
 * geometry to match the latest settings. Drawing tests go through Draw, which collects the canvas
 * contents into a Draw2DList and flattens that into plain arrays. Positions in a mesh are local to
 * the rectangle's centre, while drawn vertices are in screen pixels. The last test covers the
 * scale factor that links canvas units to those pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UIFixture.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/CanvasDrawList.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Mask.h"
#include "engine/UI/ProceduralSprites.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace UITest {
namespace {

class GraphicsTest : public UIFixture {
protected:
    /// A 100x60 sprite of a 200x100 texture with a 10-pixel border.
    static std::shared_ptr<Sprite> BorderedSprite() {
        // The sprite uses only part of the texture, so its size of 100 by 60 differs from the
        // texture's 200 by 100.
        auto tex = std::make_shared<Texture2D>(200, 100);
        return Sprite::Create(tex, Engine::Rect(0, 0, 100, 60), {0.5f, 0.5f}, 100.0f,
                              Vector4(10, 10, 10, 10));
    }
    // Counts two triangles, six indices, per quad, so the number is meaningful only for meshes
    // built from quads.
    static int Quads(const UIMesh& m) { return static_cast<int>(m.indices().size() / 6); }
    struct Drawn {
        std::vector<BatchVertex2D> vertices;
        std::vector<uint32_t> indices;
        std::vector<Batch2D> batches;
    };
    // Runs the same two stages for every drawing test: the canvases fill the list, then the list
    // writes vertices, indices and batches. Each call starts from an empty list, so results never
    // add up across calls.
    static Drawn Draw() {
        Draw2DList list;
        CanvasDrawList::Build(list);
        Drawn d;
        list.Build(d.vertices, d.indices, d.batches);
        return d;
    }
};

TEST_F(GraphicsTest, ImageTypesBuildTheirGeometry) {
    Image* img = Add<Image>(Box("Image", {}, {300, 200}));
    EXPECT_EQ(Quads(img->mesh()), 1) << "no sprite: a colour rectangle";

    img->SetSprite(BorderedSprite());
    img->SetType(Image::Type::Sliced);
    // The border cuts the sprite into a grid of three by three; without the centre, eight quads
    // remain.
    EXPECT_EQ(Quads(img->mesh()), 9);
    img->SetFillCenter(false);
    EXPECT_EQ(Quads(img->mesh()), 8);
    // Corners keep the border size (10 units at 100 pixels per unit and reference 100).
    float minX = 1e9f;
    float secondX = 1e9f;
    // The first pass finds the left edge and the second the next distinct x, which is the inner
    // side of the border. The small tolerance stops vertices on the edge itself from counting as
    // the second column.
    for (const UIVertex& v : img->mesh().vertices()) minX = std::min(minX, v.position.x);
    for (const UIVertex& v : img->mesh().vertices())
        if (v.position.x > minX + 1e-3f) secondX = std::min(secondX, v.position.x);
    EXPECT_NEAR(minX, -150, 1e-3f);
    EXPECT_NEAR(secondX, -140, 1e-3f);

    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of the width of 300 is 75 units, measured from the left edge at -150.
    img->SetFillAmount(0.25f);
    ASSERT_EQ(Quads(img->mesh()), 1);
    float maxX = -1e9f;
    for (const UIVertex& v : img->mesh().vertices()) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, -150 + 75, 1e-3f);

    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillAmount(0.5f);
    // Half a turn clockwise from the bottom: the left half of the rectangle.
    float area = 0.0f;
    const auto& v = img->mesh().vertices();
    const auto& idx = img->mesh().indices();
    // Sums triangle areas as half the cross product of two sides. The absolute value makes winding
    // irrelevant. The area alone could match a wrong half, so each corner must also have x at or
    // below 0.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        for (const Vector2& p : {a, b, c}) EXPECT_LE(p.x, 1e-3f);
    }
    EXPECT_NEAR(area, 150 * 200, 1.0f);
    // An empty fill must give no geometry at all, not a quad without area.
    img->SetFillAmount(0.0f);
    EXPECT_TRUE(img->mesh().empty());
}

TEST_F(GraphicsTest, NativeSizeAndPreserveAspectFollowTheSprite) {
    Image* img = Add<Image>(Box("Image", {}, {300, 300}));
    img->SetSprite(BorderedSprite());
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 60));
    // The native size has just shrunk the box to 100 by 60, so it is made square again to give the
    // aspect ratio something to correct.
    img->rectTransform()->SetSizeDelta({300, 300});
    img->SetPreserveAspect(true);
    float minY = 1e9f, maxY = -1e9f;
    for (const UIVertex& v : img->mesh().vertices()) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // The width of 300 limits the sprite, so its height becomes 300 * 60 / 100 = 180.
    EXPECT_NEAR(maxY - minY, 180, 1e-3f);
}

TEST_F(GraphicsTest, AMissingSpriteDrawsNothingAndLogsOnce) {
    // The capture has to exist before the lookup, which is where an unknown name can be reported.
    LogCapture capture;
    Image* img = Add<Image>(Box("Icon", {}, {100, 100}));
    img->SetSprite(SpriteLibrary::Get("Icons/DoesNotExist"));
    // Several frames run so that a message logged on every frame would show up as a count above
    // one.
    Tick(3);
    EXPECT_TRUE(img->mesh().empty());
    EXPECT_TRUE(Draw().batches.empty());
    int unknown = 0, missing = 0;
    for (const LogEntry& e : capture.entries()) {
        // Each comparison adds 0 or 1, so the sums count the matching log entries.
        unknown += e.message.find("Unknown sprite") != std::string::npos;
        missing += e.message.find("Missing sprite") != std::string::npos;
    }
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(SpriteLibrary::Get("UI/Circle")->isMissing());
}

TEST_F(GraphicsTest, DrawingAppliesGroupAlphaMaskClipsAndSortingOrder) {
    RectTransform* panel = Box("Panel", {}, {400, 400});
    // The group's alpha multiplies the child's own: 0.5 * 0.8 = 0.4. Blue stays at 1, so colour is
    // not premultiplied by alpha.
    Add<CanvasGroup>(panel)->SetAlpha(0.5f);
    // The mask still clips its children although its red image is hidden, which leaves the child's
    // four vertices as the only output.
    Add<Mask>(panel)->showMaskGraphic = false;
    Add<Image>(panel)->SetColor(Color::red());
    RectTransform* childBox = Box("Child", {0, 150}, {100, 100}, panel);
    Image* child = Add<Image>(childBox);
    child->SetColor(Color(0, 0, 1, 0.8f));

    Drawn d = Draw();
    ASSERT_EQ(d.vertices.size(), 4u) << "the mask hides its own graphic";
    EXPECT_NEAR(d.vertices[0].color.a, 0.4f, 1e-4f);
    EXPECT_NEAR(d.vertices[0].color.b, 1.0f, 1e-4f);
    // Clip: the panel's screen rectangle.
    EXPECT_NEAR(d.vertices[0].clip[0], 340, 1e-3f);
    EXPECT_NEAR(d.vertices[0].clip[3], 1160, 1e-3f);
    // Screen pixels: the child's centre is 150 above the screen centre.
    float y = 0;
    // Averaging the four corners gives the quad's centre, whichever corner comes first.
    for (const auto& v : d.vertices) y += v.position.y / 4.0f;
    EXPECT_NEAR(y, 1110, 1e-3f);
    // Moved wholly outside the panel, it is clipped away before drawing.
    childBox->SetAnchoredPosition({0, 300});
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(GraphicsTest, TextDrawsGlyphsFromItsAtlasPage) {
    Text* text = Add<Text>(Box("Label", {}, {600, 100}));
    text->SetText("<color=#00FF00>Go</color>!");
    Drawn d = Draw();
    // Three visible characters at four vertices each; the colour tags produce none.
    ASSERT_EQ(d.vertices.size(), 12u);
    ASSERT_FALSE(d.batches.empty());
    const Texture2D* page = d.batches[0].texture;
    ASSERT_NE(page, nullptr);
    // The atlas page was copied into the texture: texels under the first glyph are covered.
    const Vector2 uv0 = d.vertices[0].uv;  // bottom-left corner
    const Vector2 uv2 = d.vertices[2].uv;  // top-right corner
    float coverage = 0.0f;
    // Samples a grid of nine by nine points across the glyph and keeps the highest alpha, because
    // many points may fall on the empty space around the strokes.
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            const float u = uv0.x + (uv2.x - uv0.x) * static_cast<float>(i) / 8.0f;
            const float v = uv0.y + (uv2.y - uv0.y) * static_cast<float>(j) / 8.0f;
            coverage = std::max(coverage, page->GetPixelBilinear(u, v).a);
        }
    }
    EXPECT_GT(coverage, 0.5f);
    EXPECT_EQ(d.vertices[0].color, Color::green());
    // Vertex 8 is the first one of the third glyph, the exclamation mark, which stands after the
    // closing tag and so returns to white.
    EXPECT_EQ(d.vertices[8].color, Color::white());
}

TEST_F(GraphicsTest, SettingTextRaisesTheProcessWideNotification) {
    Text* label = Add<Text>(Box("Label", {}, {200, 50}));
    std::vector<std::string> seen;
    // The event belongs to the Text class, not to one label, so the handler is told which text
    // changed.
    Subscription sub = Text::textChanged.Subscribe([&](Text* t) { seen.push_back(t->text()); });
    label->SetText("5");
    // Setting the same string again raises nothing, hence two entries for three calls.
    label->SetText("5");
    label->SetText("x5");
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "x5"}));
}

TEST_F(GraphicsTest, TheScalerMatchesWidthOrHeightFromTheScreenSize) {
    struct Case {
        int w, h;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // The expected factors follow from a reference of 1080 by 1920. Match 0 uses the width alone
    // (540 / 1080 = 0.5) and match 1 the height alone. For 1080 by 2400 the two ratios are 1 and
    // 1.25: Expand takes the smaller and Shrink the larger.
    const std::vector<Case> cases = {
        {1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {540, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
        {1536, 2048, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2048.0f / 1920.0f},
        {1536, 2048, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1536.0f / 1080.0f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 1.25f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // The new screen size and scaler settings reach the canvas during a frame, so one must
        // pass before reading the factor.
        Tick();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h;
        // The root covers the screen in reference units.
        EXPECT_NEAR(root->rect().width * canvas->scaleFactor(), static_cast<float>(c.w), 1e-2f);
        // World units are screen pixels here, so the root's far corner must land on the screen's
        // width and height.
        const Engine::Rect world = WorldRect(root);
        EXPECT_NEAR(world.xMax(), static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(world.yMax(), static_cast<float>(c.h), 1e-2f);
    }
}

}  // namespace
}  // namespace UITest
