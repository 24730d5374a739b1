// Blob shadows: one batch of downward rays a frame places each shadow at its nearest hit and fades
// it with the distance; a shadow goes with what it tracked; tree shadows fade and hide with the
// camera's distance, with a margin against flicker; they are made from the terrain's tree
// instances, as the terrain plants its trees.

#include <gtest/gtest.h>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderPipelineSettings.h"
#include "engine/Rendering/Terrain.h"

using namespace Engine;
using Game::OGOptimization::DecalShadow;
using Game::OGOptimization::DecalShadowManager;
using Game::OGOptimization::TerrainStaticDecalShadows;

namespace {

class DecalShadowTest : public ::testing::Test {
protected:
    // The statics are cleared before the manager is added, so it starts with an empty shadow list
    // and default physics settings.
    void SetUp() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        DecalShadowManager::ResetStatics();
        GameObject::Create("Shadows")->AddComponent<DecalShadowManager>();
    }
    // The scene goes first, while the frame loop and the manager's statics its objects use are
    // still in place; the statics are wiped last.
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
        Physics::ResetSettings();
        DecalShadowManager::ResetStatics();
    }
    // Takes the centre of the upper face, not of the box, so a test states the ground height
    // directly: top {0, 0, 0} with a height of 1 puts the object at y = -0.5.
    static void Box(Vector3 top, Vector3 size = {4, 1, 4}) {
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetPosition(top - Vector3{0, size.y * 0.5f, 0});
        go->AddComponent<BoxCollider>(Vector3::zero(), size);
    }
    // Gives a blob quad its intensity and the transform it follows. The manager does the placing
    // on the next frame, so a test must tick before it reads a position or an alpha.
    static DecalShadow* Shadow(Transform* track, float intensity) {
        GameObject* go =
            Primitives::CreateWithMesh("Blob", MeshFactory::Quad(), Material::Create(Color::black()));
        auto* shadow = go->AddComponent<DecalShadow>();
        shadow->intensity = intensity;
        shadow->Init(track, Vector3::zero());
        return shadow;
    }
};

TEST_F(DecalShadowTest, AShadowFadesWithItsDistanceAndHidesWhenNothingIsBelow) {
    Box({0, 0, 0});
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({0, 40, 0});
    DecalShadow* shadow = Shadow(plane->transform(), 0.4f);
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(shadow->meshRenderer()->enabled());
    // The fade is linear and ends 80 units up: 0.4 x (1 - 40 / 80) = 0.2.
    EXPECT_NEAR(shadow->appliedAlpha(), 0.2f, 1e-3f);
    EXPECT_NEAR(shadow->transform()->position().y, 0.0f, 1e-3f);

    // The ground reaches only from -2 to 2 on x, so a ray at 50 meets nothing and the renderer is
    // switched off instead of staying at the old spot.
    plane->transform()->SetPosition({50, 40, 0});  // nothing below
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(shadow->meshRenderer()->enabled());
}

