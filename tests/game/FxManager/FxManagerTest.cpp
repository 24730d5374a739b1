// Pooled effects: the template by kind and variant, pools made ahead and grown on demand, effects
// that go back to their pool by themselves (lifetime, finished particles, stop-and-despawn), and
// where the tier-upgrade effects are placed.

#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/FxManager/FxManager.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Rendering/ParticleSystem.h"

namespace {

using namespace Game::Managers::FxManager;
using Game::Core::Config::ABConfigsHandler;

// One tick is 0.02 seconds, so 50 ticks make a second; the frame counts in the tests below are to
// be read that way.
constexpr double kFrame = 1.0 / 50.0;

// Templates, database and manager for one test. A test fills the database, hands it to the manager
// and calls Initialize, which builds the pools; the A/B switches that decide which pools are built
// have to be set before that.
class FxManagerTest : public ::testing::Test {
protected:
    // The frame loop, the pool registries and the A/B records are static, so whatever an earlier
    // test left in them is cleared before anything is created.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        FxObjectPool::ResetStatics();
        ABConfigsHandler::Reset();
        // Several tests provoke errors and warnings on purpose; these go to the capture, where
        // they can be checked, and not to the console.
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
        Engine::SceneManager::RegisterScene("Scenes/Test", -1, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Scenes/Test");
        // Runs a frame so the scene load is carried out before objects are created.
        Tick();
        templates = Engine::GameObject::Create("Templates");
        // Children of a switched-off parent are inactive too, so the templates neither play nor
        // turn up in the search for active effects.
        templates->SetActive(false);
        Engine::Object::DontDestroyOnLoad(templates);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        FxObjectPool::ResetStatics();
        ABConfigsHandler::Reset();
        log.reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    /// An effect template with one particle system (looping or a single short burst).
    FxObject* Template(const std::string& name, FxEnum kind, bool looping = false) {
        auto* go = Engine::GameObject::Create(name, templates->transform());
        auto* particles = go->AddComponent<Engine::ParticleSystem>();
        particles->main().looping = looping;
        particles->main().duration = 0.2f;
        particles->main().startLifetime = 0.3f;
        // A looping effect emits 20 particles a second and never finishes by itself. The other
        // kind emits one burst whose particles live 0.3 seconds, so it is long over after the 60
        // frames, 1.2 seconds, that the tests wait.
        particles->emission().rateOverTime = looping ? 20.0f : 0.0f;
        if (!looping) particles->emission().bursts = {Engine::ParticleBurst{0.0f, 5, 1, 0.01f}};
        auto* fx = go->AddComponent<FxObject>();
        fx->fxEnum = kind;
        // Comes after the particle system has been added, so the effect finds it when collecting.
        fx->CollectParticles();
        return fx;
    }
    void Add(FxEnum kind, FxVariantEnum variant, FxObject* fx) {
        // The order of the calls matters: when a kind and variant occur twice, the lookup takes
        // the earlier entry.
        database.fxList.push_back(std::make_shared<FxObjectItem>(kind, variant, fx));
    }
    /// A database with one template of each kind (Default).
    void FillDatabase() {
        // The kinds are made from the numbers 0 to 5; a kind with a higher number would get no
        // template here.
        for (int k = 0; k <= 5; ++k)
            Add(static_cast<FxEnum>(k), FxVariantEnum::Default,
                Template("Fx" + std::to_string(k), static_cast<FxEnum>(k)));
    }
    // Positions of the effects now in use from one pool. Idle clones and effects of other pools
    // are left out, and the order is whatever the search gives, so a test that depends on order
    // has to sort.
    std::vector<Engine::Vector3> SpawnedPositions(const std::shared_ptr<FxObjectPool>& pool) {
        std::vector<Engine::Vector3> out;
        for (FxObject* fx : Engine::GameObject::FindObjectsOfType<FxObject>(false))
            if (fx->IsSpawned() && FxObjectPool::GetPoolOfInstance(fx) == pool)
                out.push_back(fx->transform()->position());
        return out;
    }

    Engine::GameObject* templates = nullptr;
    FxDatabase database;
    // Holds a plain pointer to the database above; being declared after it, the manager is
    // destroyed first.
    FxManager manager;
    std::unique_ptr<Engine::LogCapture> log;
};

TEST_F(FxManagerTest, TheVariantFollowsTheEffectsRecord) {
    FxObject* plain = Template("Plain", FxEnum::PlaneTierUpgradeCharge);
    FxObject* fancy = Template("Fancy", FxEnum::PlaneTierUpgradeCharge);
    // The AB entry goes in first, so the plain template below is chosen for its variant and not
    // for its place in the list.
    Add(FxEnum::PlaneTierUpgradeCharge, FxVariantEnum::AB, fancy);
    Add(FxEnum::PlaneTierUpgradeCharge, FxVariantEnum::Default, plain);
    manager.fxDatabase = &database;
    manager.Initialize();
    EXPECT_EQ(manager.planeTierUpgradeChargePool->GetTemplate(), plain);
    ABConfigsHandler::FxConfig.UseNewPlaneUpgrade = true;
    // The pools are prepared again after the switch changes, so that the charge pool is rebuilt
    // around the other template.
    manager.PrepareUpgradeEffects();
    EXPECT_EQ(manager.planeTierUpgradeChargePool->GetTemplate(), fancy);
    EXPECT_EQ(FxObjectPool::GetPoolOfTemplate(plain), nullptr) << "the rebuilt pool's old one was disposed";
}

TEST_F(FxManagerTest, LookupOfDuplicatesMissingAndWrongTypes) {
    FxObject* first = Template("First", FxEnum::CollectiblePick);
    Add(FxEnum::CollectiblePick, FxVariantEnum::Default, first);
    Add(FxEnum::CollectiblePick, FxVariantEnum::Default, Template("Second", FxEnum::CollectiblePick));
    EXPECT_EQ(database.GetFxTemplate<FxObject>(FxEnum::CollectiblePick, FxVariantEnum::Default, nullptr),
              first);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "keep exactly one entry per kind and variant"));
    // The lookup does not fall back to the Default entry when the asked variant is missing.
    EXPECT_EQ(database.GetFxTemplate<FxObject>(FxEnum::CollectiblePick, FxVariantEnum::AB, nullptr), nullptr);
    EXPECT_EQ(database.GetFxTemplate<Engine::ParticleSystem>(FxEnum::CollectiblePick, FxVariantEnum::Default,
                                                             nullptr),
              nullptr)
        << "a template of another type gives none";
    database.ValidateDatabase();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "CollectiblePick_Default has 2 entries"));
}

