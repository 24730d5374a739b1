// The event level's collectables: what the plane takes, what the save keeps across flights, and
// the event canvas's count of them.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Content/Pickups/EventPickupTemplates.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Objects/Collectables/CollectablesController.h"
#include "Game/Objects/Collectables/EventProgressBar.h"
#include "Game/Objects/Collectables/LiveEventCollectable.h"
#include "SaveFixture.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Game::Content::Pickups::EventPickupTemplates;
using Game::Objects::Collectables::CollectablesController;
using Game::Objects::Collectables::LiveEventCollectable;

// Reports an event only while data is set, and counts how often a pickup was passed on to it.
class FakeLiveEvents : public Game::Managers::LiveEvent::ILiveEventManager {
public:
    // Not owned: a test points it at its own local. Null means no event was found.
    Game::Data::Others::LiveEventData* data = nullptr;
    int reports = 0;
    bool EventDataFound() const override { return data != nullptr; }
    Game::Data::Others::LiveEventData* LiveEventData() const override { return data; }
    void CompleteEvent() override {}
    bool IsEventCompleted() const override { return false; }
    void EventStarts() override {}
    void OnCollectedTriggerEvents() override { ++reports; }
    bool CanStartEvent() const override { return data != nullptr; }
};

class LiveEventCollectablesTest : public FlightTest::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // Running tweens live in a shared manager, so it is reset on both sides of a test to keep
        // one test's fades from running on into another.
        Engine::Tweening::TweenManager::ResetInstance();
        Engine::Physics::SetGravity(Vector3::zero());
        // Level instantiates the collectable by its template key, so the template has to be
        // registered first.
        EventPickupTemplates::EnsureRegistered();
    }
    void TearDown() override {
        Engine::Tweening::TweenManager::ResetInstance();
        // The event is static and its subscribers capture test locals by reference; they must not
        // outlast the test.
        CollectablesController::onEventCollectableCollected = {};
        FlightFixture::TearDown();
    }
    /// One flight of the event level: a controller over count collectables 20 m apart along x.
    CollectablesController* Level(int count) {
        // The flight before is removed at once, as a reload would do. Otherwise its collectables
        // would stand in the same places as the new ones.
        if (_level) Engine::Object::DestroyImmediate(_level.get());
        GameObject* root = GameObject::Create("EventCollectables");
        _level = root;
        auto* controller = root->AddComponent<CollectablesController>();
        // The managers and the list are wired before the step at the end, during which the
        // controller hides what the save marks as taken.
        controller->persistentDataManager = save.manager.get();
        controller->liveEventManager = &events;
        // A collectable's index in this list is also its slot in the saved array, so the order of
        // creation matters. The 20 m spacing keeps a toucher of 0.5 m radius on a single one.
        for (int i = 0; i < count; ++i) {
            GameObject* go = Engine::Templates::Instantiate(
                EventPickupTemplates::kLiveEventCollectable, Vector3{20.0f * static_cast<float>(i), 10, 0},
                Engine::Quaternion::identity(), root->transform());
            controller->collectables.emplace_back(go->GetComponent<LiveEventCollectable>());
        }
        Step();
        return controller;
    }
    static bool Shown(CollectablesController* c, int i) {
        // The reference is tested first because a collected one is destroyed after its fade and
        // leaves an empty entry behind. One that is still there but switched off counts as not
        // shown too.
        return c->collectables[i] && c->collectables[i]->gameObject()->activeSelf();
    }
    static int ShownCount(CollectablesController* c) {
        int n = 0;
        for (int i = 0; i < static_cast<int>(c->collectables.size()); ++i) n += Shown(c, i) ? 1 : 0;
        return n;
    }
    /// A body on the layer that appears inside collectable i (a plane's fuselage or wing).
    static GameObject* Touch(CollectablesController* c, int i, int layer) {
        // The body is created and then moved without a step in between, so physics first meets it
        // inside the collectable.
        GameObject* body = GameObject::Create("Toucher");
        body->SetLayer(layer);
        body->AddComponent<Engine::SphereCollider>(0.5f);
        body->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        body->transform()->SetPosition(c->collectables[i]->transform()->position());
        return body;
    }

    LevelGameplayTest::SaveGame save;
    FakeLiveEvents events;
    Engine::Ref<GameObject> _level;
};

