#include <gtest/gtest.h>

#include <memory>

#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderPipeline.h"

using namespace Engine;

namespace {

class RenderPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        QualitySettings::Reset();
        camera.view.position = {0, 0, -10};
        camera.view.rotation = Quaternion::identity();
        camera.view.pixelRect = {0, 0, 1080, 1920};
    }
    void TearDown() override {
        RenderSettings::Reset();
        QualitySettings::Reset();
    }

    DrawItem& Add(const Mesh& mesh, const Material& material, Vector3 at) {
        return scene.AddMesh(mesh, material, Matrix4x4::Translate(at));
    }

    std::shared_ptr<Mesh> cube = MeshFactory::Cube();
    std::shared_ptr<Mesh> sphere = MeshFactory::Sphere();
    std::shared_ptr<Material> red = Material::Create(Color::red());
    std::shared_ptr<Material> blue = Material::Create(Color::blue());
    RenderScene scene;
    CameraDraw camera;
};

TEST_F(RenderPipelineTest, SameMeshAndMaterialGoOutAsOneInstancedBatch) {
    for (int i = 0; i < 100; ++i) {
        const Mesh& m = i % 2 == 0 ? *cube : *sphere;
        const Material& mat = i % 3 == 0 ? *red : *blue;
        DrawItem& d =
            Add(m, mat, {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 20.0f});
        d.color = Color(static_cast<float>(i) / 100.0f, 0, 0);  // per-instance colour keeps the batch
    }
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.opaque.size(), 4u);
    size_t instances = 0;
    for (const MeshBatch& b : pass.opaque) {
        for (const InstanceData& i : b.instances) {
            // Every instance of a batch shares its mesh and material.
            int index = Mathf::RoundToInt(i.color.r * 100.0f);
            EXPECT_EQ(b.mesh, index % 2 == 0 ? cube.get() : sphere.get());
            EXPECT_EQ(b.material, index % 3 == 0 ? red.get() : blue.get());
        }
        instances += b.instances.size();
    }
    EXPECT_EQ(instances, 100u);
}

TEST_F(RenderPipelineTest, MaterialsWithoutInstancingDrawOneByOne) {
    red->enableInstancing = false;
    for (int i = 0; i < 5; ++i) Add(*cube, *red, {0, 0, 10.0f + i});
    for (int i = 0; i < 5; ++i) Add(*cube, *blue, {0, 0, 10.0f + i});
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    EXPECT_EQ(pass.opaque.size(), 6u);
}

TEST_F(RenderPipelineTest, TransparentThingsAreSortedFarToNearAfterOpaqueOnes) {
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    glass->SetRenderingMode(RenderingMode::Transparent);
    EXPECT_EQ(glass->renderQueue, RenderQueue::Transparent);
    EXPECT_FALSE(glass->zWrite());
    auto smoke = glass->Clone();
    for (float z : {12.0f, 40.0f, 25.0f}) Add(*cube, *glass, {0, 0, z}).color = Color(z, 0, 0);
    Add(*cube, *red, {0, 0, 30});
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.opaque.size(), 1u);
    // Neighbours in the far-to-near order share a batch; instances draw in that order.
    ASSERT_EQ(pass.transparent.size(), 1u);
    ASSERT_EQ(pass.transparent[0].instances.size(), 3u);
    EXPECT_FLOAT_EQ(pass.transparent[0].instances[0].color.r, 40.0f);
    EXPECT_FLOAT_EQ(pass.transparent[0].instances[1].color.r, 25.0f);
    EXPECT_FLOAT_EQ(pass.transparent[0].instances[2].color.r, 12.0f);

    // Another transparent material in between splits the run.
    Add(*cube, *smoke, {0, 0, 30});
    pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_EQ(pass.transparent[0].instances.size(), 1u);
    EXPECT_EQ(pass.transparent[1].material, smoke.get());
    EXPECT_EQ(pass.transparent[2].instances.size(), 2u);

    // Swapping back to opaque restores the queue and depth writes.
    glass->SetRenderingMode(RenderingMode::Opaque);
    EXPECT_EQ(glass->renderQueue, RenderQueue::Geometry);
    EXPECT_TRUE(glass->zWrite());
}

TEST_F(RenderPipelineTest, CullsByLayerMaskAndFrustum) {
    Add(*cube, *red, {0, 0, 10}).layer = 0;
    Add(*cube, *red, {0, 0, 10}).layer = 5;
    Add(*cube, *red, {0, 0, -30});   // behind the camera
    Add(*cube, *red, {500, 0, 10});  // far to the side
    camera.cullingMask = ~(1u << 5);
    RenderStats counters;
    CameraPass pass = RenderPipeline::BuildPass(scene, camera, &counters);
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].instances.size(), 1u);
    EXPECT_EQ(counters.visibleMeshes, 1);
    EXPECT_EQ(counters.culledMeshes, 3);
}

