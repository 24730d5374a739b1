// Draws known scenes through the OpenGL backend and reads the pixels back. Needs a GL context:
// from the display, from SDL's offscreen driver, or under a virtual display (CTest also runs them
// through xvfb-run); without any they are skipped.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/RenderPipeline.h"
#include "engine/Rendering/TerrainDetail.h"
#include "engine/Window/Window.h"

using namespace Engine;

// The GL driver keeps allocations until the process ends and unloads itself first, so leak
// reports of this executable name nothing of ours; the sanitizer's other checks stay on.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {

class GlRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowSettings s;
        s.width = 270;
        s.height = 480;
        s.vsync = false;
        s.resizable = false;
        s.title = "GL test";
        s.allowOffscreen = true;
        std::string error;
        window = Window::Create(s, error);
        if (window == nullptr) skipReason = error;
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        if (window == nullptr) GTEST_SKIP() << skipReason;
        RenderSettings::Reset();
        QualitySettings::Reset();
        RenderSettings::fog = false;
        renderer = std::make_unique<RenderPipeline>(std::make_unique<GlRenderBackend>());
        target = window->frameTarget();
        camera.view.pixelRect = {0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
        camera.view.position = {0, 0, -10};
        camera.view.rotation = Quaternion::identity();
    }
    void TearDown() override {
        renderer.reset();
        RenderSettings::Reset();
        QualitySettings::Reset();
    }

    void Draw() {
        renderer->Render(scene, {camera}, target);
        ASSERT_TRUE(renderer->backend().ReadPixels(pixels, width, height));
        window->Swap();
    }
    Color PixelAt(Vector2 screen) const {
        int x = Mathf::Clamp(static_cast<int>(screen.x), 0, width - 1);
        int y = Mathf::Clamp(static_cast<int>(screen.y), 0, height - 1);
        return pixels[static_cast<size_t>(y * width + x)].ToColor();
    }
    Color PixelAtWorld(Vector3 world) const { return PixelAt(camera.view.WorldToScreenPoint(world)); }
    /// A white ground with a cube 2.5 m above it, a sun at 45 degrees from -x (its shadow falls
    /// 2 to 3 m towards +x), seen from 30 m straight above.
    void ShadowScene(float ambient, float sunIntensity) {
        RenderSettings::ambientMode = AmbientMode::Flat;
        RenderSettings::ambientLight = Color(ambient, ambient, ambient);
        scene.sun.direction = Vector3{1.0f, -1.0f, 0.0f}.normalized();
        scene.sun.color = Color::white();
        scene.sun.intensity = sunIntensity;
        scene.sun.shadowStrength = 1.0f;
        shadeGround = MeshFactory::Plane(40, 40, 1);
        shadeCube = MeshFactory::Cube();
        shadeWhite = Material::Create(Color::white());
        shadeWhite->smoothness = 0.0f;
        scene.AddMesh(*shadeGround, *shadeWhite, Matrix4x4::identity());
        scene.AddMesh(*shadeCube, *shadeWhite, Matrix4x4::Translate({0, 2.5f, 0}));
        camera.view.position = {0, 30, 0};
        camera.view.rotation = Quaternion::Euler(90, 0, 0);
    }

    /// An unlit red unit cube at the origin under a sky of those colours, without a sun disc.
    void RedCubeUnderSky(Color top, Color horizon, Color bottom) {
        RenderSettings::skyTopColor = top;
        RenderSettings::skyHorizonColor = horizon;
        RenderSettings::skyBottomColor = bottom;
        RenderSettings::skySunDisc = false;
        redCube = MeshFactory::Cube();
        red = Material::Create(Color::red(), ShadingModel::Unlit);
        scene.AddMesh(*redCube, *red, Matrix4x4::identity());
    }

    static inline std::unique_ptr<Window> window;
    static inline std::string skipReason;
    std::unique_ptr<RenderPipeline> renderer;
    FrameTarget target;
    CameraDraw camera;
    RenderScene scene;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    std::shared_ptr<Mesh> shadeGround, shadeCube;
    std::shared_ptr<Material> shadeWhite;
    std::shared_ptr<Mesh> redCube;
    std::shared_ptr<Material> red;
};

