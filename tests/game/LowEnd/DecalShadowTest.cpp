// Blob shadows: one batch of downward rays a frame places each shadow at its nearest hit and fades
// it with the distance; a shadow goes with what it tracked; tree shadows fade and hide with the
// camera's distance, with a margin against flicker.

#include <gtest/gtest.h>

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
#include "engine/Core/SceneManager.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"

using namespace Engine;
using Game::OGOptimization::DecalShadow;
using Game::OGOptimization::DecalShadowManager;
using Game::OGOptimization::TerrainStaticDecalShadows;

namespace {

class DecalShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        DecalShadowManager::ResetStatics();
        GameObject::Create("Shadows")->AddComponent<DecalShadowManager>();
    }
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
        Physics::ResetSettings();
        DecalShadowManager::ResetStatics();
    }
    static void Box(Vector3 top, Vector3 size = {4, 1, 4}) {
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetPosition(top - Vector3{0, size.y * 0.5f, 0});
        go->AddComponent<BoxCollider>(Vector3::zero(), size);
    }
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
    EXPECT_NEAR(shadow->appliedAlpha(), 0.2f, 1e-3f);
    EXPECT_NEAR(shadow->transform()->position().y, 0.0f, 1e-3f);

    plane->transform()->SetPosition({50, 40, 0});  // nothing below
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(shadow->meshRenderer()->enabled());
}

TEST_F(DecalShadowTest, AShadowOfFiveRaysLiesUnderItsBaseAtTheNearestHit) {
    const Vector3 offsets[] = {{0, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {3, 0, 0}, {0, 0, -3}};
    const float hits[] = {3.0f, 2.5f, 3.0f, 4.0f, 3.2f};
    for (int i = 0; i < 5; ++i) Box(Vector3{0, 10, 0} + offsets[i] - Vector3{0, hits[i], 0}, {1, 1, 1});
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({0, 10, 0});
    DecalShadow* shadow = Shadow(plane->transform(), 1.0f);
    shadow->localOffsets.assign(std::begin(offsets), std::end(offsets));
    FrameLoop::Tick(0.02);
    EXPECT_NEAR(shadow->transform()->position().y, 7.5f, 1e-3f);
    EXPECT_NEAR(shadow->transform()->position().x, 0.0f, 1e-4f);

    // The ray buffers keep their size from frame to frame.
    auto* manager = GameObject::Find("Shadows")->GetComponent<DecalShadowManager>();
    size_t capacity = manager->bufferCapacity();
    for (int i = 0; i < 10; ++i) FrameLoop::Tick(0.02);
    EXPECT_EQ(manager->bufferCapacity(), capacity);
    EXPECT_EQ(manager->scheduledCount(), 5);
    EXPECT_FALSE(manager->batchInFlight());  // completed in the same frame
}

TEST_F(DecalShadowTest, ACollectedCoinTakesItsShadowAlong) {
    Box({0, 0, 0});
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({0, 5, 0});
    DecalShadow* shadow = Shadow(coin->transform(), 0.15f);
    Ref<GameObject> shadowObject(shadow->gameObject());
    FrameLoop::Tick(0.02);
    Object::Destroy(coin);
    FrameLoop::Tick(0.02);
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(shadowObject);
    EXPECT_TRUE(DecalShadowManager::Shadows.empty());
}

TEST_F(DecalShadowTest, ATreeShadowFadesWithTheCameraDistanceAndHidesWithAMargin) {
    GameObject* tree =
        Primitives::CreateWithMesh("TreeShadow", MeshFactory::Cube(), Material::Create(Color::black()));
    tree->transform()->SetLocalScale(Vector3::zero());  // a point: distances are to its centre
    auto* shadows = GameObject::Create("TreeShadows")->AddComponent<TerrainStaticDecalShadows>();
    Renderer* renderer = tree->GetComponent<MeshRenderer>();
    ASSERT_TRUE(shadows->AddDecal({renderer}));
    MaterialPropertyBlock block;

    shadows->UpdateDecals({0, 0, 70});
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.alpha, 0.25f, 1e-3f);
    EXPECT_TRUE(renderer->enabled());

    shadows->UpdateDecals({0, 0, 83});
    EXPECT_FALSE(renderer->enabled());
    shadows->UpdateDecals({0, 0, 79});  // inside the margin: still hidden
    EXPECT_FALSE(renderer->enabled());
    shadows->UpdateDecals({0, 0, 77});
    EXPECT_TRUE(renderer->enabled());
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.alpha, 0.5f * (1.0f - 17.0f / 20.0f), 1e-3f);
}

TEST_F(DecalShadowTest, CoinsAndThePlantedPoleGetTheirShadowsAndAPutAwayCoinHidesIts) {
    Box({0, 0, 0}, {60, 1, 60});
    Halvorn::SignalHub::SignalHub::Reset();
    auto* optimizer = GameObject::Create("Level")->AddComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    optimizer->EnableDecalShadows();
    GameObject* coinObject = GameObject::Create("Coin");
    coinObject->transform()->SetPosition({0, 10, 0});
    auto* coin = coinObject->AddComponent<Game::Objects::CurrencyObject>();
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
    ASSERT_EQ(coinShadow->localOffsets.size(), 1u);
    EXPECT_TRUE(coinShadow->meshRenderer()->enabled());

    Transform* decal = optimizer->transform()->Find("FlagPoleDecal");
    ASSERT_NE(decal, nullptr);
    EXPECT_NEAR(Vector3::Distance(decal->position(), {5, 0.05f, 5}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(decal->localScale().x, 5.0f);
    MaterialPropertyBlock block;
    decal->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.2f);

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
