// The popup queue: one panel at a time, by priority then age, the same-key rules, panels that
// cannot show yet, and panels that never report their close.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace {

using Game::Managers::PanelQueue::PanelQueueManager;

// Log of shown panels in order, each as key:priority, such as "a:15". It lives at file scope so
// that panels can write to it without knowing the fixture, and SetUp clears it because it outlasts
// a test.
std::vector<std::string> shown;

// Logs its showing and keeps the queue's callback, so the test decides when, or whether, the panel
// reports its close.
class Panel : public Game::Interfaces::IQueuedPanel {
public:
    Panel(std::string key, int priority) : key(std::move(key)), priority(priority) {}
    void Show(std::function<void()> onClosed) override {
        shown.push_back(key + ":" + std::to_string(priority));
        // Stored and not called: the panel counts as open until the test calls close(). Before the
        // first Show it is empty, and calling it would throw std::bad_function_call.
        close = std::move(onClosed);
    }
    bool CanShow() override { return canShow; }
    std::string Key() const override { return key; }
    int Priority() const override { return priority; }

    std::string key;
    int priority;
    bool canShow = true;
    std::function<void()> close;
};

/// A panel that is a scene component.
class PanelComponent : public Engine::Behaviour, public Panel {
public:
    PanelComponent() : Panel("component", 0) {}
};

// Drives the queue with manual frames and a manual request clock, so that order and timeouts do
// not depend on real time.
class PanelQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        shown.clear();
        Engine::SceneManager::RegisterScene("Scenes/Test", -1, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Scenes/Test");
        Tick();
        queue = Engine::GameObject::Create("PanelQueue")->AddComponent<PanelQueueManager>();
        // Request times come from now, which the tests move themselves; they may even move it
        // backwards.
        queue->utcTicks = [this] { return now; };
        Tick();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    void Tick(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(dt);
    }
    /// Requests at later and later times.
    void Enqueue(Panel& panel) {
        // Steps the time first, so the first request gets 1010 and the next 1020. Tests that need
        // equal or earlier times call the queue directly.
        now += 10;
        queue->Enqueue(&panel);
    }
    PanelQueueManager* queue = nullptr;
    int64_t now = 1000;
};

TEST_F(PanelQueueTest, TheFirstPanelShowsAtOnceAndTheNextAFrameAfterItsClose) {
    Panel a("a", 15), b("b", 10);
    Enqueue(a);
    Enqueue(b);
    EXPECT_EQ(shown, std::vector<std::string>{"a:15"});
    a.close();
    EXPECT_EQ(shown.size(), 1u) << "not in the frame of the close";
    Tick();
    EXPECT_EQ(shown, (std::vector<std::string>{"a:15", "b:10"}));
    EXPECT_EQ(PanelQueueManager::Instance(), queue);
}

// Request times are low 1020, high 1030 and tie2 1040. high wins by priority, and the three panels
// of priority 5 then go by time.
TEST_F(PanelQueueTest, PriorityFirstThenTheEarlierRequest) {
    Panel showing("showing", 0), low("low", 5), high("high", 10), tie1("tie1", 5), tie2("tie2", 5);
    Enqueue(showing);
    Enqueue(low);
    Enqueue(high);
    showing.close();
    Tick();
    ASSERT_EQ(shown.back(), "high:10");
    Enqueue(tie2);
    // 1040 - 100 = 940, which is also before low's 1020, so the order becomes tie1, low, tie2
    // although tie1 was added last.
    now -= 100;  // same priority, requested earlier than tie2
    queue->Enqueue(&tie1);
    high.close();
    Tick();
    EXPECT_EQ(shown.back(), "tie1:5");
    tie1.close();
    Tick();
    EXPECT_EQ(shown.back(), "low:5") << "earlier than tie2";
}

// Both requests bypass the helper and share the time 1010, so neither priority nor age separates
// them.
TEST_F(PanelQueueTest, EqualTicksKeepListOrder) {
    Panel showing("showing", 0), first("first", 3), second("second", 3);
    Enqueue(showing);
    queue->Enqueue(&first);
    queue->Enqueue(&second);
    showing.close();
    Tick();
    EXPECT_EQ(shown.back(), "first:3");
}