void ExpectColor(Color actual, Color expected, float tolerance = 0.06f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(GlRendering, DrawsTheSkyAMeshAndTheOverlay) {
    RedCubeUnderSky(Color(0, 0, 1), Color(1, 1, 1), Color(0, 1, 0));
    auto yellow = std::make_shared<Texture2D>(2, 2, Color::yellow());
    // A quad whose upper half is clipped away.
    scene.overlay.AddQuad({10, 10, 40, 40}, Color::white(), yellow.get(), {0, 0, 1, 1}, {0, 0, 100, 30});
    Draw();
    ASSERT_EQ(width, target.width);
    ASSERT_EQ(height, target.height);

    ExpectColor(PixelAtWorld(Vector3::zero()), Color::red());
    Color top = PixelAt({width * 0.5f, height - 2.0f});
    Color bottom = PixelAt({width * 0.5f, 60.0f});
    EXPECT_GT(top.b, top.r + 0.3f) << "blue towards the top";
    EXPECT_GT(bottom.g, bottom.b + 0.3f) << "green towards the bottom";
    ExpectColor(PixelAt({20, 20}), Color::yellow());
    Color clipped = PixelAt({20, 40});
    EXPECT_LT(clipped.b + 0.3f, clipped.g + clipped.r) << "sky, not the clipped quad";
    EXPECT_GT(clipped.b, 0.3f);
    EXPECT_GE(renderer->stats().drawCalls, 3);
}

TEST_F(GlRendering, ASmallerOrMultisampledPictureFillsTheWholeScreen) {
    RedCubeUnderSky(Color(0, 0, 1), Color(0, 0, 1), Color(0, 0, 1));
    struct Case {
        float renderScale;
        int antiAliasing;
    };
    for (Case c : {Case{1.0f, 0}, Case{0.5f, 0}, Case{0.3f, 0}, Case{0.5f, 4}, Case{1.0f, 4}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.renderScale << ", " << c.antiAliasing << "x");
        QualitySettings::renderScale = c.renderScale;
        QualitySettings::antiAliasing = c.antiAliasing;
        Draw();
        ExpectColor(PixelAtWorld(Vector3::zero()), Color::red());
        // Every corner of the game screen shows the sky: the picture covers it all.
        for (Vector2 corner : {Vector2{1, 1}, Vector2{width - 2.0f, 1}, Vector2{1, height - 2.0f},
                               Vector2{width - 2.0f, height - 2.0f}})
            ExpectColor(PixelAt(corner), Color(0, 0, 1));
        // The cube stands where the camera puts it, not shrunk into a corner.
        Color left = PixelAtWorld({-0.45f, 0.0f, -0.5f}), right = PixelAtWorld({0.45f, 0.0f, -0.5f});
        EXPECT_GT(left.r, 0.7f);
        EXPECT_GT(right.r, 0.7f);
    }
}

TEST_F(GlRendering, StillCastersKeepTheirShadowMapAndMovingOnesAreRedrawnOverIt) {
    ShadowScene(0.3f, 0.7f);
    const Color lit(0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f);
    const Color shadowed(0.3f, 0.3f, 0.3f);
    for (int frame = 0; frame < 3; ++frame) Draw();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0) << "nothing moved: the kept map is sampled";
    ExpectColor(PixelAtWorld({2.5f, 0, 0}), shadowed, 0.08f);
    ExpectColor(PixelAtWorld({-6, 0, 0}), lit);

    // The cube moves each frame; the ground's depth stays kept and the cube is drawn over it.
    for (float z : {-4.0f, -8.0f, -12.0f}) {
        SCOPED_TRACE(testing::Message() << "cube at z " << z);
        scene.meshes.clear();
        scene.AddMesh(*shadeGround, *shadeWhite, Matrix4x4::identity());
        scene.AddMesh(*shadeCube, *shadeWhite, Matrix4x4::Translate({0, 2.5f, z}));
        Draw();
        if (z < -4.0f) {
            EXPECT_EQ(renderer->stats().shadowDrawCalls, 1) << "only the cube is drawn";
        }
        ExpectColor(PixelAtWorld({2.5f, 0, z}), shadowed, 0.08f);
        // No shadow left behind where it was, in the still frames or the last one.
        ExpectColor(PixelAtWorld({2.5f, 0, 0}), lit);
        ExpectColor(PixelAtWorld({2.5f, 0, z + 4.0f}), lit);
        ExpectColor(PixelAtWorld({-6, 0, z}), lit);
    }

    // A camera that moves moves the light's box with it: every caster is drawn again.
    camera.view.position = {3, 30, -12};
    Draw();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 2);
    ExpectColor(PixelAtWorld({2.5f, 0, -12}), shadowed, 0.08f);

    // One step of the box (after a frame without one) while the cube moves on: the still map is
    // drawn anew for the new box at once, and the next frame draws the cube alone over it.
    Draw();
    for (float z : {4.0f, 6.0f}) {
        SCOPED_TRACE(testing::Message() << "stepped, cube at z " << z);
        if (z == 4.0f) camera.view.position = {3, 30, 8};
        scene.meshes.clear();
        scene.AddMesh(*shadeGround, *shadeWhite, Matrix4x4::identity());
        scene.AddMesh(*shadeCube, *shadeWhite, Matrix4x4::Translate({0, 2.5f, z}));
        Draw();
        EXPECT_EQ(renderer->stats().shadowDrawCalls, z == 4.0f ? 2 : 1);
        ExpectColor(PixelAtWorld({2.5f, 0, z}), shadowed, 0.08f);
        ExpectColor(PixelAtWorld({2.5f, 0, z - 2.0f}), lit);
    }
}