TEST_F(RenderPipelineTest, FarMeshesDrawTheirCoarserStandInsByHeightInThePicture) {
    // A unit cube seen by a 60 degree camera on a 1920 pixel screen stands about 2880 / d pixels
    // tall at d metres; its stand-ins take over under 100 and under 20 pixels of the picture
    // drawn (a smaller one, scaled up, shows no more detail than its own pixels hold).
    auto coarse = MeshFactory::Cube();
    auto coarsest = MeshFactory::Cube();
    coarse->SetLod(coarsest, 20.0f);
    cube->SetLod(coarse, 100.0f);
    struct Case {
        float z;
        float renderScale;
        const Mesh* drawn;
        float lodScale = 1.0f;
    };
    const Case cases[] = {
        {10.0f, 1.0f, cube.get()},            // ~148 px
        {50.0f, 1.0f, coarse.get()},          // ~48 px
        {200.0f, 1.0f, coarsest.get()},       // ~14 px
        {10.0f, 0.5f, coarse.get()},          // ~74 px of a half-size picture
        {10.0f, 0.3f, coarse.get()},          // ~44 px of the low-end's smallest
        {5.0f, 0.6f, cube.get()},             // ~120 px of a 60 % picture
        {50.0f, 0.3f, coarsest.get()},        // ~14 px
        {10.0f, 0.5f, coarsest.get(), 0.2f},  // the share and the picture both: ~15 px
        {10.0f, 1.0f, coarse.get(), 0.6f},    // picked as ~89 px
        {50.0f, 1.0f, coarsest.get(), 0.4f},  // picked as ~19 px
        {10.0f, 1.0f, cube.get(), -3.0f},     // a broken share picks as the default does
    };
    for (const Case& c : cases) {
        scene.Clear();
        QualitySettings::renderScale = c.renderScale;
        QualitySettings::lodScale = c.lodScale;
        Add(*cube, *red, {0, 0, c.z});
        CameraPass pass = RenderPipeline::BuildPass(scene, camera);
        ASSERT_EQ(pass.opaque.size(), 1u) << c.z;
        EXPECT_EQ(pass.opaque[0].mesh, c.drawn) << "z " << c.z << " scale " << c.renderScale;
    }
    QualitySettings::lodScale = 1.0f;
    // Neighbours at different distances split into one batch per stand-in; shadows follow them.
    scene.Clear();
    QualitySettings::renderScale = 1.0f;
    Add(*cube, *red, {0, 0, 10});
    Add(*cube, *red, {1, 0, 10});
    Add(*cube, *red, {0, 0, 50});
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.opaque.size(), 2u);
    EXPECT_EQ(pass.opaque[0].instances.size() + pass.opaque[1].instances.size(), 3u);
    for (const MeshBatch& b : pass.shadowCasters) EXPECT_NE(b.mesh, coarsest.get());
    // A mesh cannot stand in for itself.
    coarse->SetLod(coarse, 50.0f);
    EXPECT_EQ(coarse->lod(), nullptr);
}

TEST_F(RenderPipelineTest, MeshesUnderAPixelTallAreNotDrawn) {
    // A 1 cm cube 50 m away stands about half a pixel tall; a 3 cm one, 1.7 pixels on the
    // screen but under one in a picture drawn at 50 %.
    scene.AddMesh(*cube, *red, Matrix4x4::TRS({0, 0, 40}, Quaternion::identity(), Vector3::one() * 0.01f));
    Add(*cube, *red, {0, 0, 40});
    RenderStats counters;
    CameraPass pass = RenderPipeline::BuildPass(scene, camera, &counters);
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].instances.size(), 1u);
    EXPECT_EQ(counters.culledMeshes, 1);
    QualitySettings::smallObjectPixels = 0.0f;
    pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].instances.size(), 2u);
    QualitySettings::smallObjectPixels = 1.0f;
    scene.Clear();
    scene.AddMesh(*cube, *red, Matrix4x4::TRS({0, 0, 40}, Quaternion::identity(), Vector3::one() * 0.03f));
    EXPECT_EQ(RenderPipeline::BuildPass(scene, camera).opaque.size(), 1u);
    QualitySettings::renderScale = 0.5f;
    EXPECT_TRUE(RenderPipeline::BuildPass(scene, camera).opaque.empty());
}