TEST_F(FxManagerTest, PoolsAreMadeAheadAndGrowOnDemand) {
    FillDatabase();
    // Set before Initialize, which makes the pick pool if this record is on and leaves it out
    // otherwise.
    ABConfigsHandler::CollectiblesConfig.Enabled = true;
    manager.fxDatabase = &database;
    manager.Initialize();
    auto pool = manager.collectiblePickFxPool;
    ASSERT_TRUE(pool);
    // Two pick effects and one slingshot explosion are made ahead; the third pick spawned below
    // therefore has to be a new clone.
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_EQ(manager.slingshotTierUpgradeExplosionPool->IdleCount(), 1);
    FxObject* a = manager.SpawnCollectiblePickFx({1, 0, 0});
    FxObject* b = manager.SpawnCollectiblePickFx({2, 0, 0});
    FxObject* c = manager.SpawnCollectiblePickFx({3, 0, 0});
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(pool->IdleCount(), 0);
    EXPECT_EQ(FxObjectPool::GetPoolOfInstance(c), pool) << "the third was cloned by the pool";
    EXPECT_EQ(c->transform()->parent(), FxObjectPool::poolContainer()->transform());
    Tick(60);
    // The extra clone is kept, so the pool stays at its largest size so far: two made ahead plus
    // one grown.
    EXPECT_EQ(pool->IdleCount(), 3) << "finished bursts go back by themselves";
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(FxManagerTest, WithoutTheCollectiblesRecordThereIsNoPickPool) {
    FillDatabase();
    manager.fxDatabase = &database;
    manager.Initialize();
    EXPECT_FALSE(manager.collectiblePickFxPool);
    // Spawning without a pool gives null, so a caller must check the result before using it.
    EXPECT_EQ(manager.SpawnCollectiblePickFx({}), nullptr);
}

TEST_F(FxManagerTest, AKindWithoutTemplateIsSkipped) {
    manager.fxDatabase = &database;
    manager.Initialize();
    EXPECT_FALSE(manager.planeTierUpgradeExplosionPool);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "no template for PlaneTierUpgradeExplosion"));
    // A missing pool gives an empty list, even though one point was asked for.
    EXPECT_TRUE(manager.CreatePlaneTierUpgradeCharge({{{0, 1, 0}}, 0.0f}).empty());
}