TEST_F(DecalShadowTest, AShadowOfFiveRaysLiesUnderItsBaseAtTheNearestHit) {
    const Vector3 offsets[] = {{0, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {3, 0, 0}, {0, 0, -3}};
    const float hits[] = {3.0f, 2.5f, 3.0f, 4.0f, 3.2f};
    // Each box is 1 wide and the offsets are 3 apart, so every ray meets its own box. The tops lie
    // at 10 minus the hit distance: 7, 7.5, 7, 6 and 6.8.
    for (int i = 0; i < 5; ++i) Box(Vector3{0, 10, 0} + offsets[i] - Vector3{0, hits[i], 0}, {1, 1, 1});
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({0, 10, 0});
    DecalShadow* shadow = Shadow(plane->transform(), 1.0f);
    // Replaces the offsets after Init; the next frame casts one ray for each of the five.
    shadow->localOffsets.assign(std::begin(offsets), std::end(offsets));
    FrameLoop::Tick(0.02);
    // The shortest ray, 2.5, decides the height: 10 - 2.5 = 7.5. Taking the farthest or the middle
    // ray would put the blob inside the highest box.
    EXPECT_NEAR(shadow->transform()->position().y, 7.5f, 1e-3f);
    EXPECT_NEAR(shadow->transform()->position().x, 0.0f, 1e-4f);

    // The ray buffers keep their size from frame to frame.
    auto* manager = GameObject::Find("Shadows")->GetComponent<DecalShadowManager>();
    // Read after the first batch, once the buffers have grown to five rays; the ten frames that
    // follow must not make them grow again.
    size_t capacity = manager->bufferCapacity();
    for (int i = 0; i < 10; ++i) FrameLoop::Tick(0.02);
    EXPECT_EQ(manager->bufferCapacity(), capacity);
    EXPECT_EQ(manager->scheduledCount(), 5);
    EXPECT_FALSE(manager->batchInFlight());  // completed in the same frame
}

/// Casts a ray down each frame from its Update and from a routine, as the spawn areas and the
/// crash sequence do.
class QueryingBehaviour : public Clonable<QueryingBehaviour, Behaviour> {
public:
    // Counted apart, so the test can tell that both the update and the routine really cast while
    // the batch was in use.
    int updateHits = 0;
    int routineHits = 0;

protected:
    void Start() override { StartCoroutine(Probe()); }
    void Update() override { updateHits += Physics::Raycast({0, 20, 0}, Vector3::down()) ? 1 : 0; }

private:
    // Casts once each time it resumes and then waits for the next frame. It has no end of its own
    // and runs as long as its behaviour does.
    Routine Probe() {
        for (;;) {
            routineHits += Physics::Raycast({0, 20, 0}, Vector3::down()) ? 1 : 0;
            co_await NextFrame{};
        }
    }
};

// Runs the same scene with an extra ray query in three phases. A query that comes while the batch
// is out forces it to complete early, which is allowed but must not lose the shadows' results.
TEST_F(DecalShadowTest, QueriesOfTheUpdatePhaseRunBeforeTheBatchGoesOutAndALaterOneKeepsItsResults) {
    struct Case {
        const char* where;
        FramePhase phase;  // of the extra query system
        // How many batches a query is expected to complete ahead of the manager. In the last case
        // it is 4: the tick that starts the behaviour plus the three measured frames, one each.
        int expectedEarly;
    };
    const Case cases[] = {
        {"behaviours and routines only", FramePhase::EarlyUpdate, 0},
        {"an update system (the ads' tick)", FramePhase::Update, 0},
        {"before the late update", FramePhase::PreLateUpdate, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        Box({0, 0, 0});
        GameObject* plane = GameObject::Create("Plane");
        plane->transform()->SetPosition({0, 40, 0});
        DecalShadow* shadow = Shadow(plane->transform(), 0.4f);
        auto* querying = GameObject::Create("Querying")->AddComponent<QueryingBehaviour>();
        int systemHits = 0;
        // The handle is held for the whole case so the system stays registered. It captures the
        // counter by reference, which is sound because the counter is declared first and so
        // outlives the handle.
        Subscription extra = FrameLoop::AddSystem(c.phase, 0, [&] {
            systemHits += Physics::Raycast({0, 20, 0}, Vector3::down()) ? 1 : 0;
        });
        auto* manager = GameObject::Find("Shadows")->GetComponent<DecalShadowManager>();
        FrameLoop::Tick(0.02);  // starts the querying behaviour
        for (int frame = 0; frame < 3; ++frame) {
            // Moves the plane every frame to heights 40, 30 and 20, so results left over from the
            // frame before would show as a wrong alpha: 0.2, 0.25 and 0.3 are expected in turn.
            plane->transform()->SetPosition({0, 40.0f - 10.0f * static_cast<float>(frame), 0});
            FrameLoop::Tick(0.02);
            // Placed at this frame's height, whoever completed the batch.
            EXPECT_TRUE(shadow->meshRenderer()->enabled());
            EXPECT_NEAR(shadow->appliedAlpha(), 0.4f * (1.0f - (40.0f - 10.0f * frame) / 80.0f), 1e-3f);
        }
        EXPECT_EQ(manager->earlyCompletions(), c.expectedEarly);
        // Only a lower bound, as the tick that starts the behaviour may add a hit of its own.
        EXPECT_GE(querying->updateHits, 3);
        EXPECT_GE(querying->routineHits, 3);
        EXPECT_GE(systemHits, 3);
        // Empties the scene and the statics before the next case, so the early completions of one
        // case are not counted in another.
        TearDown();
    }
}

TEST_F(DecalShadowTest, ACollectedCoinTakesItsShadowAlong) {
    Box({0, 0, 0});
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({0, 5, 0});
    DecalShadow* shadow = Shadow(coin->transform(), 0.15f);
    // The weak reference can be asked whether the object still lives; the raw shadow pointer must
    // not be touched once the coin is gone.
    Ref<GameObject> shadowObject(shadow->gameObject());
    FrameLoop::Tick(0.02);
    // Destruction is deferred, so two frames leave room for the coin to go first and its shadow
    // after it. The manager's list must lose the entry too, or it would keep a dangling pointer.
    Object::Destroy(coin);
    FrameLoop::Tick(0.02);
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(shadowObject);
    EXPECT_TRUE(DecalShadowManager::Shadows.empty());
}

TEST_F(DecalShadowTest, APlaneGetsABlobWithFiveRaysUnderEachShadowOriginThatIsShown) {
    // Drops listeners left by earlier tests before the plane and the optimizer are made.
    Halvorn::SignalHub::SignalHub::Reset();
    auto plane =
        Game::Content::Planes::PlaneTemplateBuilder::Build(Game::Content::Planes::PlaneTemplateSettings{});
    ASSERT_EQ(plane.vehicle->decalShadowOrigins.size(), 1u);
    Transform* origin = plane.vehicle->decalShadowOrigins[0].get();
    GameObject* hidden = GameObject::Create("HiddenOrigin", plane.root->transform());
    hidden->SetActive(false);
    // The vehicle now lists two origins, the second one inactive, so a count of one below proves
    // that inactive origins are passed over.
    plane.vehicle->decalShadowOrigins.emplace_back(hidden->transform());
    auto* optimizer = GameObject::Create("Level")->AddComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    optimizer->EnableDecalShadows();  // the planes already there get theirs

    // Picks the shadows by what they track, from either origin, so a blob wrongly made for the
    // hidden one would be counted as well.
    std::vector<DecalShadow*> mine;
    for (DecalShadow* s : DecalShadowManager::Shadows)
        if (s->trackTransform.get() == origin || s->trackTransform.get() == hidden->transform())
            mine.push_back(s);
    ASSERT_EQ(mine.size(), 1u) << "none for the hidden origin";
    // Everything scales with the origin: with s = 2 the blob would be 10 wide and the four outer
    // rays 1 away from the middle.
    const float s = origin->localScale().x;
    EXPECT_FLOAT_EQ(mine[0]->intensity, 0.4f);
    EXPECT_FLOAT_EQ(mine[0]->transform()->localScale().x, 5.0f * s);
    const Vector3 up = Vector3::up();
    // One ray in the middle and one on each side, all begun one unit above the origin. The order
    // matters, because the loop compares them index by index.
    const Vector3 expected[] = {up, up + Vector3::forward() * (s / 2), up + Vector3::left() * (s / 2),
                                up + Vector3::right() * (s / 2), up + Vector3::back() * (s / 2)};
    ASSERT_EQ(mine[0]->localOffsets.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(Vector3::Distance(mine[0]->localOffsets[i], expected[i]), 0.0f, 1e-5f) << i;
    EXPECT_EQ(mine[0]->localPosition, Vector3::zero());
    optimizer->DisableDecalShadows();
}

// A terrain at (100, 5, 200), 200 x 50 x 400, with trees of two prototypes: a 2 x 2 x 2 cube
// under a child scaled 1.5 on x (footprint 3 x 2), and one without meshes.
class TreeDecalTest : public DecalShadowTest {
protected:
    // Builds the terrain, its prototypes and four tree instances of which only two can be planted,
    // then a shadow maker that is left without decals, so each test chooses when they are made.
    void SetUp() override {
        DecalShadowTest::SetUp();
        GameObject* holder = GameObject::Create("Prototypes");
        // Inactive, so the prototypes and the decal template under it stay out of the scene.
        // Copies must be placed under another parent to show.
        holder->SetActive(false);
        GameObject* cubeTree = GameObject::Create("CubeTree", holder->transform());
        // The root's own scale is not part of the footprint; it enters later with the instance's
        // scale. Keeping it at 2 makes the two steps tell apart.
        cubeTree->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
        GameObject* crown = Primitives::CreateWithMesh(
            "Crown", MeshFactory::Cube({2, 2, 2}), Material::Create(Color::white()), cubeTree->transform());
        crown->transform()->SetLocalScale({1.5f, 1.0f, 1.0f});
        crown->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
        // Gives the prototype a colour of its own, so the test can see the planted copy's colour
        // change to the instance's.
        MaterialPropertyBlock tint;
        tint.SetColor("_Color", Color::white());
        crown->GetComponent<MeshRenderer>()->SetPropertyBlock(tint);
        GameObject* bare = GameObject::Create("BareTree", holder->transform());
        decal = GameObject::Create("Decal", holder->transform());
        Primitives::CreateWithMesh("Quad", MeshFactory::Plane(1, 1, 1), Material::Create(Color::black()),
                                   decal->transform());

        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition({100, 5, 200});
        terrain = ground->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>();
        terrain->terrainData->size = {200, 50, 400};
        terrain->terrainData->treePrototypes = {{Ref<GameObject>(cubeTree)}, {Ref<GameObject>(bare)}, {}};
        TreeInstance a;
        // Tree positions are shares of the terrain's size: 100 + 0.5 x 200 = 200, 5 + 0.1 x 50 =
        // 10 and 200 + 0.25 x 400 = 300.
        a.position = {0.5f, 0.1f, 0.25f};
        a.widthScale = 2.0f;
        a.heightScale = 3.0f;
        // In radians: a quarter turn about the vertical, which makes the tree's forward point
        // along +x.
        a.rotation = Mathf::PI * 0.5f;
        a.color = Color(0.5f, 1.0f, 0.5f);
        TreeInstance b;
        b.position = {0.0f, 0.0f, 1.0f};
        b.prototypeIndex = 1;
        // Names the third prototype, which is listed but has no prefab; the next instance names an
        // index past the end. Both must be skipped without a crash.
        TreeInstance missing;
        missing.prototypeIndex = 2;
        TreeInstance outOfRange;
        outOfRange.prototypeIndex = 7;
        terrain->terrainData->treeInstances = {a, b, missing, outOfRange};
        shadows = GameObject::Create("TreeShadows")->AddComponent<TerrainStaticDecalShadows>();
        shadows->terrains.emplace_back(terrain);
        shadows->decalTemplate = decal;
    }
    GameObject* decal = nullptr;
    Terrain* terrain = nullptr;
    TerrainStaticDecalShadows* shadows = nullptr;
};

TEST_F(TreeDecalTest, TheTerrainPlantsACopyOfItsPrototypePerTreeInstance) {
    // Must exist before the planting, as it is what catches the warning about the two skipped
    // instances.
    LogCapture log;
    terrain->PlantTrees();
    ASSERT_EQ(terrain->plantedTrees().size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "2 tree instances name no prototype"));
    GameObject* tree = terrain->plantedTrees()[0].get();
    EXPECT_TRUE(tree->activeInHierarchy());
    EXPECT_EQ(tree->transform()->parent(), terrain->transform()->Find("Trees"));
    EXPECT_NEAR(Vector3::Distance(tree->transform()->position(), {200, 10, 300}), 0.0f, 1e-3f);
    // The prototype's scale (2, 1, 1) times the instance's width on x and z and its height on y:
    // (2 x 2, 1 x 3, 1 x 2).
    EXPECT_NEAR(Vector3::Distance(tree->transform()->localScale(), {4, 3, 2}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(tree->transform()->forward(), Vector3::right()), 0.0f, 1e-4f);
    MaterialPropertyBlock block;
    tree->transform()->Find("Crown")->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.color.r, 0.5f) << "the leaves take the tree's colour";

    terrain->PlantTrees();  // again: the old copies go
    // The old copies are destroyed with a delay, so the count is right only after a frame: 2
    // children, not 4.
    FrameLoop::Tick(0.02);
    EXPECT_EQ(terrain->transform()->Find("Trees")->childCount(), 2);
}

TEST_F(TreeDecalTest, EachTreeGetsADecalSizedByItsFootprintScaleAndPadding) {
    // The cube is 2 wide under a child scaled 1.5 on x, hence 3 x 2. How high the crown sits makes
    // no difference.
    EXPECT_NEAR(Vector2::Distance(
                    TerrainStaticDecalShadows::Footprint(*terrain->terrainData->treePrototypes[0].prefab),
                    {3.0f, 2.0f}),
                0.0f, 1e-4f);
    EXPECT_EQ(TerrainStaticDecalShadows::Footprint(*terrain->terrainData->treePrototypes[1].prefab),
              Vector2(1.0f, 1.0f));
    shadows->CreateDecals();
    // Two decals for four instances: the ones without a usable prefab get none, just as the
    // terrain plants none for them.
    ASSERT_EQ(shadows->createdDecals().size(), 2u);
    Transform* parent = shadows->transform()->Find(TerrainStaticDecalShadows::GeneratedParentName);
    ASSERT_NE(parent, nullptr);
    Transform* first = shadows->createdDecals()[0]->transform();
    EXPECT_EQ(first->parent(), parent);
    EXPECT_NEAR(Vector3::Distance(first->position(), {200, 10, 300}), 0.0f, 1e-3f);
    // The decal turns with the tree, so its long side stays along the crown's long side.
    EXPECT_NEAR(Vector3::Distance(first->forward(), Vector3::right()), 0.0f, 1e-4f);
    // X = 2 x |3 x 2| + 5 = 17, Z = 2 x |2 x 1| + 5 = 9, Y = (17 + 9) / 4.
    EXPECT_NEAR(Vector3::Distance(first->localScale(), {17, 6.5f, 9}), 0.0f, 1e-4f);
    // No meshes: 1 x 1 before the padding.
    EXPECT_NEAR(Vector3::Distance(shadows->createdDecals()[1]->transform()->localScale(), {6, 3, 6}), 0.0f,
                1e-4f);
    MaterialPropertyBlock block;
    shadows->decals()[0].renderers[0]->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.5f);
    // No real alpha is negative, so -1 marks a decal whose distance fade has not been applied yet.
    EXPECT_FLOAT_EQ(shadows->decals()[0].lastAppliedAlpha, -1.0f);

    shadows->CreateDecals();  // made again: the first ones go
    FrameLoop::Tick(0.02);
    // The pointer taken before the second call still serves: the generated parent is kept and only
    // its children are replaced.
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(shadows->decals().size(), 2u);
}

TEST_F(TreeDecalTest, TreeShadowsAreMadeWhenTheLevelTurnsLight) {
    // Gives the shadow maker a frame to start while low-end mode is off; it must wait, not make
    // its decals at once.
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(shadows->created()) << "decal shadows are off";
    auto* optimizer = GameObject::Create("Level")->AddComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    FrameLoop::Tick(0.02);
    Game::OGOptimization::SabanaLevelOptimizer::EnterLowEndMode();
    // Checked with no tick in between, so the switch reaches tree shadows that already exist
    // during the call itself.
    EXPECT_TRUE(shadows->created());
    EXPECT_EQ(shadows->createdDecals().size(), 2u);
    // Low-end mode and the pipeline settings are shared by the whole program and this fixture's
    // teardown does not touch them, so the test puts them back itself.
    optimizer->DisableDecalShadows();
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
    RenderPipelineSettings::Select(RenderPipelineSettings::Default());
}

TEST_F(TreeDecalTest, WithoutADecalTemplateNothingIsMade) {
    // An empty reference, as when nobody assigned the template. The call must warn and leave the
    // maker as if it had never run.
    shadows->decalTemplate = {};
    LogCapture log;
    shadows->CreateDecals();
    EXPECT_TRUE(log.Contains(LogType::Warning, "no decal template"));
    EXPECT_TRUE(shadows->decals().empty());
    EXPECT_FALSE(shadows->created());
}

TEST_F(TreeDecalTest, ATreeShadowFadesWithTheCameraDistanceAndHidesWithAMargin) {
    // A decal drawn as a point: distances are to its centre, exactly.
    decal->transform()->Find("Quad")->SetLocalScale(Vector3::zero());
    // Comes after the quad is shrunk, because the decals are copies of the template and take their
    // centre and radius from it when made.
    shadows->CreateDecals();
    // Refers into the maker's list; making the decals again during this test would leave it
    // dangling.
    const auto& record = shadows->decals()[0];
    Renderer* renderer = record.renderers[0].get();
    ASSERT_FLOAT_EQ(record.radiusWS, 0.0f);
    auto at = [&](float d) { return record.centerWS + Vector3::forward() * d; };
    MaterialPropertyBlock block;

    // The fade runs from 60 to 80 units: at 70 it is halfway, so the base alpha of 0.5 drops to
    // 0.25.
    shadows->UpdateDecals(at(70));
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.alpha, 0.25f, 1e-3f);
    EXPECT_TRUE(renderer->enabled());

    // Beyond the end of the fade and the margin, the renderer itself is switched off and not
    // merely drawn with an alpha of 0.
    shadows->UpdateDecals(at(83));
    EXPECT_FALSE(renderer->enabled());
    shadows->UpdateDecals(at(79));  // inside the margin: still hidden
    EXPECT_FALSE(renderer->enabled());
    // Coming back, the decal has to get closer than the 80 where its fade ends: 79 was not enough,
    // 77 is. A camera hovering near the limit therefore does not switch it on and off each frame.
    shadows->UpdateDecals(at(77));
    EXPECT_TRUE(renderer->enabled());
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.alpha, 0.5f * (1.0f - 17.0f / 20.0f), 1e-3f);
    // Nearer than 60 the fade is held at full strength, so the alpha is the base 0.5 and does not
    // rise above it.
    shadows->UpdateDecals(at(20));
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.alpha, 0.5f, 1e-3f);
}

