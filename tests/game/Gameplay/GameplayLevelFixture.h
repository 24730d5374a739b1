/*
 * Brings a whole level up inside a test and hands out its handler and plane as plain pointers.
 * SetUp registers the plane templates, loads the level and lets two frames pass before it reads
 * those pointers. Tests then fly the plane through Launch, or build a collision with HitOn without
 * a physics contact. The two small managers implement game interfaces with answers known
 * beforehand.
 */
#pragma once
// The first level built as the game builds it (without the services' container), its gameplay
// handler and plane, and small stand-ins for the currency manager and the collectibles.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Content/ContentFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collision.h"

namespace GameplayTest {

using namespace Engine;
using namespace ContentTest;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Handlers::GameplayHandler;

// One coin object worth the whole amount over the pole (the real manager makes one per digit unit).
class OneCoinCurrencyManager : public Game::Managers::Currency::ICurrencyManager {
public:
    // Creating coins here does not raise this event; a test that needs it must raise it itself.
    Engine::Event<Game::Objects::CurrencyObject*>& CreatedCurrencyObject() override { return _created; }
    const std::vector<Engine::Template>& CurrencyObjectTemplatesList() const override { return _templates; }
    // Rotation and parent are ignored, and the amount reaches the coin as text.
    std::vector<Game::Objects::CurrencyObject*> CreateCurrencyObjectsList(const BigInteger& amount,
                                                                          Vector3 at, Quaternion,
                                                                          Transform*) override {
        auto* coin = GameObject::Create("Coin")->AddComponent<Game::Objects::CurrencyObject>();
        coin->transform()->SetPosition(at);
        coin->SetValue(amount.ToString());
        return {coin};
    }
    // A coroutine that never suspends, so the list is filled in one go once it runs. The list is
    // taken by reference and must outlive the routine; coins are appended to what it already
    // holds.
    Engine::Routine SpawnCurrencyObjectsGroupCircleRoutine(std::vector<Game::Objects::CurrencyObject*>& list,
                                                           BigInteger amount, Vector3 at, Vector3,
                                                           Quaternion rotation, Transform* parent, float,
                                                           float, float, bool) override {
        for (auto* coin : CreateCurrencyObjectsList(amount, at, rotation, parent)) list.push_back(coin);
        co_return;
    }
    void AddShopCurrency(int) override {}
    void AddSkipits(int) override {}
    void AddGems(const BigInteger&) override {}

private:
    Engine::Event<Game::Objects::CurrencyObject*> _created;
    std::vector<Engine::Template> _templates;
};

class FixedCollectibles : public Game::Features::Collectibles::ICollectibleManager {
public:
    explicit FixedCollectibles(long long coins) : _coins(coins) {}
    const BigInteger& CollectedCoinAmount() const override { return _coins; }

private:
    BigInteger _coins;
};

class GameplayHandlerLevelTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The count is exact, so adding or removing a plane template means changing it here. A
        // failed assertion skips the test body, but TearDown still runs.
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
        Game::Core::Config::ABConfigsHandler::Reset();
        level = LoadLevel("Level_1");
        ASSERT_NE(level, nullptr);
        Step(2);
        handler = level->gameplayHandler.get();
        ASSERT_NE(handler, nullptr);
        plane = handler->plane.get();
        ASSERT_NE(plane, nullptr);
    }
    void TearDown() override {
        // Reset here as well as in SetUp, so settings changed by one test do not reach the next.
        Game::Core::Config::ABConfigsHandler::Reset();
        ContentFixture::TearDown();
    }
    /// Pulls the slingshot fully and lets the plane go; true once it is launched.
    bool Launch() {
        // A refused pull returns at once, with no frame stepped.
        if (!level->planeDragHandler->TryAutoLaunchFromPull(1.0f)) return false;
        // The launch may take some frames after the release; the limit of 200 steps keeps a plane
        // that never launches from hanging the test.
        for (int i = 0; i < 200 && !handler->launched(); ++i) Step();
        return handler->launched();
    }
    // Only the object and its transform are filled in; the other collision fields keep their
    // defaults.
    Collision HitOn(int layer) {
        GameObject* other = GameObject::Create("Obstacle");
        other->SetLayer(layer);
        Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        return c;
    }

    Game::Content::Levels::LevelSceneReferences* level = nullptr;
    GameplayHandler* handler = nullptr;
    PlaneVehicle* plane = nullptr;
};

}  // namespace GameplayTest
