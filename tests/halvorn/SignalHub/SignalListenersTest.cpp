/*
 * Checks how listeners are added, compared, removed and called on a signal. Handlers run in the
 * order they were added and are equal when target and method match, so a freshly made handler can
 * remove an earlier one; an id removes one exact addition. A dispatch works on the listeners
 * present when it began, and a listener that throws does not stop those after it. The journal
 * records the calls in order, and a log capture holds the reported failures.
 */
#include <stdexcept>

#include "SignalFixture.h"
#include "engine/Core/CancellationToken.h"

using namespace Halvorn::SignalHub;
using namespace SignalTest;
using Engine::LogCapture;
using Engine::LogType;

namespace SignalTest {

/// Throws from its listener method.
class Thrower : public Engine::Behaviour {
public:
    void OnScore(int) { throw std::runtime_error("boom"); }
    void OnScoreCancelled(int) { throw Engine::OperationCanceledException(); }
};

/// Declares its listener in an interface and is also an engine object.
class IScoreListener {
public:
    virtual ~IScoreListener() = default;
    virtual void OnScore(int score) = 0;
};
// The object may have one address as an IScoreListener and another as a Behaviour, which is why
// handler equality is tested through both pointer types below.
class MultiListener : public IScoreListener, public Engine::Behaviour {
public:
    Journal* journal = nullptr;
    void OnScore(int score) override { journal->push_back("multi:" + std::to_string(score)); }
};

}  // namespace SignalTest