TEST_F(PanelQueueTest, TheSameKeyIsReplacedOnlyByAHigherPriority) {
    Panel showing("showing", 0), offer("offer", 5), sameKeyLower("offer", 2), sameKeyEqual("offer", 5),
        sameKeyHigher("offer", 8), other("other", 8);
    Enqueue(showing);
    Enqueue(offer);
    Enqueue(other);
    Enqueue(sameKeyLower);
    Enqueue(sameKeyEqual);
    // offer (1020) and other (1030) wait; the requests at 1040 and 1050 with offer's key were
    // dropped. The higher one at 1060 takes over index 0, yet loses to other at equal priority
    // because 1030 is earlier.
    ASSERT_EQ(queue->Pending().size(), 2u);
    EXPECT_EQ(queue->Pending()[0].Panel, &offer) << "an equal or lower priority is dropped";
    Enqueue(sameKeyHigher);
    ASSERT_EQ(queue->Pending().size(), 2u);
    EXPECT_EQ(queue->Pending()[0].Panel, &sameKeyHigher) << "replaced in its place";
    showing.close();
    Tick();
    EXPECT_EQ(shown.back(), "other:8") << "the replacement took a new, later tick";
}

// The close frees the queue at once, so b does not wait for a frame. The attempt due after a's
// close must then leave b alone, hence the unchanged count.
TEST_F(PanelQueueTest, APanelEnqueuedInTheFrameOfACloseShowsAtOnce) {
    Panel a("a", 0), b("b", 0);
    Enqueue(a);
    a.close();
    Enqueue(b);
    EXPECT_EQ(shown.back(), "b:0");
    Tick();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PanelQueueTest, PanelsThatCannotShowWaitForTheNextAttempt) {
    Panel a("a", 0), blocked("blocked", 9), c("c", 0);
    blocked.canShow = false;
    Enqueue(blocked);
    EXPECT_TRUE(shown.empty());
    // blocked has the higher priority but refuses, so a is shown past it while blocked stays in
    // the queue.
    Enqueue(a);
    EXPECT_EQ(shown, std::vector<std::string>{"a:0"});
    blocked.canShow = true;
    Tick(5);
    EXPECT_EQ(shown.size(), 1u) << "no periodic retry";
    a.close();
    Tick();
    EXPECT_EQ(shown.back(), "blocked:9");
}

// The timeout is counted in the time passed to the ticks, here 1/60 second a frame.
TEST_F(PanelQueueTest, APanelThatNeverReportsItsCloseIsReleasedAfterTheTimeout) {
    queue->showTimeoutSeconds = 2.0f;
    Panel silent("silent", 5), next("next", 1);
    Enqueue(silent);
    Enqueue(next);
    Tick(60);  // one second
    EXPECT_TRUE(queue->IsShowing());
    EXPECT_EQ(shown.size(), 1u);
    // 150 frames make 2.5 seconds, past the limit of 2. next has then been open for about half a
    // second, well short of its own timeout.
    Tick(90);
    EXPECT_EQ(shown.back(), "next:1");
    // The callback belongs to a turn that has ended, so it must not end the turn of next.
    silent.close();  // too late: changes nothing
    EXPECT_TRUE(queue->IsShowing());
}

// Covers both places where a panel can be destroyed: first while it is showing, then while it is
// waiting.
TEST_F(PanelQueueTest, ADestroyedPanelIsSkippedAndReleasesTheQueue) {
    auto* go = Engine::GameObject::Create("Panel");
    auto* component = go->AddComponent<PanelComponent>();
    Panel next("next", 0);
    queue->Enqueue(component);
    Enqueue(next);
    ASSERT_EQ(shown.back(), "component:0");
    Engine::Object::Destroy(go);
    Tick(2);
    EXPECT_EQ(shown.back(), "next:0");

    auto* go2 = Engine::GameObject::Create("Panel2");
    auto* pending = go2->AddComponent<PanelComponent>();
    queue->Enqueue(pending);  // waits behind "next"
    // Destroyed and given a frame before next closes, so the queue has to choose its next panel
    // when the waiting one is already gone.
    Engine::Object::Destroy(go2);
    Tick();
    next.close();
    Tick(2);
    EXPECT_EQ(shown.back(), "next:0") << "a destroyed pending panel is never shown";
}

TEST_F(PanelQueueTest, ASecondQueueRemovesItself) {
    auto* second = Engine::GameObject::Create("Queue2")->AddComponent<PanelQueueManager>();
    // The Ref turns false once its object is destroyed; the raw pointer could not be used to find
    // that out.
    Engine::Ref<PanelQueueManager> ref(second);
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(PanelQueueManager::Instance(), queue);
}

}  // namespace
