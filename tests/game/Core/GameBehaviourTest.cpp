// GameBehaviour's enable announcements, the order inject-then-subscribe through the scene
// injector and the event subscriber, and the delayed calls in game and real time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Core/DI/SceneInjector.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Di/ContainerBuilder.h"

using namespace Game::Core;

namespace {

// Checks how components announce being enabled, how the scene injector and the event subscriber
// respond, and how delayed calls wait and stop. The static events on GameBehaviour are shared by
// the tests, so the fixture resets them on both sides. A probe component writes its callbacks into
// one list, and the order in that list is what the injection tests compare. Time moves by this
// fixed step when a test ticks the loop, so waits are counted in frames: 30 frames are half a
// second.
constexpr double kFrame = 1.0 / 60.0;

struct Service {
    int id = 7;
};

// Outlives each test, so SetUp empties it; tests also clear it midway to drop what their
// preparation recorded.
std::vector<std::string> calls;

class Subscriber : public GameBehaviour, public Engine::IInjectable, public IEventSubscriberDeclarator {
public:
    void Inject(Engine::Resolver& r) override {
        service = r.Resolve<Service>();
        calls.push_back("inject");
    }
    void SubscribeToEvents() override {
        // The text depends on the pointer at this moment: a subscription that ran ahead of
        // injection would leave the plain "subscribe" and fail the comparison.
        calls.push_back(service != nullptr ? "subscribe (injected)" : "subscribe");
    }
    void UnsubscribeFromEvents() override { calls.push_back("unsubscribe"); }
    Service* service = nullptr;
};

// Adds nothing; it gives the tests a concrete component on which to call the inherited delay
// methods.
class Waiter : public GameBehaviour {};

class GameBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        GameBehaviour::ResetStaticEvents();
        calls.clear();
        Engine::SceneManager::RegisterScene("Scenes/Test", -1, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Scenes/Test");
        Engine::FrameLoop::Tick(kFrame);
    }
    void TearDown() override {
        // The container goes before the static events and the frame loop are reset, so what it
        // owns is destroyed first. In tests that built none this does nothing.
        _resolver.reset();
        GameBehaviour::ResetStaticEvents();
        Engine::FrameLoop::Reset();
    }
    /// A container with the scene injector as its first entry point, like the composition root.
    void BuildContainer() {
        Engine::ContainerBuilder builder;
        builder.RegisterEntryPoint<DI::SceneInjector>();
        builder.RegisterInstance(std::make_unique<Service>());
        // Build() also starts the entry point: components already in the active scene are injected
        // here, so it matters whether a test creates its objects before or after this call.
        _resolver = builder.Build();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    std::unique_ptr<Engine::Resolver> _resolver;
};

TEST_F(GameBehaviourTest, EnablingAnnouncesTheComponentOnTheStaticEvents) {
    std::vector<std::string> seen;
    auto on =
        GameBehaviour::onEnabled.Subscribe([&](GameBehaviour* b) { seen.push_back("on " + b->name()); });
    auto off =
        GameBehaviour::onDisabled.Subscribe([&](GameBehaviour* b) { seen.push_back("off " + b->name()); });
    auto* go = Engine::GameObject::Create("A");
    auto* waiter = go->AddComponent<Waiter>();
    waiter->SetEnabled(false);
    // The component is already disabled, so deactivating its object must not announce it a second
    // time.
    go->SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"on A", "off A"}));
}

TEST_F(GameBehaviourTest, AComponentIsInjectedBeforeEverySubscription) {
    BuildContainer();
    auto* eventSubscriber = Engine::GameObject::Create("EventSubscriber")->AddComponent<EventSubscriber>();
    eventSubscriber->Init();
    EXPECT_TRUE(eventSubscriber->subscribedToEnableAndDisableActions());

    auto* go = Engine::GameObject::Create("Manager");
    // Inactive before the component is added, so the first enabling is the SetActive(true) below
    // and the recorded list starts there.
    go->SetActive(false);
    auto* subscriber = go->AddComponent<Subscriber>();
    calls.clear();
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // Injection is repeated on each activation, not just the first: two activations and one
    // deactivation give five entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"inject", "subscribe (injected)", "unsubscribe", "inject",
                                               "subscribe (injected)"}));
    EXPECT_NE(subscriber->service, nullptr);
}

TEST_F(GameBehaviourTest, AComponentEnabledBeforeInitIsInjectedButNeverSubscribed) {
    auto* early = Engine::GameObject::Create("Early")->AddComponent<Subscriber>();
    BuildContainer();
    EXPECT_NE(early->service, nullptr) << "the injector's first pass covers the active scene";
    auto* eventSubscriber = Engine::GameObject::Create("EventSubscriber")->AddComponent<EventSubscriber>();
    eventSubscriber->Init();
    // The one "inject" comes from the container's first pass. The component was enabled before
    // Init(), and Init() does not make up for the missed subscription.
    EXPECT_EQ(calls, std::vector<std::string>{"inject"});

    eventSubscriber->TryToUnsubscribeFromEnableAndDisableActions();
    // With the event subscriber detached, disabling records no "unsubscribe" and enabling adds
    // just the injector's second "inject".
    early->SetEnabled(false);
    early->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"inject", "inject"})) << "unsubscribed: nothing subscribes";
}