TEST_F(RenderPipelineTest, ShadowCastersGroupByMeshAndLeaveOutTransparentAndNonCasters) {
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    glass->SetRenderingMode(RenderingMode::Transparent);
    Add(*cube, *red, {0, 0, 10});
    Add(*cube, *blue, {2, 0, 10});
    Add(*cube, *glass, {4, 0, 10});
    Add(*sphere, *red, {0, 2, 10}).castShadows = false;
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_TRUE(pass.shadows);
    ASSERT_EQ(pass.shadowCasters.size(), 1u);
    EXPECT_EQ(pass.shadowCasters[0].mesh, cube.get());
    EXPECT_EQ(pass.shadowCasters[0].instances.size(), 2u);

    // Off in the quality settings, off on the sun, or a camera without shadows: no shadow pass.
    QualitySettings::shadows = false;
    EXPECT_FALSE(RenderPipeline::BuildPass(scene, camera).shadows);
    QualitySettings::shadows = true;
    scene.sun.shadows = false;
    EXPECT_FALSE(RenderPipeline::BuildPass(scene, camera).shadows);
    scene.sun.shadows = true;
    camera.renderShadows = false;
    EXPECT_FALSE(RenderPipeline::BuildPass(scene, camera).shadows);
}

TEST_F(RenderPipelineTest, OnlyReceiversInsideTheShadowMapsBoxSampleIt) {
    // Near the camera, far beyond the shadow distance (still in view), and near but opting out.
    QualitySettings::shadowDistance = 40.0f;
    camera.view.farClipPlane = 1000.0f;
    Add(*cube, *red, {0, 0, 10});
    Add(*cube, *red, {0, 0, 600});
    Add(*cube, *red, {1, 0, 10}).receiveShadows = false;
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_TRUE(pass.shadows);
    size_t receiving = 0, notReceiving = 0;
    for (const MeshBatch& b : pass.opaque)
        (b.receiveShadows ? receiving : notReceiving) += b.instances.size();
    EXPECT_EQ(receiving, 1u);
    EXPECT_EQ(notReceiving, 2u);
    // The far one still casts nothing into a map that does not reach it, and the near ones cast.
    ASSERT_EQ(pass.shadowCasters.size(), 1u);
    EXPECT_EQ(pass.shadowCasters[0].instances.size(), 2u);

    // Without the sun's shadows the flag stays as asked.
    QualitySettings::shadows = false;
    receiving = 0;
    for (const MeshBatch& b : RenderPipeline::BuildPass(scene, camera).opaque)
        if (b.receiveShadows) receiving += b.instances.size();
    EXPECT_EQ(receiving, 2u);
}

TEST_F(RenderPipelineTest, ShadowMapCoversTheViewNearTheCamera) {
    camera.view.rotation = Quaternion::Euler(20, 0, 0);
    Matrix4x4 m = RenderPipeline::ShadowMatrix(camera.view, Vector3{0.3f, -1, 0.2f}, 60.0f, 2048);
    Frustum box = Frustum::FromMatrix(m);
    // Points the camera sees within the shadow distance fall inside the map.
    for (float d : {1.0f, 20.0f, 55.0f}) {
        for (Vector2 vp : {Vector2{0.5f, 0.5f}, Vector2{0.02f, 0.02f}, Vector2{0.98f, 0.98f}}) {
            EXPECT_TRUE(box.Contains(camera.view.ViewportToWorldPoint({vp.x, vp.y, d}))) << d;
        }
    }
    EXPECT_FALSE(box.Contains(camera.view.ViewportToWorldPoint({0.5f, 0.5f, 400.0f})));
}

TEST_F(RenderPipelineTest, ShadowMapHoldsStillWhileTheCameraMovesALittleAndCoversItsView) {
    camera.view.rotation = Quaternion::Euler(20, 0, 0);
    const Vector3 sun{0.3f, -1, 0.2f};
    // Flying on along z: the map keeps its box for several frames at a time, then steps on,
    // and what the camera sees within the shadow distance is always inside it.
    int changes = 0;
    Matrix4x4 previous = RenderPipeline::ShadowMatrix(camera.view, sun, 60.0f, 2048);
    for (int frame = 1; frame <= 60; ++frame) {
        camera.view.position = {0, 0, frame * 0.5f};
        Matrix4x4 m = RenderPipeline::ShadowMatrix(camera.view, sun, 60.0f, 2048);
        if (m.m != previous.m) ++changes;
        previous = m;
        Frustum box = Frustum::FromMatrix(m);
        for (float d : {1.0f, 30.0f, 59.0f}) {
            for (Vector2 vp :
                 {Vector2{0.01f, 0.01f}, Vector2{0.99f, 0.01f}, Vector2{0.01f, 0.99f}, Vector2{0.99f, 0.99f}})
                EXPECT_TRUE(box.Contains(camera.view.ViewportToWorldPoint({vp.x, vp.y, d})))
                    << "frame " << frame << " at " << d << " m";
        }
    }
    EXPECT_GT(changes, 2);
    EXPECT_LT(changes, 20);
}

