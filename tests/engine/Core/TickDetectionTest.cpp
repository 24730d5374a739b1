// Which behaviours enter the frame loop's per-frame lists. A level holds hundreds of pickups that
// only react to events: they must cost nothing per frame, whatever the access of the callbacks
// they do or do not override.

#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class TickDetectionTest : public EngineFixture {};

// Only lifecycle callbacks, as an idle pickup has.
class Idle : public Behaviour {
protected:
    void OnEnable() override {}
    void Start() override {}
};
class FinalIdle final : public Behaviour {
protected:
    void Awake() override {}
};
class PublicUpdate : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
class ProtectedUpdate : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class PrivateUpdate : public Behaviour {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
class InheritedProtectedUpdate : public ProtectedUpdate {};
class FinalPrivateLate final : public Behaviour {
public:
    int updates = 0;

private:
    void LateUpdate() override { ++updates; }
};
class ProtectedFixedAndLate : public Behaviour {
public:
    int updates = 0;

protected:
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

struct Counts {
    int fixed, update, late;
    bool operator==(const Counts&) const = default;
};

Counts ListCounts() {
    return {FrameLoop::fixedUpdateCount(), FrameLoop::updateCount(), FrameLoop::lateUpdateCount()};
}

template <class T>
Behaviour* Add(GameObject* go) {
    return go->AddComponent<T>();
}

template <class T>
int UpdatesOf(Behaviour* b) {
    if constexpr (requires(T * t) { t->updates; })
        return static_cast<T*>(b)->updates;
    else
        return 0;
}

}  // namespace

TEST_F(TickDetectionTest, OnlyTypesThatOverrideACallbackEnterItsList) {
    struct Case {
        const char* name;
        Behaviour* (*add)(GameObject*);
        int (*updates)(Behaviour*);
        Counts expected;  // entries in the fixed, update and late lists
    };
    const Case cases[] = {
        {"lifecycle only", Add<Idle>, UpdatesOf<Idle>, {0, 0, 0}},
        {"final, lifecycle only", Add<FinalIdle>, UpdatesOf<FinalIdle>, {0, 0, 0}},
        {"public Update", Add<PublicUpdate>, UpdatesOf<PublicUpdate>, {0, 1, 0}},
        {"protected Update", Add<ProtectedUpdate>, UpdatesOf<ProtectedUpdate>, {0, 1, 0}},
        {"private Update", Add<PrivateUpdate>, UpdatesOf<PrivateUpdate>, {0, 1, 0}},
        {"inherited protected Update",
         Add<InheritedProtectedUpdate>,
         UpdatesOf<InheritedProtectedUpdate>,
         {0, 1, 0}},
        {"final, private LateUpdate", Add<FinalPrivateLate>, UpdatesOf<FinalPrivateLate>, {0, 0, 1}},
        {"protected FixedUpdate and LateUpdate",
         Add<ProtectedFixedAndLate>,
         UpdatesOf<ProtectedFixedAndLate>,
         {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::Reset();
        const Counts before = ListCounts();
        Behaviour* b = c.add(GameObject::Create(c.name));
        Tick();  // one fixed step in the frame
        const Counts after = ListCounts();
        EXPECT_EQ(
            (Counts{after.fixed - before.fixed, after.update - before.update, after.late - before.late}),
            c.expected);
        // What entered a list is called from it: once per callback it overrides.
        EXPECT_EQ(c.updates(b), c.expected.fixed + c.expected.update + c.expected.late);
    }
}