TEST_F(DecalShadowTest, CoinsAndThePlantedPoleGetTheirShadowsAndAPutAwayCoinHidesIts) {
    // 60 wide, so the same ground lies under both the coin at the middle and the pole at (5, 5).
    Box({0, 0, 0}, {60, 1, 60});
    // Has to come before the optimizer is made: a reset after it would drop the listening that
    // lets the pole's signal through.
    Halvorn::SignalHub::SignalHub::Reset();
    auto* optimizer = GameObject::Create("Level")->AddComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    optimizer->EnableDecalShadows();
    GameObject* coinObject = GameObject::Create("Coin");
    coinObject->transform()->SetPosition({0, 10, 0});
    auto* coin = coinObject->AddComponent<Game::Objects::CurrencyObject>();
    // The coin is handed over directly, while the pole below arrives by its signal, so both ways
    // in are covered.
    optimizer->OnCurrencyObjectCreated(coin);
    GameObject* poleObject = GameObject::Create("FlagPole");
    poleObject->transform()->SetPosition({5, 0, 5});
    auto* pole = poleObject->AddComponent<Game::Objects::Others::FlagPole>();
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::FlagPoleCreatedSignal>().Dispatch(pole);
    FrameLoop::Tick(0.02);

    DecalShadow* coinShadow = nullptr;
    for (DecalShadow* s : DecalShadowManager::Shadows)
        if (s->trackTransform.get() == coinObject->transform()) coinShadow = s;
    ASSERT_NE(coinShadow, nullptr);
    EXPECT_FLOAT_EQ(coinShadow->intensity, 0.15f);
    EXPECT_FLOAT_EQ(coinShadow->transform()->localScale().x, 5.5f);
    // A coin makes do with a single ray, where a plane has five.
    ASSERT_EQ(coinShadow->localOffsets.size(), 1u);
    EXPECT_TRUE(coinShadow->meshRenderer()->enabled());

    // The pole does not move, so it gets a fixed decal under the optimizer and not a tracked
    // shadow. It lies 0.05 above the pole's foot so that it does not fight with the ground for the
    // same depth.
    Transform* decal = optimizer->transform()->Find("FlagPoleDecal");
    ASSERT_NE(decal, nullptr);
    EXPECT_NEAR(Vector3::Distance(decal->position(), {5, 0.05f, 5}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(decal->localScale().x, 5.0f);
    MaterialPropertyBlock block;
    decal->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.2f);

    // Switched off, not destroyed, so unlike a destroyed coin's its shadow must survive hidden.
    // The pointer to it stays valid and the same blob returns with the coin.
    coinObject->SetActive(false);  // collected into the pool
    FrameLoop::Tick(0.02);
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(coinShadow->meshRenderer()->enabled());
    coinObject->SetActive(true);
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(coinShadow->meshRenderer()->enabled()) << "back with the coin";
    optimizer->DisableDecalShadows();
}

}  // namespace