TEST_F(LiveEventCollectablesTest, APickupStaysGoneOnTheNextFlightAndIsSavedInItsSlot) {
    CollectablesController* level = Level(5);
    EXPECT_EQ(ShownCount(level), 5) << "a fresh save shows them all";

    GameObject* plane = Touch(level, 2, FlightTest::kPlaneLayer);
    Step(5);
    EXPECT_EQ(events.reports, 1);
    EXPECT_EQ(save.manager->CollectablesCollected(), (std::vector<int32_t>{0, 0, 1, 0, 0}));
    // Turns the delay in seconds into steps of 0.02 s, with five more as a margin.
    Step(static_cast<int>(LiveEventCollectable::kDestroyAfterSeconds / 0.02f) + 5);
    EXPECT_FALSE(level->collectables[2]) << "destroyed after its fade";
    // The plane would otherwise still be sitting in slot 2 when the next level is built.
    Engine::Object::DestroyImmediate(plane);

    // The crash reloads the level; the next start of the game reads the save anew.
    save.Reload();
    level = Level(5);
    EXPECT_EQ(ShownCount(level), 4);
    EXPECT_FALSE(Shown(level, 2));
    // Starting the second flight must not rewrite the flags it was given.
    EXPECT_EQ(save.manager->CollectablesCollected(), (std::vector<int32_t>{0, 0, 1, 0, 0}));
}

TEST_F(LiveEventCollectablesTest, OnlyThePlaneTakesOneAndOnlyOnceWhateverTouchesItAfter) {
    CollectablesController* level = Level(3);
    // Counts the static event, while events.reports counts the calls to the manager; one pickup
    // must raise both by exactly one.
    int announced = 0;
    auto token = CollectablesController::onEventCollectableCollected.Subscribe([&] { ++announced; });

    Touch(level, 0, 0);
    Step(5);
    EXPECT_TRUE(Shown(level, 0)) << "a body off the Plane layer leaves it";
    EXPECT_EQ(announced, 0);

    // Three plane parts enter in the same step, and the plane lingers while it fades.
    for (int part = 0; part < 3; ++part) Touch(level, 1, FlightTest::kPlaneLayer);
    // Short enough that the collectable is still fading, so its collider can be read below. That
    // collider is switched off at the pickup, which keeps later contacts from counting.
    Step(10);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(events.reports, 1);
    EXPECT_FALSE(level->collectables[1]->col->enabled());
}

TEST_F(LiveEventCollectablesTest, AShortSavedArrayIsExtendedWithZeros) {
    // Written before the level is built, since the controller takes its starting flags from the
    // save.
    save.manager->SetCollectablesCollected({1, 0});
    CollectablesController* level = Level(5);
    EXPECT_FALSE(Shown(level, 0));
    EXPECT_EQ(ShownCount(level), 4);
    // Slot 4 lies past the end of the two saved flags. The write works because the array was
    // filled up to five with zeros, which keep the first pickup's flag in place.
    level->Collected(4);
    EXPECT_EQ(save.manager->CollectablesCollected(), (std::vector<int32_t>{1, 0, 0, 0, 1}));
    // Six flags for five collectables stay six: cutting the array would lose what the save holds
    // in the last slot.
    EXPECT_EQ(CollectablesController::StartingFlags({0, 1, 0, 0, 0, 1}, 5).size(), 6u)
        << "a longer array is kept whole";
}

TEST_F(LiveEventCollectablesTest, TheProgressBarCountsFromTheSaveAndTweensEachPickup) {
    Game::Data::Others::LiveEventData data;
    data.collectablesToWin = 5;
    events.data = &data;
    // Two of the five slots are taken, so the gauge starts at 2/5 = 0.4 and one more pickup brings
    // it to 3/5 = 0.6.
    save.manager->SetCollectablesCollected({1, 0, 1, 0, 0});
    struct Case {
        bool showNeeded;
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{false, "2", "3"}, Case{true, "2/5", "3/5"}}) {
        GameObject* go = GameObject::Create("EventProgressBar");
        auto* label = GameObject::Create("Amount", go->transform())->AddComponent<Engine::UI::Text>();
        auto* gauge = GameObject::Create("Gauge", go->transform())->AddComponent<Engine::UI::Image>();
        auto* bar = go->AddComponent<EventProgressBar>();
        bar->collectableAmount = label;
        bar->progressionBar = gauge;
        bar->showNeededAmountinText = c.showNeeded;
        bar->persistentDataManager = save.manager.get();
        bar->liveEventManager = &events;
        Step();
        EXPECT_EQ(label->text(), c.before);
        EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.4f);

        // Raised without a controller, so the save still says two. The new amount comes from the
        // bar's own counting, and the second case starts from two again.
        CollectablesController::onEventCollectableCollected.Invoke();
        EXPECT_EQ(label->text(), c.after);
        // Five steps are 0.1 s of the 0.5 s tween. The label has already changed, while the gauge
        // is still between its two values.
        Step(5);
        EXPECT_GT(gauge->fillAmount(), 0.4f);
        EXPECT_LT(gauge->fillAmount(), 0.6f) << "the gauge moves over 0.5 s";
        // Brings the total to 0.6 s, past the end of the tween.
        Step(25);
        EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.6f);
        // Removes this bar before the next case raises the same event.
        Engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
