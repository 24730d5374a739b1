/*
 * Checks the table that hands out one shared instance for a signal class. Get builds the instance
 * on first use and returns the same one afterwards; a constructor that throws leaves no entry, so
 * a later Get tries again. Reset empties the table, and the fixture calls it around the tests,
 * which is why the counts here start from zero.
 */
#include <stdexcept>

#include "SignalFixture.h"

using namespace Halvorn::SignalHub;
using namespace SignalTest;

namespace SignalTest {

class DerivedPingSignal : public PingSignal {};

/// Fails to construct while failNext is set.
class FragileSignal : public ASignal<> {
public:
    static inline bool failNext = false;
    FragileSignal() {
        if (failNext) throw std::runtime_error("no resources");
    }
};

}  // namespace SignalTest

namespace {

class SignalHubTest : public SignalFixture {};

TEST_F(SignalHubTest, OneInstancePerSignalClass) {
    PingSignal& first = SignalHub::Get<PingSignal>();
    EXPECT_EQ(&first, &SignalHub::Get<PingSignal>());
    // A derived class is a class of its own.
    EXPECT_NE(static_cast<PingSignal*>(&SignalHub::Get<DerivedPingSignal>()), &first);
    EXPECT_NE(static_cast<void*>(&SignalHub::Get<ScoreSignal>()), static_cast<void*>(&first));
    // The three entries are PingSignal, DerivedPingSignal and ScoreSignal; repeated calls to Get
    // add none.
    EXPECT_EQ(SignalHub::signalCount(), 3u);

    // Any SignalHub object (the composition root's service) sees the same table.
    SignalHub hub;
    EXPECT_EQ(&hub.Get<PingSignal>(), &first);
}

TEST_F(SignalHubTest, HashIsTheFullClassName) {
    EXPECT_EQ(SignalHub::Get<PingSignal>().Hash(), "SignalTest.PingSignal");
    EXPECT_EQ(SignalHub::Get<DerivedPingSignal>().Hash(), "SignalTest.DerivedPingSignal");
}

TEST_F(SignalHubTest, FailedConstructionIsReportedAndRetried) {
    // Has to be set before the first Get, since that is when the constructor runs.
    FragileSignal::failNext = true;
    try {
        SignalHub::Get<FragileSignal>();
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Failed to create signal instance for type SignalTest.FragileSignal.");
        try {
            // Throws the stored cause if there is one and otherwise simply returns, so the FAIL
            // below is reached when the cause was lost.
            std::rethrow_if_nested(e);
            FAIL() << "expected a nested cause";
        } catch (const std::runtime_error& cause) {
            EXPECT_STREQ(cause.what(), "no resources");
        }
    }
    EXPECT_EQ(SignalHub::signalCount(), 0u);

    FragileSignal::failNext = false;
    FragileSignal& signal = SignalHub::Get<FragileSignal>();
    EXPECT_EQ(&signal, &SignalHub::Get<FragileSignal>());
    EXPECT_EQ(SignalHub::signalCount(), 1u);
}

TEST_F(SignalHubTest, ResetStartsFromNothing) {
    SignalHub::Get<ScoreSignal>().AddListener(nullptr, [this](int v) { j.push_back(std::to_string(v)); });
    SignalHub::Get<ScoreSignal>().Dispatch(1);
    SignalHub::Reset();
    EXPECT_EQ(SignalHub::signalCount(), 0u);
    // This Get builds a new instance without the old listener, so the value 2 dispatched next does
    // not reach the journal.
    EXPECT_EQ(SignalHub::Get<ScoreSignal>().ListenerCount(), 0u);
    SignalHub::Get<ScoreSignal>().Dispatch(2);
    EXPECT_EQ(j, (Journal{"1"}));
}

}  // namespace
