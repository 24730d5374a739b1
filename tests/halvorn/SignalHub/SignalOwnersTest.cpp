/*
 * Checks how listeners are tied to the life of their owner. An addition made with an engine object
 * as owner is recorded in an owner table; once the object is destroyed its listeners are skipped,
 * and they are taken off at a later dispatch or when a listener is bound to a live owner. The
 * counts read between these steps show when that cleanup happens. Additions without an owner stay
 * until removed, although a destroyed handler target is still not called.
 */
#include "SignalFixture.h"

using namespace Halvorn::SignalHub;
using namespace SignalTest;
using Engine::GameObject;
using Engine::Object;

namespace SignalTest {

/// The usual game component: listens while enabled, with itself as owner.
class HudProbe : public Engine::Behaviour {
public:
    int pings = 0;
    void OnPing() { ++pings; }

protected:
    // OnDisable builds an equal handler from the same object and method, so the component does not
    // have to store an id.
    void OnEnable() override { SignalHub::Get<PingSignal>().AddListener(this, &HudProbe::OnPing); }
    void OnDisable() override { SignalHub::Get<PingSignal>().RemoveListener(this, &HudProbe::OnPing); }
};

class IScorer {
public:
    virtual ~IScorer() = default;
    virtual void OnScore(int score) = 0;
};
class Scorer : public IScorer, public Engine::Behaviour {
public:
    Journal* journal = nullptr;
    void OnScore(int score) override { journal->push_back("scorer:" + std::to_string(score)); }
};

}  // namespace SignalTest

