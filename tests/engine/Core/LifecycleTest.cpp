/*
 * Pins down when behaviours receive their callbacks as objects are created, enabled, disabled,
 * deactivated and destroyed, between frames or in the middle of one. Probes write their callbacks
 * to the journal, and hooks make changes from inside Awake or Update. AddProbe closes an
 * activation batch, so on an active object Awake and OnEnable are recorded before it returns,
 * unless an outer batch is open; Start and the per-frame callbacks need a Tick. Behaviours run in
 * creation order, which the mid-frame tests rely on.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Core/Application.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class LifecycleTest : public EngineFixture {};

class Lazy : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInTheUsualOrderUntilDestroy) {
    GameObject* go = GameObject::Create("A");
    AddProbe(go, j, "A");
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable"}));
    Tick(2);
    Object::Destroy(go);
    // The object is marked at once but goes only during the next tick, so go can still be read
    // here.
    EXPECT_TRUE(go->IsDestroying());
    Tick();
    // The third round of per-frame callbacks comes after Destroy: the object gets its full frame
    // before OnDisable and OnDestroy.
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate",
                          "A:FixedUpdate", "A:Update", "A:LateUpdate", "A:FixedUpdate", "A:Update",
                          "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(LifecycleTest, AwakeWaitsForActivationAndStartForEnabling) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    Probe* p = AddProbe(go, j, "A");
    Tick();
    EXPECT_TRUE(j.empty());

    // The probe was never awake, so disabling it records no OnDisable.
    p->SetEnabled(false);
    go->SetActive(true);
    Tick();
    EXPECT_EQ(j, (Journal{"A:Awake"}));  // awake even though disabled; no Start yet

    p->SetEnabled(true);
    Tick();
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotAwakeAgain) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    AddProbe(child, j, "C");
    Tick();
    j.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Tick();
    parent->SetActive(true);
    Tick();
    // Awake and Start ran before the clear and aren't repeated, and the tick while the parent was
    // inactive adds nothing.
    EXPECT_EQ(j, (Journal{"C:OnDisable", "C:OnEnable", "C:FixedUpdate", "C:Update", "C:LateUpdate"}));
}

TEST_F(LifecycleTest, EnableAndDisableInsideAnotherBehavioursUpdate) {
    Probe* b = nullptr;
    Probe* c = nullptr;
    Probe* d = nullptr;
    GameObject* a = GameObject::Create("A");
    int frame = 0;
    // The hook captures b, c and d by reference, since they are filled in after this call. A is
    // created first so that its Update runs ahead of theirs.
    AddProbe(a, j, "A", {{"Update", [&](Probe&) {
                              if (++frame != 2) return;
                              b->SetEnabled(false);  // later in the list: no Update this frame
                              c->SetEnabled(true);   // never started: Start and Update next frame
                              d->SetEnabled(true);   // started before: Update next frame
                          }}});
    b = AddProbe(GameObject::Create("B"), j, "B");
    c = AddProbe(GameObject::Create("C"), j, "C");
    // Disabled before the first tick, so C is awake but hasn't had its Start.
    c->SetEnabled(false);
    d = AddProbe(GameObject::Create("D"), j, "D");
    Tick();
    // D ran in frame 1, so it has started; this is what sets it apart from C.
    d->SetEnabled(false);
    j.clear();

    Tick();  // frame 2
    // FixedUpdate came before A's Update in the same frame, so it is still recorded.
    EXPECT_EQ(Only(j, "B"), (Journal{"FixedUpdate", "OnDisable"}));
    // C has not started: nothing per-frame before its Start. D had: it joins from LateUpdate on.
    EXPECT_EQ(Only(j, "C"), (Journal{"OnEnable"}));
    EXPECT_EQ(Only(j, "D"), (Journal{"OnEnable", "LateUpdate"}));
    j.clear();
    Tick();  // frame 3
    EXPECT_EQ(Only(j, "B"), Journal{});
    EXPECT_EQ(Only(j, "C"), (Journal{"Start", "FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(Only(j, "D"), (Journal{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringIterationIsDeferredAndDestroyImmediateIsSafe) {
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    int frame = 0;
    AddProbe(GameObject::Create("A"), j, "A", {{"Update", [&](Probe&) {
                                                    if (++frame != 2) return;
                                                    Object::Destroy(b);
                                                    Object::DestroyImmediate(c);
                                                }}});
    b = GameObject::Create("B");
    AddProbe(b, j, "B");
    c = GameObject::Create("C");
    AddProbe(c, j, "C");
    // These turn false once the object is gone, whereas the raw pointers b and c must not be used
    // after the second tick.
    Ref<GameObject> refB = b;
    Ref<GameObject> refC = c;
    Tick();
    j.clear();
    Tick();
    // Destroy lets B finish the frame, while DestroyImmediate runs C's OnDisable and OnDestroy
    // inside A's Update, before C's own turn.
    EXPECT_EQ(Only(j, "B"), (Journal{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Only(j, "C"), (Journal{"FixedUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC);
    Tick();
    EXPECT_EQ(FrameLoop::updateCount(), 1);
}

TEST_F(LifecycleTest, BehaviourCreatedMidFrameStartsNextFrame) {
    int frame = 0;
    AddProbe(GameObject::Create("A"), j, "A", {{"Update", [&](Probe&) {
                                                    if (++frame == 1)
                                                        AddProbe(GameObject::Create("N"), j, "N");
                                                }}});
    Tick();
    // N gets no LateUpdate in the frame that creates it, since it hasn't had its Start.
    EXPECT_EQ(Only(j, "N"), (Journal{"Awake", "OnEnable"}));
    Tick();
    EXPECT_EQ(Only(j, "N"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentOrAnInactiveObject) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, j, "A");
    Object::Destroy(p);
    Tick();
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate",
                          "A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(go->IsDestroying());

    j.clear();
    GameObject* sleeping = GameObject::Create("S");
    sleeping->SetActive(false);
    AddProbe(sleeping, j, "S");
    Object::Destroy(sleeping);
    Tick();
    EXPECT_TRUE(j.empty());  // never awake: no OnDestroy

    // The capture must be in place before the call whose error it records. A Transform can't be
    // destroyed on its own: the request is logged as an error.
    LogCapture log;
    Object::Destroy(go->transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Transform"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.1f);
    // 4 * 0.02 = 0.08 s is short of the 0.1 s delay, and two more ticks reach 0.12 s. Until the
    // delay is over the object isn't even marked.
    Tick(4);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref->IsDestroying());
    Tick(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, BehavioursWithoutTicksStayOutOfTheFrameLists) {
    GameObject* go = GameObject::Create("A");
    Lazy* lazy = go->AddComponent<Lazy>();
    EXPECT_EQ(lazy->awakes, 1);
    AddProbe(go, j, "P");
    Tick();
    // Each count is the probe alone, though Lazy sits on the same object: it overrides no
    // per-frame callback.
    EXPECT_EQ(FrameLoop::updateCount(), 1);
    EXPECT_EQ(FrameLoop::fixedUpdateCount(), 1);
    EXPECT_EQ(FrameLoop::lateUpdateCount(), 1);
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheOthersStillRun) {
    // Created before A, so its Update throws first and A's Update shows that the loop went on.
    GameObject::Create("T")->AddComponent<Thrower>();
    AddProbe(GameObject::Create("A"), j, "A");
    LogCapture log;
    Tick();
    EXPECT_TRUE(log.Contains(LogType::Exception, "update failed"));
    EXPECT_EQ(Only(j, "A"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationBatchWakesObjectsOnceAllExist) {
    {
        ActivationBatch batch;
        GameObject* a = GameObject::Create("A");
        // Runs at the end of the block, so it finds B even though B is created after A.
        AddProbe(a, j, "A", {{"Awake", [&](Probe&) {
                                  j.push_back(GameObject::Find("B") != nullptr ? "B exists" : "no B");
                              }}});
        GameObject* b = GameObject::Create("B");
        AddProbe(b, j, "B");
        // AddProbe's own batch is nested in this one, and closing the inner one wakes nothing.
        EXPECT_TRUE(j.empty());
    }
    // Each behaviour gets Awake and OnEnable together before the next one wakes.
    EXPECT_EQ(j, (Journal{"A:Awake", "B exists", "A:OnEnable", "B:Awake", "B:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyImmediateInsideABatchStillDisablesFirst) {
    GameObject* old = GameObject::Create("Old");
    AddProbe(old, j, "old");
    {
        ActivationBatch batch;
        AddProbe(GameObject::Create("New"), j, "new");
        // Old was live before the batch, so it is torn down here at once; New still waits for the
        // batch to close.
        Object::DestroyImmediate(old);
    }
    EXPECT_EQ(j, (Journal{"old:Awake", "old:OnEnable", "old:OnDisable", "old:OnDestroy", "new:Awake",
                          "new:OnEnable"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachActiveBehaviours) {
    class Listener : public Behaviour {
    public:
        Journal* journal = nullptr;
        void OnApplicationPause(bool paused) override { journal->push_back(paused ? "paused" : "resumed"); }
        void OnApplicationFocus(bool focused) override { journal->push_back(focused ? "focus" : "no focus"); }
    };
    GameObject::Create("A")->AddComponent<Listener>()->journal = &j;
    GameObject* off = GameObject::Create("B");
    off->AddComponent<Listener>()->journal = &j;
    off->SetActive(false);
    Application::NotifyPause(true);
    Application::NotifyPause(true);  // no change, no message
    Application::NotifyFocus(false);
    Application::NotifyPause(false);
    // B is inactive, so each message appears once, from A alone.
    EXPECT_EQ(j, (Journal{"paused", "no focus", "resumed"}));
    // Ending the pause leaves the focus state as it was.
    EXPECT_FALSE(Application::isFocused());
}