namespace {

class SignalListenersTest : public SignalFixture {};

void FreeScore(int) {}
void OtherFreeScore(int) {}

TEST_F(SignalListenersTest, ListenersRunInSubscriptionOrderWithThePayload) {
    Listener* a = MakeListener(j, "a");
    Listener* b = MakeListener(j, "b");
    auto& score = SignalHub::Get<ScoreSignal>();
    // Adding b before a shows that the order comes from the additions and not from when the
    // objects were created.
    score.AddListener(b, &Listener::OnScore);
    score.AddListener(a, &Listener::OnScore);
    score.AddListener(a, &Listener::OnScoreByRef);
    score.AddListener(nullptr, [this](int v) { j.push_back("lambda:" + std::to_string(v)); });
    score.Dispatch(7);
    EXPECT_EQ(j, (Journal{"b:7", "a:7", "a&7", "lambda:7"}));

    // Every arity passes its values unchanged and in order.
    Journal four;
    SignalHub::Get<FourSignal>().AddListener(nullptr, [&](int i, float f, const std::string& s, bool flag) {
        four.push_back(std::to_string(i) + "|" + std::to_string(f) + "|" + s + "|" + (flag ? "T" : "F"));
    });
    SignalHub::Get<FourSignal>().Dispatch(3, 0.5f, "x", true);
    // std::to_string prints a float with six decimals, so 0.5f reads 0.500000.
    EXPECT_EQ(four, (Journal{"3|0.500000|x|T"}));
}

TEST_F(SignalListenersTest, DispatchWithoutListenersDoesNothing) {
    LogCapture log;
    SignalHub::Get<PingSignal>().Dispatch();
    // With nothing to wait for, the task is already complete when it is returned, and no frame has
    // to run.
    EXPECT_TRUE(SignalHub::Get<PingSignal>().DispatchAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SignalListenersTest, HandlersAreEqualBySameTargetAndMethod) {
    using H = ScoreSignal::Listener;
    Listener* a = MakeListener(j, "a");
    Listener* b = MakeListener(j, "b");
    auto lambda = [](int) {};
    // Wrapped once and then copied, a lambda handler stays equal to its copies. Wrapping the same
    // lambda again gives a different handler, so whoever wants to remove a lambda by handler must
    // keep the wrapped one.
    H lambdaHandler(lambda);
    MultiListener* multi = Engine::GameObject::Create("m")->AddComponent<MultiListener>();

    struct Case {
        const char* what;
        H left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same object, made apart", H(a, &Listener::OnScore), H(a, &Listener::OnScore), true},
        {"same method, other object", H(a, &Listener::OnScore), H(b, &Listener::OnScore), false},
        {"other method, same object", H(a, &Listener::OnScore), H(a, &Listener::OnScoreByRef), false},
        {"same function", H(&FreeScore), H(&FreeScore), true},
        {"other function", H(&FreeScore), H(&OtherFreeScore), false},
        {"copies of one lambda handler", lambdaHandler, lambdaHandler, true},
        {"one lambda wrapped twice", H(lambda), H(lambda), false},
        {"one object through two bases", H(static_cast<IScoreListener*>(multi), &IScoreListener::OnScore),
         H(multi, &IScoreListener::OnScore), true},
        {"missing and present", H(), H(&FreeScore), false},
    };
    // The case's text is printed on a mismatch, since the loop gives no other hint at which pair
    // failed.
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST_F(SignalListenersTest, RemovingWithANewHandlerTakesTheLatestEqualAddition) {
    Listener* a = MakeListener(j, "a");
    Listener* b = MakeListener(j, "b");
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(a, &Listener::OnScore);
    score.AddListener(b, &Listener::OnScore);
    score.AddListener(a, &Listener::OnScore);
    score.Dispatch(1);
    EXPECT_EQ(j, (Journal{"a:1", "b:1", "a:1"}));

    j.clear();
    // The additions are a, b, a. Taking the last a leaves a, b, while taking the first would leave
    // b, a and show up in the order of the next dispatch.
    score.RemoveListener(a, &Listener::OnScore);  // the later addition
    score.Dispatch(2);
    EXPECT_EQ(j, (Journal{"a:2", "b:2"}));

    j.clear();
    score.RemoveListener(ScoreSignal::Listener(a, &Listener::OnScore));
    // Removing something that is not there does nothing and does not touch the other listeners;
    // the same goes for the two calls after it.
    score.RemoveListener(a, &Listener::OnScore);       // nothing left to remove
    score.RemoveListener(b, &Listener::OnScoreByRef);  // never added
    score.RemoveListener(ScoreSignal::Listener());     // missing
    score.Dispatch(3);
    EXPECT_EQ(j, (Journal{"b:3"}));
}

TEST_F(SignalListenersTest, AnIdRemovesExactlyItsAddition) {
    auto& score = SignalHub::Get<ScoreSignal>();
    ScoreSignal::Listener shared = [this](int v) { j.push_back("shared:" + std::to_string(v)); };
    ListenerId first = score.AddListener(nullptr, shared);
    ListenerId second = score.AddListener(nullptr, shared);
    EXPECT_NE(first, second);
    EXPECT_FALSE(score.AddListener(nullptr, ScoreSignal::Listener()));  // missing handler: empty id

    score.RemoveListener(first);
    // A used id must not fall back to the equal handler that is still there, so the count stays at
    // 1.
    score.RemoveListener(first);  // already gone
    EXPECT_EQ(score.ListenerCount(), 1u);
    score.RemoveListener(shared);  // the plain form takes the one left
    EXPECT_EQ(score.ListenerCount(), 0u);
}

TEST_F(SignalListenersTest, ChangesDuringADispatchTakeEffectForTheNextOne) {
    auto& score = SignalHub::Get<ScoreSignal>();
    // Declared ahead of the first listener, which captures it by reference; it gets its value from
    // the second AddListener, before the first dispatch.
    ListenerId late{};
    score.AddListener(nullptr, [&](int v) {
        j.push_back("first:" + std::to_string(v));
        // Limited to the first dispatch, as the second would otherwise add one more listener.
        if (v == 1) {
            score.AddListener(nullptr, [&](int w) { j.push_back("added:" + std::to_string(w)); });
            score.RemoveListener(late);
        }
    });
    late = score.AddListener(nullptr, [&](int v) { j.push_back("late:" + std::to_string(v)); });

    score.Dispatch(1);  // the removed listener still runs, the added one does not yet
    EXPECT_EQ(j, (Journal{"first:1", "late:1"}));
    j.clear();
    score.Dispatch(2);
    EXPECT_EQ(j, (Journal{"first:2", "added:2"}));
}

TEST_F(SignalListenersTest, ANestedDispatchRunsToItsEndBeforeTheOuterGoesOn) {
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(nullptr, [&](int v) {
        j.push_back("a" + std::to_string(v));
        // The condition ends the recursion after one level. The nested dispatch gives a2 and b2 in
        // full before the outer one goes on to b1.
        if (v == 1) score.Dispatch(2);
    });
    score.AddListener(nullptr, [&](int v) { j.push_back("b" + std::to_string(v)); });
    score.Dispatch(1);
    EXPECT_EQ(j, (Journal{"a1", "a2", "b2", "b1"}));
}

TEST_F(SignalListenersTest, AThrowingListenerIsReportedAndTheOthersStillRun) {
    LogCapture log;
    Thrower* thrower = Engine::GameObject::Create("t")->AddComponent<Thrower>();
    Listener* after = MakeListener(j, "after");
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(thrower, &Thrower::OnScore, "OnScore");
    // An int has no type name or message to report, so the log falls back to a fixed text for the
    // cause.
    score.AddListener(nullptr, [](int) { throw 42; });
    score.AddListener(thrower, &Thrower::OnScoreCancelled);
    score.AddListener(after, &Listener::OnScore);

    EXPECT_NO_THROW(score.Dispatch(5));
    EXPECT_EQ(j, (Journal{"after:5"}));
    // Three listeners throw and two entries appear.
    ASSERT_EQ(log.entries().size(), 2u);  // the cancellation is not reported
    EXPECT_EQ(log.entries()[0].type, LogType::Exception);
    // The name is made of the owner's class and the text given to AddListener, followed by the
    // cause's type and message.
    EXPECT_EQ(log.entries()[0].message,
              "Signal listener 'SignalTest.Thrower.OnScore' failed for 'SignalTest.ScoreSignal'. ---> "
              "std::runtime_error: boom");
    EXPECT_EQ(log.entries()[1].message,
              "Signal listener 'unknown' failed for 'SignalTest.ScoreSignal'. ---> non-standard exception")
        << "a listener added without a name is never reported by its bare class";
}

TEST_F(SignalListenersTest, ListenersOfObjectsThatAreNotEngineObjectsStayUntilRemoved) {
    // A plain struct gives no sign when it dies, so its listeners have to be taken off before it
    // goes out of scope.
    struct Service {
        Journal* journal;
        void OnPing() { journal->push_back("service"); }
    } service{&j};
    auto& ping = SignalHub::Get<PingSignal>();
    ping.AddListener(&service, &Service::OnPing);
    ping.AddListener(&service, [this] { j.push_back("service lambda"); });
    ping.Dispatch();
    EXPECT_EQ(j, (Journal{"service", "service lambda"}));

    // The address used as owner is enough to remove both additions, the method and the lambda.
    SignalHub::RemoveAllListeners(&service);
    ping.Dispatch();
    // The second Ping added nothing to the two entries of the first.
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(SignalHubSelfDestroy::Instance().ownerCount(), 0u);
}

}  // namespace