TEST_F(RenderPipelineTest, ParticlesAndRibbonsAreCulledAndSorted) {
    auto smoke = Material::Create(Color::white(), ShadingModel::Unlit);
    for (float z : {10.0f, 50.0f, -40.0f}) {
        ParticleDraw p;
        p.material = smoke.get();
        ParticleInstance one;
        one.position = {0, 0, z};
        p.instances.push_back(one);
        p.worldBounds = Bounds({0, 0, z}, Vector3::one());
        scene.particles.push_back(p);
    }
    scene.AddRibbon(*smoke, {{{0, 0, 5}, 0.5f}, {{0, 0, 8}, 0.5f}, {{0, 1, 9}, 0.5f}});
    scene.AddRibbon(*smoke, {{{0, 0, 5}, 0.5f}});  // a single point is not a ribbon
    CameraPass pass = RenderPipeline::BuildPass(scene, camera);
    ASSERT_EQ(pass.particles.size(), 2u);
    EXPECT_FLOAT_EQ(pass.particles[0]->instances[0].position.z, 50.0f);
    ASSERT_EQ(pass.ribbons.size(), 1u);
    EXPECT_EQ(pass.ribbons[0].vertexCount, 12u);
    EXPECT_EQ(pass.ribbonVertices.size(), 12u);
}

TEST_F(RenderPipelineTest, NullBackendCountsAFrameAndDrawsNothing) {
    auto backend = std::make_unique<NullRenderBackend>();
    NullRenderBackend* null = backend.get();
    RenderPipeline renderer(std::move(backend));
    for (int i = 0; i < 10; ++i) Add(*cube, *red, {static_cast<float>(i) * 0.5f, 0, 10});
    Add(*sphere, *blue, {0, 3, 10});
    scene.meshes.push_back(DrawItem{});  // nothing to draw: skipped
    scene.overlay.AddQuad({10, 10, 100, 100}, Color::white());
    CameraDraw second = camera;
    second.depth = 1;
    second.clearFlags = CameraClearFlags::Depth;
    renderer.Render(scene, {second, camera}, FrameTarget{});
    EXPECT_EQ(null->framesBegun(), 1);
    const RenderStats& s = renderer.stats();
    // Per camera: two batches and two shadow batches, one sky for the first; one overlay batch.
    EXPECT_EQ(s.batches, 4);
    EXPECT_EQ(s.shadowDrawCalls, 4);
    EXPECT_EQ(s.drawCalls, 4 + 4 + 1 + 1);
    EXPECT_EQ(s.instances, 2 * 11);
    EXPECT_EQ(s.overlayBatches, 1);
    EXPECT_EQ(s.visibleMeshes, 22);
    std::vector<Color32> pixels;
    int w = -1, h = -1;
    EXPECT_FALSE(renderer.backend().ReadPixels(pixels, w, h));
    EXPECT_TRUE(pixels.empty());
    EXPECT_FALSE(renderer.backend().drawsPixels());

    // An empty scene and no cameras are fine too.
    RenderScene empty;
    renderer.Render(empty, {}, FrameTarget{});
    EXPECT_EQ(renderer.stats().drawCalls, 0);
}

TEST_F(RenderPipelineTest, LightingSnapshotFollowsRenderSettings) {
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = Color(0.2f, 0.3f, 0.4f);
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f);
    RenderSettings::fogStartDistance = 40.0f;
    RenderSettings::fogEndDistance = 10.0f;  // an end before the start stays usable
    FrameLighting l = FrameLighting::FromSettings(scene.sun);
    EXPECT_EQ(l.ambientSky, RenderSettings::ambientLight);
    EXPECT_EQ(l.ambientGround, RenderSettings::ambientLight);
    EXPECT_EQ(l.fogColor, RenderSettings::fogColor);
    EXPECT_FLOAT_EQ(l.fogStart, 40.0f);
    EXPECT_GT(l.fogEnd, l.fogStart);
    EXPECT_EQ(RenderSettings::AmbientAt(Vector3::down()), Color(0.2f, 0.3f, 0.4f));
    RenderSettings::ambientMode = AmbientMode::Trilight;
    EXPECT_EQ(RenderSettings::AmbientAt(Vector3::down()), RenderSettings::ambientGroundColor);
    EXPECT_EQ(RenderSettings::AmbientAt(Vector3::right()), RenderSettings::ambientEquatorColor);
}

}  // namespace