TEST_F(GlRendering, LightsShadowsAndFog) {
    ShadowScene(0.3f, 0.7f);

    Draw();
    // Lit ground: ambient 0.3 plus the sun at 45 degrees, 0.7 * cos 45.
    Color lit = PixelAtWorld({-6, 0, 0});
    ExpectColor(lit, Color(0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f));
    // The cube's shadow falls 2 to 3 m towards +x.
    Color shadowed = PixelAtWorld({2.5f, 0, 0});
    ExpectColor(shadowed, Color(0.3f, 0.3f, 0.3f), 0.08f);

    QualitySettings::shadows = false;
    Draw();
    ExpectColor(PixelAtWorld({2.5f, 0, 0}), lit);

    // Solid fog from 10 m: everything takes the fog colour.
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(1.0f, 0.0f, 1.0f);
    RenderSettings::fogStartDistance = 1.0f;
    RenderSettings::fogEndDistance = 10.0f;
    Draw();
    ExpectColor(PixelAtWorld({-6, 0, 0}), RenderSettings::fogColor);
}

TEST_F(GlRendering, GrassInTheShadeOfACubeIsDarkerInTheSameDrawCall) {
    ShadowScene(0.2f, 0.8f);
    // Flat "blades" a little above the ground in a row along x, so the camera above sees them whole.
    auto blade = MeshFactory::Plane(1, 1, 1);
    std::vector<GrassBlade> blades;
    for (int i = -8; i <= 8; ++i)
        blades.push_back({{static_cast<float>(i), 0.05f, 0.0f}, {1.6f, 1.0f}, 0.0f});
    auto records = std::make_shared<GraphicsBuffer>(static_cast<int>(blades.size()),
                                                    static_cast<int>(sizeof(GrassBlade)));
    records->SetData(std::span<const GrassBlade>(blades));
    GraphicsBuffer arguments(1, 5 * static_cast<int>(sizeof(uint32_t)));
    std::array<uint32_t, 5> args{static_cast<uint32_t>(blade->GetTriangles(0).size()),
                                 static_cast<uint32_t>(blades.size()), 0u, 0u, 0u};
    arguments.SetData(std::span<const uint32_t>(args));
    auto grass = Material::Create(Color::white(), ShadingModel::Lit, "Grass");
    grass->shader = "Grass";
    grass->SetBuffer("positionBuffer", records);
    grass->SetColor("_HealthyColor", Color(0.2f, 0.9f, 0.2f));
    grass->SetColor("_DryColor", Color(0.2f, 0.9f, 0.2f));
    ProceduralDraw draw;
    draw.mesh = blade.get();
    draw.material = grass.get();
    draw.arguments = &arguments;
    draw.worldBounds = Bounds(Vector3::zero(), {20, 4, 4});
    Draw();
    int withoutGrass = renderer->stats().drawCalls;
    scene.procedural.push_back(draw);

    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, withoutGrass + 1) << "all blades, shaded or not, in one call";
    // The cube's shadow falls 2 to 3 m towards +x; the blade at -6 is in the sun.
    Color sunny = PixelAtWorld({-6, 0.05f, 0});
    Color shaded = PixelAtWorld({2.5f, 0.05f, 0});
    EXPECT_GT(sunny.g, 0.4f) << "a blade, not the white ground";
    EXPECT_LT(sunny.r, sunny.g * 0.5f);
    EXPECT_LT(shaded.g, sunny.g * 0.6f) << "the shaded blade is darker";
    EXPECT_LT(shaded.r, shaded.g * 0.5f) << "still a blade";

    // Without the sun's shadows both blades light alike.
    QualitySettings::shadows = false;
    Draw();
    ExpectColor(PixelAtWorld({2.5f, 0.05f, 0}), PixelAtWorld({-6, 0.05f, 0}), 0.03f);
}