TEST_F(GameBehaviourTest, ANewlyLoadedSceneIsInjected) {
    BuildContainer();
    Engine::SceneManager::RegisterScene("Scenes/Level", -1, [](Engine::Scene) {
        auto* root = Engine::GameObject::Create("Root");
        auto* child = Engine::GameObject::Create("Inactive", root->transform());
        // The child is inactive before it gets the component, so it is never enabled; its
        // injection has to come from the pass over the loaded scene, which must include inactive
        // objects.
        child->SetActive(false);
        child->AddComponent<Subscriber>();
    });
    Engine::SceneManager::LoadScene("Scenes/Level");
    Frames(1);
    auto* subscriber = Engine::GameObject::FindObjectOfType<Subscriber>(true);
    ASSERT_NE(subscriber, nullptr);
    EXPECT_NE(subscriber->service, nullptr);

    _resolver->Dispose();
    // Loading again runs the scene's builder again and makes a new component, so a null service
    // cannot be confused with the one injected earlier.
    Engine::SceneManager::LoadScene("Scenes/Level");
    Frames(1);
    subscriber = Engine::GameObject::FindObjectOfType<Subscriber>(true);
    ASSERT_NE(subscriber, nullptr);
    EXPECT_EQ(subscriber->service, nullptr) << "a disposed injector injects nothing";
}

TEST_F(GameBehaviourTest, DelayedCallsWaitInGameTimeOrInRealTime) {
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    bool scaledFired = false, realFired = false;
    waiter->InvokeActionAfterSeconds([&] { scaledFired = true; }, 0.5f, true);
    waiter->InvokeActionAfterSeconds([&] { realFired = true; }, 0.5f, false);
    // Set before any frame has passed, so the game-time wait makes no progress at all until the
    // scale returns to 1.
    Engine::Time::SetTimeScale(0.0f);
    // 29 frames are about 0.483 s, just short of the 0.5 s wait, and two more make about 0.517 s.
    // Testing on either side of frame 30 keeps rounding out of the result.
    Frames(29);
    EXPECT_FALSE(realFired);
    Frames(2);
    EXPECT_TRUE(realFired) << "real time goes on while paused";
    Frames(600);
    EXPECT_FALSE(scaledFired) << "game time stands still at time scale 0";
    Engine::Time::SetTimeScale(1.0f);
    // The game-time wait still has its full 0.5 s ahead of it, so it needs its own 31 frames.
    Frames(31);
    EXPECT_TRUE(scaledFired);
}

TEST_F(GameBehaviourTest, FrameDelayedCallsAndStoppingRoutines) {
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    std::vector<std::string> fired;
    waiter->InvokeActionNextFrame([&] { fired.push_back("next frame"); });
    waiter->InvokeActionAtTheEndOfTheFrame([&] { fired.push_back("end of frame"); });
    Engine::Coroutine stopped = waiter->InvokeActionNextFrame([&] { fired.push_back("stopped"); });
    // The list mixes a running routine with an empty handle; the empty one must not keep the other
    // from being stopped.
    waiter->StopRoutinesList({stopped, Engine::Coroutine{}});
    waiter->StopRoutine(Engine::Coroutine{});  // an empty handle is ignored
    EXPECT_TRUE(fired.empty());
    Frames(1);
    // Both calls fire within the same tick, the next-frame one first; the stopped one leaves no
    // entry.
    EXPECT_EQ(fired, (std::vector<std::string>{"next frame", "end of frame"}));

    bool afterDisable = false;
    waiter->InvokeActionAfterSeconds([&] { afterDisable = true; }, 0.1f);
    waiter->gameObject()->SetActive(false);
    // 30 frames are 0.5 s, five times the wait, so a call that survived the deactivation would
    // have fired.
    Frames(30);
    EXPECT_FALSE(afterDisable) << "a delayed call stops with its component";
}

class Marker : public Engine::Clonable<Marker, Engine::Behaviour> {};

TEST_F(GameBehaviourTest, InstantiateAndDestroyRemovesOnlyWhatWasReturned) {
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    auto* original = Engine::GameObject::Create("Effect")->AddComponent<Marker>();
    Marker* copy = waiter->InstantiateAndDestroyAfterSeconds(original, Engine::Vector3(1, 2, 3),
                                                             Engine::Quaternion::identity(), nullptr, 1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), Engine::Vector3(1, 2, 3));
    // Refs instead of raw pointers, because they can still be tested after their target is
    // destroyed.
    Engine::Ref<Marker> copyRef(copy);
    Engine::Ref<Engine::GameObject> copyObject(copy->gameObject());
    // 59 frames are about 0.983 s, before the 1 s limit; three more make about 1.033 s, past it.
    Frames(59);
    EXPECT_TRUE(copyRef);
    Frames(3);
    EXPECT_FALSE(copyRef) << "the copied component went";
    EXPECT_TRUE(copyObject) << "its object stays";
}

}  // namespace
