/*
 * Checks how rendering components on GameObjects turn into what gets drawn. Most tests build a
 * small scene, call Gather and inspect the collected meshes, cameras, sun, particles and ribbons;
 * the others run whole frames with a null backend and read the statistics. Components that live
 * over time, such as particles and trails, are moved on by ticking the frame loop. The frame loop,
 * render settings and screen are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/ParticleSystemRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/TrailRenderer.h"

using namespace Engine;

namespace {

class RenderComponents : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so that state left by another suite in the same
    // program cannot leak in.
    void SetUp() override {
        FrameLoop::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Some tests install a backend and some do not; taking it out here covers both, also when
        // an assertion ends a test early.
        RenderSystem::Uninstall();
        FrameLoop::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(true);
    }
    // The default is 0.02 s per frame, so 50 frames make one second of game time. Several expected
    // counts depend on that.
    static void Tick(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) FrameLoop::Tick(dt);
    }
    // Clears both lists first, so they describe the world as it is now and not an earlier call as
    // well.
    static void Gather() {
        scene.Clear();
        cameras.clear();
        RenderSystem::Gather(scene, cameras);
    }
    static GameObject* MainCamera(Vector3 at = {0, 0, -10}) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag is what lets Camera::main find this camera.
        go->SetTag("MainCamera");
        go->transform()->SetPosition(at);
        go->AddComponent<Camera>();
        return go;
    }
    // Shared by the tests and not cleared between them, so call Gather before reading. The items
    // hold plain pointers to meshes and materials, so gather again after destroying or replacing
    // any.
    static inline RenderScene scene;
    static inline std::vector<CameraDraw> cameras;
};

TEST_F(RenderComponents, MeshRenderersDrawWhileEnabledAndActive) {
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    cube->transform()->SetPosition({1, 2, 3});
    cube->SetLayer(4);
    Gather();
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].layer, 4);
    EXPECT_EQ(scene.meshes[0].worldBounds.center, Vector3(1, 2, 3));
    // Primitives of one type share a single mesh, which is what later lets them be drawn in one
    // batch.
    EXPECT_EQ(scene.meshes[0].mesh, Primitives::SharedMesh(PrimitiveType::Cube).get());

    auto* r = cube->GetComponent<MeshRenderer>();
    // Three separate ways to leave the drawing follow: a disabled renderer, an inactive object and
    // a missing mesh. Each is undone before the next, so every check rests on one cause.
    r->SetEnabled(false);
    Gather();
    EXPECT_TRUE(scene.meshes.empty());
    r->SetEnabled(true);
    cube->SetActive(false);
    Gather();
    EXPECT_TRUE(scene.meshes.empty());
    cube->SetActive(true);
    cube->GetComponent<MeshFilter>()->sharedMesh = nullptr;
    Gather();
    EXPECT_TRUE(scene.meshes.empty()) << "no mesh, nothing drawn";
}

TEST_F(RenderComponents, OwnMaterialCopiesLeaveOtherRenderersAlone) {
    auto shared = Material::Create(Color::white());
    GameObject* a = Primitives::CreateWithMesh("A", MeshFactory::Cube(), shared);
    GameObject* b = Primitives::CreateWithMesh("B", Primitives::SharedMesh(PrimitiveType::Cube), shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    // The first call to material() copies the shared material and puts the copy in its place on
    // this renderer. Later calls return the same copy, so changing its colour cannot reach the
    // other renderer.
    Material* own = ra->material();
    ASSERT_NE(own, shared.get());
    own->color = Color::red();
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(ra->sharedMaterial().get(), own);
    EXPECT_EQ(ra->material(), own) << "made once";
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), shared);

    // A property block recolours without a copy.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    b->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    Gather();
    ASSERT_EQ(scene.meshes.size(), 2u);
    // The order of the items is left open, so each is recognised by its material. The property
    // block's green wins over the white of the material it is drawn with.
    for (const DrawItem& d : scene.meshes) {
        EXPECT_EQ(d.color, d.material == own ? Color::red() : Color::green());
    }
}

TEST_F(RenderComponents, SubMeshesTakeTheirOwnMaterials) {
    auto mesh = MeshFactory::Cube();
    // The indices are copied out before the next line replaces those of sub-mesh 0, as both parts
    // are cut from them.
    std::vector<uint32_t> all = mesh->GetTriangles();
    // Six indices are two triangles; the rest go to sub-mesh 1, which this adds.
    mesh->SetTriangles(std::vector<uint32_t>(all.begin(), all.begin() + 6), 0);
    mesh->SetTriangles(std::vector<uint32_t>(all.begin() + 6, all.end()), 1);
    GameObject* go = Primitives::CreateWithMesh("Two", mesh, Material::Create(Color::red()));
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetSharedMaterials({Material::Create(Color::red()), Material::Create(Color::blue())});
    r->shadowCastingMode = ShadowCastingMode::Off;
    Gather();
    ASSERT_EQ(scene.meshes.size(), 2u);
    EXPECT_EQ(scene.meshes[1].submesh, 1);
    EXPECT_EQ(scene.meshes[1].color, Color::blue());
    EXPECT_FALSE(scene.meshes[0].castShadows);
    // With one material for two sub-meshes, the second has none to draw with.
    r->SetSharedMaterials({Material::Create(Color::red())});
    Gather();
    EXPECT_EQ(scene.meshes.size(), 1u) << "a sub-mesh without a material is skipped";
}

TEST_F(RenderComponents, CamerasFollowTheirTransformAndTheScreen) {
    GameObject* cam = MainCamera({0, 5, -10});
    auto* c = cam->GetComponent<Camera>();
    EXPECT_EQ(Camera::main(), c);
    GameObject* other = GameObject::Create("Other");
    // This camera has no tag, so it counts among the cameras but cannot become the main one.
    other->AddComponent<Camera>()->depth = -1;
    EXPECT_EQ(Camera::allCamerasCount(), 2);

    Screen::SetSize(540, 960);
    // The rect is in fractions of the screen: half of 540 is 270 and half of 960 is 480.
    c->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(c->pixelRect(), Rect(270, 0, 270, 480));
    // The point lies straight ahead of the camera, so it lands in the middle of the rect: 270 +
    // 135 = 405 across, 240 up, and 20 units deep.
    Vector3 screen = c->WorldToScreenPoint({0, 5, 10});
    EXPECT_NEAR(screen.x, 405.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 240.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 20.0f, 1e-3f);
    Ray ray = c->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(Vector3::Dot(ray.direction, Vector3::forward()), 1.0f, 1e-5f);

    Gather();
    ASSERT_EQ(cameras.size(), 2u);
    cam->SetActive(false);
    // An inactive camera is neither main nor counted, and the untagged one does not take its
    // place.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    Object::DestroyImmediate(other);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(RenderComponents, TheFirstDirectionalLightIsTheSun) {
    Gather();
    EXPECT_EQ(scene.sun.direction, RenderSettings::sun.direction) << "no light: the settings' sun";
    GameObject* sun = GameObject::Create("Sun");
    // A light shines along its forward axis, so a pitch of 90 degrees points it straight down.
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = Color::yellow();
    light->intensity = 1.3f;
    light->shadows = LightShadows::None;
    Gather();
    EXPECT_EQ(scene.sun.direction, Vector3::down());
    EXPECT_EQ(scene.sun.color, Color::yellow());
    EXPECT_FLOAT_EQ(scene.sun.intensity, 1.3f);
    EXPECT_FALSE(scene.sun.shadows);
    light->SetEnabled(false);
    // A disabled light is passed over even though its object is still active.
    EXPECT_EQ(Light::FirstDirectional(), nullptr);
}

TEST_F(RenderComponents, ParticleSystemsSimulateOnGameTimeAndStopWithTheirObject) {
    GameObject* go = GameObject::Create("Sparks");
    ParticleSystem* ps = nullptr;
    {
        ActivationBatch batch;
        ps = go->AddComponent<ParticleSystem>();
        // The lifetime is far longer than the test, so no particle dies and the count equals the
        // number emitted.
        ps->main().startLifetime = 100.0f;
        ps->emission().rateOverTime = 10.0f;
    }
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    Tick(50);
    // 50 frames of 0.02 s at 10 particles per second.
    EXPECT_EQ(ps->particleCount(), 10);

    Time::SetTimeScale(0.0f);
    Tick(50);
    EXPECT_EQ(ps->particleCount(), 10) << "paused game time";
    // With unscaled time the system runs on while the game clock stands still, so another second
    // adds ten more.
    ps->useUnscaledTime = true;
    Tick(50);
    EXPECT_EQ(ps->particleCount(), 20);
    Time::SetTimeScale(1.0f);

    Gather();
    ASSERT_EQ(scene.particles.size(), 1u) << "drawn with the defaults without a renderer";
    EXPECT_EQ(scene.particles[0].material, ParticleSystemRenderer::defaultMaterial().get());
    EXPECT_EQ(scene.particles[0].instances.size(), 20u);

    // Deactivating drops the live particles, and activating again restarts the system without a
    // call to Play.
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderComponents, ParticlesFallWithThePhysicsWorldsGravity) {
    // The game's gravity is 40 m/s^2, and a gravity volume may turn it: falling sparks follow it.
    Physics::ResetSettings();
    // The second vector also has length 40 (24, 32, 40) but points sideways, so a system that used
    // only the strength or only the y axis would fail.
    for (Vector3 g : {Vector3(0.0f, -40.0f, 0.0f), Vector3(24.0f, 0.0f, 32.0f)}) {
        Physics::SetGravity(g);
        GameObject* go = GameObject::Create("Debris");
        ParticleSystem* ps = nullptr;
        {
            ActivationBatch batch;
            ps = go->AddComponent<ParticleSystem>();
            ps->main().startLifetime = 100.0f;
            // No start speed, no shape and no steady emission: the one particle from Emit starts
            // at rest, so its velocity after a second is the gravity itself.
            ps->main().startSpeed = 0.0f;
            ps->main().gravityModifier = 1.0f;
            ps->emission().rateOverTime = 0.0f;
            ps->shape().enabled = false;
        }
        ps->Emit(1);
        Tick(50);  // one second
        ASSERT_EQ(ps->particleCount(), 1);
        Vector3 v = ps->simulation().particles()[0].velocity;
        // The tolerance of 1 leaves room for one frame more or less, which is 40 * 0.02 = 0.8 m/s.
        EXPECT_NEAR(v.x, g.x, 1.0f);
        EXPECT_NEAR(v.y, g.y, 1.0f);
        EXPECT_NEAR(v.z, g.z, 1.0f);
        Object::DestroyImmediate(go);
    }
    // The fixture does not reset the physics settings, so the test puts them back itself.
    Physics::ResetSettings();
}

TEST_F(RenderComponents, ParticleSystemsActWithTheirChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    ParticleSystem* a = root->AddComponent<ParticleSystem>();
    ParticleSystem* b = child->AddComponent<ParticleSystem>();
    // Stop, Play and Clear reach the children by default. Passing false, as below, keeps the call
    // to the one system, and a child never starts its parent.
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    b->Play(false);
    EXPECT_FALSE(a->isPlaying());
    a->Play();
    EXPECT_TRUE(a->isPlaying());
    // With both rates at zero, the particles counted from here on come from Emit.
    b->emission().rateOverTime = 0.0f;
    a->emission().rateOverTime = 0.0f;
    b->Emit(3);
    EXPECT_TRUE(a->IsAlive());
    a->Clear();
    EXPECT_EQ(b->particleCount(), 0);

    // A renderer of its own takes over the drawing.
    auto* r = child->AddComponent<ParticleSystemRenderer>();
    auto glow = Material::Create(Color::yellow(), ShadingModel::Unlit);
    glow->SetRenderingMode(RenderingMode::Additive);
    r->SetSharedMaterial(glow);
    r->renderMode = ParticleRenderMode::Stretch;
    b->Emit(2);
    Gather();
    // The parent was cleared and emits nothing, so the one entry belongs to the child, now with
    // its own renderer's material and mode instead of the defaults.
    ASSERT_EQ(scene.particles.size(), 1u);
    EXPECT_EQ(scene.particles[0].material, glow.get());
    EXPECT_EQ(scene.particles[0].renderMode, ParticleRenderMode::Stretch);

    // Clones take the settings but not the live particles.
    GameObject* copy = Object::Instantiate(child);
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->particleCount(), 0);
    EXPECT_FLOAT_EQ(cps->emission().rateOverTime, 0.0f);
    EXPECT_EQ(copy->GetComponent<ParticleSystemRenderer>()->sharedMaterial(), glow);
}

TEST_F(RenderComponents, TrailsFollowTheirObjectAndLinesTheirPoints) {
    GameObject* go = GameObject::Create("Wingtip");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // Each frame moves the object 1 m, more than this distance, so every frame can leave a point.
    trail->minVertexDistance = 0.5f;
    // Frames now go through the render system, with a backend that draws nothing.
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({0, 0, static_cast<float>(i)});
        Tick();
    }
    // 0.5 s of points at 1 m per 0.02 s frame.
    EXPECT_GE(trail->positionCount(), 20);
    trail->emitting = false;
    // 0.6 s without new points is longer than the trail's time, so the last one must be gone.
    Tick(30);
    EXPECT_EQ(trail->positionCount(), 0);

    GameObject* rope = GameObject::Create("Rope");
    rope->transform()->SetPosition({10, 0, 0});
    auto* line = rope->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 5, 0}});
    line->useWorldSpace = false;
    line->SetWidths(0.2f, 0.4f);
    // The points are local now, so the object's x of 10 is added to their middle at (0, 2.5, 0).
    EXPECT_EQ(line->bounds().center, Vector3(10, 2.5f, 0));
    // Growing the line repeats its last point, so the new one does not jump to the origin.
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 5, 0));
    line->SetPosition(7, Vector3::one());  // ignored
    Gather();
    // The trail has run empty, so the rope is the one ribbon left.
    ASSERT_EQ(scene.ribbons.size(), 1u);
    EXPECT_EQ(scene.ribbons[0].points[0].position, Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(scene.ribbons[0].points[0].width, 0.2f);
    line->SetWidths(1.0f, 3.0f);  // again, as a rope does while the camera moves
    EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(0.0f), 1.0f);
    // Halfway between 1 and 3. The old keys must be replaced; if they stayed beside the new ones,
    // the curve would no longer be a straight line.
    EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(1.0f), 3.0f);
}

TEST_F(RenderComponents, TheRenderSystemDrawsEachFrameInOneBatchPerMeshAndMaterial) {
    MainCamera();
    for (int i = 0; i < 100; ++i) {
        GameObject* go = Primitives::Create(i % 2 == 0 ? PrimitiveType::Cube : PrimitiveType::Sphere);
        // A 10 by 10 grid in front of the camera, spread around the origin in x and y so that all
        // 100 objects stay in view.
        go->transform()->SetPosition(
            {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 20.0f});
    }
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    int drawn = 0;
    // One place before the drawing, so the quad is part of the same frame. The subscription has to
    // stay alive, as the callback runs for as long as it is held.
    Subscription ui = FrameLoop::AddSystem(FramePhase::Render, RenderSystem::DrawOrder - 1, [&] {
        RenderSystem::overlay().AddQuad({0, 0, 10, 10}, Color::white());
        ++drawn;
    });
    Tick();
    const RenderStats& s = RenderSystem::stats();
    // 50 cubes and 50 spheres with the same default material need one batch per mesh.
    EXPECT_EQ(s.batches, 2);
    EXPECT_EQ(s.instances, 100);
    EXPECT_EQ(s.overlayBatches, 1) << "the overlay of this frame only";
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(RenderSystem::overlay().empty()) << "emptied after drawing";

    // Contributors add content until their token goes.
    int contributed = 0;
    Subscription extra =
        RenderSystem::AddContributor([&](RenderScene&, std::vector<CameraDraw>&) { ++contributed; });
    Tick(2);
    extra.Reset();
    Tick();
    // Two frames with the token held and one after its reset, which must not count.
    EXPECT_EQ(contributed, 2);

    RenderSystem::Uninstall();
    // The overlay callback is still subscribed and runs in this frame, so adding a quad and
    // ticking must work with no backend installed.
    Tick();
    EXPECT_FALSE(RenderSystem::installed());
}

}  // namespace

namespace {

TEST_F(RenderComponents, ClonesShareAssetsButNotTheirOwnCopiesOrTrails) {
    GameObject* go = Primitives::Create(PrimitiveType::Sphere);
    auto* filter = go->GetComponent<MeshFilter>();
    // The first call to mesh() copies the shared mesh and puts the copy into this filter, as
    // material() does for renderers.
    Mesh* own = filter->mesh();
    ASSERT_NE(own, Primitives::SharedMesh(PrimitiveType::Sphere).get());
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 3.0f;
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    for (int i = 0; i < 5; ++i) {
        // The object has to move, so that the trail holds points before cloning; an empty trail on
        // the clone would otherwise prove nothing.
        go->transform()->SetPosition({0, 0, static_cast<float>(i)});
        Tick();
    }
    ASSERT_GT(trail->positionCount(), 0);

    GameObject* copy = Object::Instantiate(go);
    auto* copyFilter = copy->GetComponent<MeshFilter>();
    EXPECT_EQ(copyFilter->sharedMesh.get(), own) << "shares the mesh";
    // Asking the clone for its own mesh copies once more. The original filter must keep the mesh
    // it had, so editing the clone's shape cannot change the original's.
    EXPECT_NE(copyFilter->mesh(), own) << "its own copy is its own";
    EXPECT_EQ(filter->sharedMesh.get(), own);
    auto* copyTrail = copy->GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(copyTrail->time, 3.0f);
    EXPECT_EQ(copyTrail->positionCount(), 0);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), Primitives::DefaultMaterial());
}

}  // namespace