TEST_F(GlRendering, LowEndShadingLightsPerVertexLikeTheDefault) {
    // The low-end program drops specular and shadows only: a matte surface looks the same, and
    // so does a stretched and turned box (its normals are the inverse transpose's), on both faces.
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
    scene.sun.direction = Vector3{1.0f, -1.0f, 0.0f}.normalized();
    scene.sun.intensity = 0.7f;
    QualitySettings::shadows = false;
    auto ground = MeshFactory::Plane(40, 40, 4);
    auto box = MeshFactory::Cube();
    auto white = Material::Create(Color::white());
    white->smoothness = 0.0f;
    auto twoSided = Material::Create(Color::white());
    twoSided->smoothness = 0.0f;
    twoSided->cullMode = CullMode::Off;
    scene.AddMesh(*ground, *white, Matrix4x4::identity());
    scene.AddMesh(*box, *white,
                  Matrix4x4::TRS({-8, 2, 6}, Quaternion::Euler(0, 0, 30), Vector3{4.0f, 1.0f, 2.0f}));
    // Seen from below, the flipped sheet shows its back face.
    scene.AddMesh(*ground, *twoSided,
                  Matrix4x4::TRS({8, 3, 6}, Quaternion::Euler(180, 0, 0), Vector3{0.1f, 1.0f, 0.1f}));
    camera.view.position = {0, 30, 0};
    camera.view.rotation = Quaternion::Euler(90, 0, 0);
    const Vector3 spots[] = {{-6, 0, -6}, {-8, 2.5f, 6}, {8, 3, 6}};
    Draw();
    std::vector<Color> perPixel;
    for (Vector3 spot : spots) perPixel.push_back(PixelAtWorld(spot));
    QualitySettings::vertexLighting = true;
    Draw();
    for (size_t i = 0; i < std::size(spots); ++i) ExpectColor(PixelAtWorld(spots[i]), perPixel[i], 0.03f);
    ExpectColor(perPixel[0], Color(0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f, 0.3f + 0.7f * 0.7071f));
}

/// Green one-metre blades every 0.25 m over a square of 40 x 40, centred at (0, 0, centreZ), for
/// each centre; one grass draw in the scene.
struct GrassField {
    // Records as the grass program reads them: position, width and height, colour blend.
    struct Blade {
        Vector3 position;
        Vector2 size;
        float colorLerp;
    };
    std::vector<Blade> blades;
    std::shared_ptr<GraphicsBuffer> records;
    std::shared_ptr<Mesh> blade = std::make_shared<Mesh>("Blade");
    std::shared_ptr<Material> material = Material::Create(Color::white());
    GraphicsBuffer arguments{1, 5 * sizeof(uint32_t)};