TEST_F(FxManagerTest, ALoopingEffectGoesBackAfterItsLifetimeUnlessItsModeIsNone) {
    // The template loops, so its particles never run out and just the lifetime or an explicit stop
    // can send it back.
    FxObject* looping = Template("Loop", FxEnum::CollectiblePick, true);
    auto pool = FxObjectPool::CreatePool(looping);
    FxObject* fx = pool->Pop({});
    ASSERT_NE(fx, nullptr);
    Tick(200);  // four seconds
    EXPECT_TRUE(fx->IsSpawned());
    // 200 + 60 frames are 5.2 seconds, just past the five-second lifetime.
    Tick(60);
    EXPECT_FALSE(fx->IsSpawned()) << "the five-second lifetime applies while it still plays";
    EXPECT_EQ(pool->IdleCount(), 1);

    fx = pool->Pop({});
    // Set on the spawned instance, not on the template. The 400 frames that follow are 8 seconds,
    // well past the lifetime that applied before.
    fx->autoDespawnMode = FxObject::AutoDespawnMode::None;
    Tick(400);
    EXPECT_TRUE(fx->IsSpawned()) << "mode None never returns by itself";
    // An explicit stop overrides mode None.
    fx->StopAndAutoDespawn();
    Tick();
    EXPECT_FALSE(fx->IsSpawned()) << "a stopped effect past its lifetime goes back at once";

    fx = pool->Pop({});
    // One second in, the lifetime is far from over, so after the stop the effect waits for its
    // live particles. These last up to 0.3 seconds, about 15 frames.
    Tick(50);
    fx->StopAndAutoDespawn();
    int frames = 0;
    // The bound of 100 frames turns an effect that never comes back into a failed check instead of
    // an endless loop.
    while (fx->IsSpawned() && frames < 100) {
        Tick();
        ++frames;
    }
    EXPECT_FALSE(fx->IsSpawned());
    EXPECT_GT(frames, 5) << "live particles finish first";
    // The pops took turns with the same clone, so the pool never grew past one.
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(FxManagerTest, SlingshotExplosionsAlongEachRopeOnTheOldVariant) {
    FillDatabase();
    manager.fxDatabase = &database;
    manager.Initialize();
    // The second and third points are the rope's two ends. The ropes differ in z, 0 and 4, so
    // their explosions can be told apart below.
    FxSlingshotConnection right{{9, 9, 9}, {0, 0, 0}, {8, 0, 0}};
    FxSlingshotConnection left{{7, 7, 7}, {0, 0, 4}, {8, 0, 4}};
    manager.CreateSlingshotTierUpgradeExplosion(right, left);
    auto positions = SpawnedPositions(manager.slingshotTierUpgradeExplosionPool);
    // Five explosions on each rope, both ends included: a rope 8 long is cut into four steps of 2,
    // giving x = 0, 2, 4, 6 and 8.
    ASSERT_EQ(positions.size(), 10u);
    std::vector<float> xs;
    for (auto p : positions)
        if (p.z == 0.0f) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 2, 4, 6, 8}));

    ABConfigsHandler::FxConfig.UseNewSlingshotUpgrade = true;
    // Waits until the ten earlier explosions are back in the pool, or they would be counted with
    // the new one. The pools are not prepared again, so the placement follows the switch at the
    // moment of the call.
    Tick(60);
    manager.CreateSlingshotTierUpgradeExplosion(right, left);
    positions = SpawnedPositions(manager.slingshotTierUpgradeExplosionPool);
    ASSERT_EQ(positions.size(), 1u) << "the new variant: once, where the ropes meet";
    // The third point of the right connection, which is the end away from the pole.
    EXPECT_EQ(positions[0], Engine::Vector3(8, 0, 0));
    FxObject* charge = manager.CreateSlingshotTierUpgradeCharge(right, true);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->transform()->position(), Engine::Vector3(0, 0, 0)) << "at the pole end";
}

TEST_F(FxManagerTest, PlaneExplosionsAtThePlanesHeight) {
    FillDatabase();
    manager.fxDatabase = &database;
    manager.Initialize();
    // Two points at heights 1 and 3, and a separate height of 2 for the plane.
    FxPlanePoints plane{{{1, 1, 5}, {-1, 3, 5}}, 2.0f};
    auto charges = manager.CreatePlaneTierUpgradeCharge(plane);
    ASSERT_EQ(charges.size(), 2u);
    // The charges keep the order of the points and each point's own height.
    EXPECT_EQ(charges[1]->transform()->position(), Engine::Vector3(-1, 3, 5));
    manager.CreatePlaneTierUpgradeExplosion(plane);
    auto positions = SpawnedPositions(manager.planeTierUpgradeExplosionPool);
    ASSERT_EQ(positions.size(), 2u);
    // The explosions replace the heights 1 and 3 with the plane's 2.
    for (auto p : positions) EXPECT_EQ(p.y, 2.0f);
}

TEST_F(FxManagerTest, SimilarSpawnsCanBeRefused) {
    auto pool = FxObjectPool::CreatePool(Template("Fx", FxEnum::CollectiblePick));
    // The first number is seconds and the second is distance: the spawn 0.5 away is refused at
    // once but accepted after 40 frames, 0.8 seconds, which is past 0.5 but would still be within
    // 1.
    pool->EnableSimilarSpawnPrevention(0.5f, 1.0f);
    ASSERT_NE(pool->Pop({0, 0, 0}), nullptr);
    EXPECT_EQ(pool->Pop({0.5f, 0, 0}), nullptr) << "too near, too soon";
    EXPECT_NE(pool->Pop({3, 0, 0}), nullptr);
    Tick(40);
    EXPECT_NE(pool->Pop({0.5f, 0, 0}), nullptr) << "long enough after";
    // Asking again for the same template gives null, not the existing pool, so the owner has to
    // keep the pointer from the first call.
    EXPECT_EQ(FxObjectPool::CreatePool(pool->GetTemplate()), nullptr) << "one pool per template";
}

}  // namespace