namespace {

class SignalOwnersTest : public SignalFixture {
protected:
    // Reads how many additions the owner table holds for an address. Filling in identity is enough
    // to find the entry.
    static size_t Bindings(const void* owner) {
        Detail::OwnerKey key;
        key.identity = owner;
        return SignalHubSelfDestroy::Instance().BindingCount(key);
    }
};

TEST_F(SignalOwnersTest, ADestroyedOwnersListenersAreNeverCalledAndGoAtTheNextDispatchOfAnySignal) {
    Listener* gone = MakeListener(j, "gone");
    Listener* stays = MakeListener(j, "stays");
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(gone, &Listener::OnScore);
    score.AddListener(gone, &Listener::OnScoreByRef);
    score.AddListener(stays, &Listener::OnScore);
    SignalHub::Get<PingSignal>().AddListener(gone, &Listener::OnPing);

    Object::Destroy(gone->gameObject());
    score.Dispatch(1);  // destruction is deferred to the end of the frame: still called
    EXPECT_EQ(j, (Journal{"gone:1", "gone&1", "stays:1"}));
    Tick();
    // The owner is gone by now, but its two additions are still listed beside the live one,
    // because nothing has been dispatched or bound since.
    EXPECT_EQ(score.ListenerCount(), 3u);

    SignalHub::Get<FourSignal>().Dispatch(0, 0, "", false);  // any signal purges
    // A dispatch on an unrelated signal brings the count from 3 to 1 and clears the ping signal
    // too. The owner table keeps the one live owner.
    EXPECT_EQ(score.ListenerCount(), 1u);
    EXPECT_EQ(SignalHub::Get<PingSignal>().ListenerCount(), 0u);
    EXPECT_EQ(SignalHubSelfDestroy::Instance().ownerCount(), 1u);

    j.clear();
    score.Dispatch(2);
    EXPECT_EQ(j, (Journal{"stays:2"}));
}

TEST_F(SignalOwnersTest, BindingAListenerToALiveOwnerAlsoPurges) {
    Listener* gone = MakeListener(j, "gone");
    Listener* other = MakeListener(j, "other");
    SignalHub::Get<ScoreSignal>().AddListener(gone, &Listener::OnScore);
    Object::DestroyImmediate(gone->gameObject());
    // Destruction alone takes nothing off the list; the AddListener on another signal below does
    // it.
    EXPECT_EQ(SignalHub::Get<ScoreSignal>().ListenerCount(), 1u);
    SignalHub::Get<PingSignal>().AddListener(other, &Listener::OnPing);
    EXPECT_EQ(SignalHub::Get<ScoreSignal>().ListenerCount(), 0u);
}

TEST_F(SignalOwnersTest, AnOwnerDestroyedByAnEarlierListenerIsSkippedInTheSameDispatch) {
    Listener* victim = MakeListener(j, "victim");
    auto& score = SignalHub::Get<ScoreSignal>();
    // The victim dies after the dispatch has begun, so its listener is still part of this round
    // and has to be checked right before its turn.
    score.AddListener(nullptr, [&](int) { Object::DestroyImmediate(victim->gameObject()); });
    score.AddListener(victim, &Listener::OnScore);
    score.AddListener(nullptr, [this](int v) { j.push_back("last:" + std::to_string(v)); });
    score.Dispatch(1);
    EXPECT_EQ(j, (Journal{"last:1"}));
}

TEST_F(SignalOwnersTest, AHandlerWhoseTargetIsDestroyedIsNotCalledEvenWithALiveOwner) {
    Listener* target = MakeListener(j, "target");
    Listener* owner = MakeListener(j, "owner");
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(owner, ScoreSignal::Listener(target, &Listener::OnScore));
    // The first addition has a live owner and the second has none, so in both cases it is the
    // handler's own target that prevents the call.
    score.AddListener(nullptr, ScoreSignal::Listener(target, &Listener::OnScoreByRef));
    Object::DestroyImmediate(target->gameObject());
    score.Dispatch(1);
    EXPECT_TRUE(j.empty());
}

TEST_F(SignalOwnersTest, AListenerWithoutOwnerStaysUntilRemoved) {
    Listener* target = MakeListener(j, "t");
    Listener* gone = MakeListener(j, "gone");
    auto& ping = SignalHub::Get<PingSignal>();
    ping.AddListener(nullptr, PingSignal::Listener(target, &Listener::OnPing));
    ping.AddListener(gone, &Listener::OnPing);
    // The cleanup set off by this object must take its own addition and leave the ownerless one,
    // so the count goes from 2 to 1.
    Object::DestroyImmediate(gone->gameObject());
    ping.Dispatch();
    EXPECT_EQ(j, (Journal{"t"}));
    EXPECT_EQ(ping.ListenerCount(), 1u);
    // Removal compares the target and method, so an addition made without an owner is found all
    // the same.
    ping.RemoveListener(target, &Listener::OnPing);
    EXPECT_EQ(ping.ListenerCount(), 0u);
}

TEST_F(SignalOwnersTest, AnOwnerGivenThroughAnInterfaceIsStillTiedToItsObject) {
    GameObject* go = GameObject::Create("scorer");
    auto* scorer = go->AddComponent<Scorer>();
    scorer->journal = &j;
    // IScorer has no link to the engine's classes, so the tie to the game object has to be found
    // through the object's real type. If it were missed, the scorer would count as a plain owner
    // and its listener would stay after the destruction.
    IScorer* asInterface = scorer;
    SignalHub::Get<ScoreSignal>().AddListener(asInterface,
                                              ScoreSignal::Listener(asInterface, &IScorer::OnScore));
    SignalHub::Get<ScoreSignal>().Dispatch(1);
    Object::DestroyImmediate(go);
    SignalHub::Get<ScoreSignal>().Dispatch(2);
    EXPECT_EQ(j, (Journal{"scorer:1"}));
    EXPECT_EQ(SignalHub::Get<ScoreSignal>().ListenerCount(), 0u);
}

TEST_F(SignalOwnersTest, RemoveAllListenersTakesAnOwnersListenersOffEverySignal) {
    Listener* a = MakeListener(j, "a");
    Listener* b = MakeListener(j, "b");
    SignalHub::Get<ScoreSignal>().AddListener(a, &Listener::OnScore);
    SignalHub::Get<PingSignal>().AddListener(a, &Listener::OnPing);
    SignalHub::Get<PingSignal>().AddListener(b, &Listener::OnPing);
    SignalHub::RemoveAllListeners(a);
    SignalHub::Get<ScoreSignal>().Dispatch(1);
    SignalHub::Get<PingSignal>().Dispatch();
    // Both additions of a are gone, on two signals, and b on the shared ping signal is untouched.
    EXPECT_EQ(j, (Journal{"b"}));
}

TEST_F(SignalOwnersTest, EnablingAndDisablingAComponentRepeatedlyLeavesNoBindingsBehind) {
    GameObject* go = GameObject::Create("hud");
    HudProbe* hud = go->AddComponent<HudProbe>();
    auto& ping = SignalHub::Get<PingSignal>();
    // Each round takes off one addition and makes one. A removal that missed would leave extra
    // additions, and the single dispatch below would then count more than one ping.
    for (int i = 0; i < 5; ++i) {
        go->SetActive(false);
        go->SetActive(true);
    }
    ping.Dispatch();
    EXPECT_EQ(hud->pings, 1);
    EXPECT_EQ(ping.ListenerCount(), 1u);
    EXPECT_EQ(Bindings(hud), 1u);

    go->SetActive(false);
    ping.Dispatch();
    EXPECT_EQ(hud->pings, 1);
    // Disabling clears the record in the owner table as well as the listener, so switching a
    // component on and off does not make the table grow.
    EXPECT_EQ(Bindings(hud), 0u);

    // Its entry in the owner table goes with it.
    go->SetActive(true);
    Object::DestroyImmediate(go);
    ping.Dispatch();
    EXPECT_EQ(ping.ListenerCount(), 0u);
    // The owner is destroyed while subscribed, and the dispatch above removes both its listener
    // and its table entry.
    EXPECT_EQ(SignalHubSelfDestroy::Instance().ownerCount(), 0u);
}

}  // namespace