    GrassField(RenderScene& scene, std::initializer_list<float> centresZ) {
        for (float centre : centresZ)
            for (int z = 0; z < 40; ++z)
                for (int x = 0; x < 40; ++x)
                    blades.push_back(
                        {{x * 0.25f - 5.0f, 0.0f, centre + z * 0.25f - 5.0f}, {0.6f, 1.0f}, 0.0f});
        records = std::make_shared<GraphicsBuffer>(static_cast<int>(blades.size()), 24);
        records->SetData(std::span<const Blade>(blades));
        blade->SetVertices({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
        blade->SetTriangles({0, 2, 1});
        material->shader = "Grass";
        material->SetBuffer("positionBuffer", records);
        material->SetColor("_HealthyColor", Color(0.0f, 1.0f, 0.0f));
        material->SetColor("_DryColor", Color(0.0f, 1.0f, 0.0f));
        std::array<uint32_t, 5> args{3, static_cast<uint32_t>(blades.size()), 0, 0, 0};
        arguments.SetData(std::span<const uint32_t>(args));
        ProceduralDraw draw;
        draw.mesh = blade.get();
        draw.material = material.get();
        draw.arguments = &arguments;
        draw.worldBounds = Bounds(Vector3::zero(), Vector3{12.0f, 3.0f, 400.0f});
        scene.procedural.push_back(draw);
    }
};

bool Green(Color c) {
    return c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}

TEST_F(GlRendering, GrassBladesDrawInOneCallUploadedOnce) {
    GrassField field(scene, {0.0f});
    RenderSettings::skySunDisc = false;
    camera.view.position = {0, 6, -12};
    camera.view.rotation = Quaternion::Euler(25, 0, 0);
    Draw();
    EXPECT_GE(renderer->stats().uploads, 1);
    Draw();
    EXPECT_EQ(renderer->stats().uploads, 0) << "the blades stay on the GPU";
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().instances, static_cast<int>(field.blades.size()));
    EXPECT_TRUE(Green(PixelAtWorld({0.0f, 0.3f, 0.0f}))) << "the field is green";
}

TEST_F(GlRendering, GrassDrawDistanceLeavesFarBladesOutOfTheSameCall) {
    // A near field and a far one, both in view; the far one lies past a 30 m draw distance.
    GrassField field(scene, {0.0f, 60.0f});
    RenderSettings::skySunDisc = false;
    camera.view.position = {0, 6, -12};
    camera.view.rotation = Quaternion::Euler(12, 0, 0);
    const Vector3 near{0.0f, 0.3f, 0.0f}, far{0.0f, 0.3f, 60.0f};
    struct Case {
        float distance;
        bool farDrawn;
    };
    for (Case c : {Case{0.0f, true}, Case{30.0f, false}, Case{200.0f, true}}) {
        SCOPED_TRACE(c.distance);
        QualitySettings::grassDrawDistance = c.distance;
        Draw();
        EXPECT_EQ(renderer->stats().batches, 1) << "one draw whatever the distance";
        EXPECT_TRUE(Green(PixelAtWorld(near)));
        EXPECT_EQ(Green(PixelAtWorld(far)), c.farDrawn);
    }
    EXPECT_EQ(renderer->stats().uploads, 0) << "a draw distance draws a run of the same buffer";
}

TEST_F(GlRendering, ManyCopiesCostOneCallAndBrokenMeshesAreSkipped) {
    auto cube = MeshFactory::Cube({0.2f, 0.2f, 0.2f});
    auto blue = Material::Create(Color::blue(), ShadingModel::Unlit);
    for (int i = 0; i < 200; ++i) {
        scene.AddMesh(*cube, *blue,
                      Matrix4x4::Translate({(i % 20) * 0.3f - 3.0f, (i / 20) * 0.3f - 1.5f, 5.0f}));
    }
    auto broken = MeshFactory::Cube();
    std::vector<uint32_t> bad = broken->GetTriangles();
    bad[0] = 1000;
    broken->SetTriangles(bad);
    scene.AddMesh(*broken, *blue, Matrix4x4::identity());
    QualitySettings::shadows = false;
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    Draw();
    Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogType::Error, "index out of range"));
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().instances, 200);
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // the cubes and the sky
    ExpectColor(PixelAtWorld({-3.0f, -1.5f, 5.0f}), Color::blue());
}

TEST_F(GlRendering, AssetsOutliveTheBackendSafely) {
    auto cube = MeshFactory::Cube();
    auto mat = Material::Create(Color::green(), ShadingModel::Unlit);
    mat->mainTexture = std::make_shared<Texture2D>(4, 4, Color::white());
    scene.AddMesh(*cube, *mat, Matrix4x4::identity());
    Draw();
    ASSERT_NE(cube->gpuResource(), nullptr);
    // A new backend rebuilds what the old one uploaded.
    renderer = std::make_unique<RenderPipeline>(std::make_unique<GlRenderBackend>());
    Draw();
    ExpectColor(PixelAtWorld(Vector3::zero()), Color::green());
    renderer.reset();
    cube.reset();  // its GPU buffers belong to a backend that is gone: dropped without GL calls
    mat.reset();
}

}  // namespace
