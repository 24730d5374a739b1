/*
 * Covers event subscription and dispatch, with listeners writing to the fixture's journal so that
 * order and count can be compared in one step. A listener lives either by the token that Subscribe
 * returns or by an owning behaviour, and the tests end both kinds in different ways. Others change
 * the listener list, or destroy the event itself, from inside a running dispatch.
 */
#include "EngineFixture.h"
#include "engine/Core/Event.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class EventTest : public EngineFixture {};

std::string Say(const char* prefix, int v) {
    std::string s(prefix);
    s += std::to_string(v);
    return s;
}

class Listener : public Behaviour {
public:
    Journal* journal = nullptr;
    void OnValue(int v) { journal->push_back(Say("method ", v)); }
};

}  // namespace

TEST_F(EventTest, ListenersRunInOrderAndTokensUnsubscribe) {
    Event<int> e;
    Subscription a = e.Subscribe([&](int v) { j.push_back(Say("a", v)); });
    Subscription b = e.Subscribe([&](int v) { j.push_back(Say("b", v)); });
    {
        // The token unsubscribes when it leaves this block, so c hears 1 but not 2.
        Subscription c = e.Subscribe([&](int v) { j.push_back(Say("c", v)); });
        e.Invoke(1);
    }
    a.Reset();
    e.Invoke(2);
    EXPECT_EQ(j, (Journal{"a1", "b1", "c1", "b2"}));
    EXPECT_EQ(e.ListenerCount(), 1u);

    b.Release();  // stays registered
    e.Invoke(3);
    EXPECT_EQ(j.back(), "b3");
    e.Clear();
    EXPECT_EQ(e.ListenerCount(), 0u);

    // A token may outlive its event.
    Subscription late;
    {
        Event<> shortLived;
        late = shortLived.Subscribe([] {});
    }
    late.Reset();
}

TEST_F(EventTest, OwnedListenersGoWithTheirOwner) {
    Event<int> e;
    GameObject* go = GameObject::Create("L");
    Listener* l = go->AddComponent<Listener>();
    l->journal = &j;
    e.Subscribe(l, [&](int v) { j.push_back(Say("lambda ", v)); });
    e.Subscribe(l, &Listener::OnValue);
    e.Invoke(1);
    // Removes just the method listener; the lambda with the same owner still hears 2.
    e.Unsubscribe(l, &Listener::OnValue);
    e.Invoke(2);
    Object::Destroy(go);
    // Destroy takes effect during the frame, so this tick must come before the last Invoke.
    Tick();
    e.Invoke(3);
    EXPECT_EQ(j, (Journal{"lambda 1", "method 1", "lambda 2"}));
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(EventTest, AddingAndRemovingDuringADispatch) {
    Event<> e;
    Subscription added, second, third;
    Subscription first = e.Subscribe([&] {
        j.push_back("first");
        if (!added.active()) added = e.Subscribe([&] { j.push_back("added"); });  // next dispatch
        third.Reset();                                                            // not reached yet
    });
    second = e.Subscribe([&] {
        j.push_back("second");
        second.Reset();  // removing itself while running
    });
    third = e.Subscribe([&] { j.push_back("third"); });
    e.Invoke();
    e.Invoke();
    // First dispatch: third is dropped before its turn and added has to wait. Second dispatch:
    // second is gone, and added is already active, so it isn't subscribed again.
    EXPECT_EQ(j, (Journal{"first", "second", "first", "added"}));
}

TEST_F(EventTest, ReentrantDispatchAndAListenerDestroyingTheEventsHolder) {
    Event<int> e;
    Subscription s = e.Subscribe([&](int depth) {
        j.push_back(Say("depth ", depth));
        if (depth < 2) e.Invoke(depth + 1);
    });
    e.Invoke(0);
    EXPECT_EQ(j, (Journal{"depth 0", "depth 1", "depth 2"}));

    auto holder = std::make_unique<Event<>>();
    // Resetting the holder destroys the event in the middle of its own Invoke; both tokens then
    // outlive it.
    Subscription kill = holder->Subscribe([&] { holder.reset(); });
    Subscription after = holder->Subscribe([&] { j.push_back("after"); });
    holder->Invoke();  // the dispatch keeps its state alive
    EXPECT_EQ(holder, nullptr);
}

TEST_F(EventTest, ACopiedEventStartsEmpty) {
    Event<> e;
    Subscription s = e.Subscribe([&] { j.push_back("x"); });
    // Copying takes no listeners along; s stays tied to e.
    Event<> copy = e;
    copy.Invoke();
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(copy.ListenerCount(), 0u);
}
