// The container: what is resolvable as what, when services are made, the order of the build
// callbacks and of the initialise, start and dispose hooks, injection and instantiation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Di/LifetimeScope.h"
#include "engine/Di/Resolver.h"

using namespace Engine;

namespace {

// Written to by the hooked classes and the build callbacks. It is a global because the container
// makes those objects itself, so a test has no chance to hand them a list. Tests clear it part way
// through to look at a single phase.
std::vector<std::string> journal;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter : public IGreeter {
public:
    std::string Greet() const override { return "hello"; }
};

/// An entry point with every hook, writing them to the journal under its name.
template <char Name>
class Hooked : public IInitializable, public IStartable, public IDisposable {
public:
    // Each letter gives a distinct type, so one test can register several side by side.
    // Hooked<'A'> writes "make A" here, which shows the moment the container creates it.
    Hooked() { journal.push_back(std::string("make ") + Name); }
    ~Hooked() override { journal.push_back(std::string("free ") + Name); }
    void Initialize() override { journal.push_back(std::string("init ") + Name); }
    void Start() override { journal.push_back(std::string("start ") + Name); }
    void Dispose() override { journal.push_back(std::string("dispose ") + Name); }
};

/// Made with the container: takes its dependency in the constructor.
class NeedsGreeter {
public:
    // Resolving here makes the greeter during this constructor if it does not exist yet. The
    // pointer is borrowed: the container keeps ownership.
    explicit NeedsGreeter(Resolver& r) : greeter(r.Resolve<IGreeter>()) {}
    IGreeter* greeter;
};

/// Made with T() and then injected.
class InjectedLater : public IInjectable {
public:
    void Inject(Resolver& r) override {
        // Counts calls, so that a second injection of the same instance would show.
        ++injections;
        greeter = r.Resolve<IGreeter>();
    }
    IGreeter* greeter = nullptr;
    int injections = 0;
};

class LoopA;
// LoopA and LoopB resolve each other in their constructors, so making either one asks for itself
// again before it is finished.
class LoopB {
public:
    explicit LoopB(Resolver& r);
    LoopA* a;
};
class LoopA {
public:
    explicit LoopA(Resolver& r) : b(r.Resolve<LoopB>()) {}
    LoopB* b;
};
// Defined after LoopA so that the type is complete where Resolve<LoopA>() is used.
LoopB::LoopB(Resolver& r) : a(r.Resolve<LoopA>()) {}

/// A scene component that receives its services by injection and notes when it woke.
class Receiver : public Clonable<Receiver, Behaviour>, public IInjectable {
public:
    void Inject(Resolver& r) override {
        greeter = r.Resolve<IGreeter>();
        order.push_back("inject " + gameObject()->name());
    }
    void Awake() override { order.push_back("awake " + gameObject()->name()); }
    IGreeter* greeter = nullptr;
    // Static so that components on instantiated copies write to the same list as those the test
    // added by hand. The fixture empties it before each test.
    static inline std::vector<std::string> order;
};

class Plain : public Behaviour {};

/// Injectable only in its derived type: whether a component is injected follows its own type.
class Base : public Behaviour {};
class InjectableDerived : public Base, public IInjectable {
public:
    // Uses Receiver's list, so the test reads the injection order from one place. The resolver is
    // ignored, which lets this type be injected from a container with no registrations.
    void Inject(Resolver&) override { Receiver::order.push_back("inject " + gameObject()->name()); }
};

// Has an initialise hook but no start or dispose hook, so it adds a single entry to the journal.
class HookedComponent : public Behaviour, public IInitializable {
public:
    void Initialize() override { journal.push_back("init component"); }
};

class ContainerTest : public ::testing::Test {
protected:
    // Both lists outlive a test, so entries from one would otherwise fail the exact comparisons of
    // the next. The frame loop is reset at both ends for the same reason.
    void SetUp() override {
        FrameLoop::Reset();
        journal.clear();
        Receiver::order.clear();
    }
    void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(ContainerTest, ResolvesByTheTypesEachRegistrationNames) {
    ContainerBuilder builder;
    // As<IGreeter>() replaces the default of registering a class as itself, which is why
    // Resolve<Greeter>() below finds nothing.
    builder.Register<Greeter>().As<IGreeter>();
    builder.Register<NeedsGreeter>();  // nothing chosen: as itself
    auto resolver = builder.Build();

    IGreeter* greeter = resolver->Resolve<IGreeter>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Greet(), "hello");
    EXPECT_EQ(resolver->Resolve<Greeter>(), nullptr) << "only the interface was named";
    ASSERT_NE(resolver->Resolve<NeedsGreeter>(), nullptr);
    EXPECT_EQ(resolver->Resolve<NeedsGreeter>()->greeter, greeter) << "one instance per registration";
    EXPECT_EQ(resolver->Resolve<InjectedLater>(), nullptr) << "not registered";
    // The container answers for its own type without being registered.
    EXPECT_EQ(resolver->Resolve<Resolver>(), resolver.get());
}

TEST_F(ContainerTest, MakesDefaultConstructedClassesAndInjectsThemOnce) {
    ContainerBuilder builder;
    // Names the service twice. Both names lead to the same instance, so the pointer comparison
    // below holds.
    builder.Register<Greeter>().As<IGreeter>().AsSelf();
    builder.Register<InjectedLater>();
    auto resolver = builder.Build();
    InjectedLater* later = resolver->Resolve<InjectedLater>();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->greeter, resolver->Resolve<Greeter>());
    EXPECT_EQ(resolver->Resolve<InjectedLater>(), later);
    // The instance was resolved twice by now, but only making it triggers Inject.
    EXPECT_EQ(later->injections, 1);
}

TEST_F(ContainerTest, ACircularDependencyResolvesToNothingWithAnError) {
    Debug::SetConsoleEnabled(false);
    LogCapture log;
    ContainerBuilder builder;
    builder.Register<LoopA>();
    builder.Register<LoopB>();
    auto resolver = builder.Build();
    // Resolve<LoopA> enters LoopA's constructor, which resolves LoopB, whose constructor asks for
    // the LoopA still being made. That inner request gets null and logs the error, so the chain
    // ends as a, then b, then null.
    LoopA* a = resolver->Resolve<LoopA>();
    // Switched back on before the assertions: a failing ASSERT leaves the test at once and would
    // keep the console silent for later tests.
    Debug::SetConsoleEnabled(true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->b, nullptr);
    EXPECT_EQ(a->b->a, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "circular dependency"));
}

TEST_F(ContainerTest, InstancesAreBorrowedOrOwnedAndComponentsFollowTheirObject) {
    Greeter borrowed;
    auto* go = GameObject::Create("Holder");
    auto* plain = go->AddComponent<Plain>();
    {
        // The inner block ends the container's life before the last check, so the journal then
        // shows what its destruction freed. The borrowed greeter is declared outside and outlives
        // it.
        ContainerBuilder builder;
        builder.RegisterInstance(borrowed).As<IGreeter>();
        // The instance exists before the container does, so "make O" is written here and not by
        // Build or Resolve. Ownership moves to the container.
        builder.RegisterInstance(std::make_unique<Hooked<'O'>>()).AsSelf();
        builder.RegisterComponent(plain);
        auto resolver = builder.Build();
        EXPECT_EQ(resolver->Resolve<IGreeter>(), &borrowed);
        EXPECT_NE(resolver->Resolve<Hooked<'O'>>(), nullptr);
        EXPECT_EQ(resolver->Resolve<Plain>(), plain);
        Object::DestroyImmediate(go);
        EXPECT_EQ(resolver->Resolve<Plain>(), nullptr) << "a destroyed component reads as nothing";
        EXPECT_TRUE(journal.size() == 1 && journal[0] == "make O");
    }
    // Owned without hooks: freed with the container, never disposed (no AsImplementedInterfaces).
    EXPECT_EQ(journal, (std::vector<std::string>{"make O", "free O"}));
}

TEST_F(ContainerTest, BuildCallbacksAndHooksRunInRegistrationOrder) {
    auto* go = GameObject::Create("Component");
    auto* component = go->AddComponent<HookedComponent>();
    ContainerBuilder builder;
    builder.RegisterBuildCallback([](Resolver&) { journal.push_back("callback 1"); });
    builder.Register<Hooked<'L'>>().AsSelf();  // lazy, no hooks: not made at build
    builder.RegisterEntryPoint<Hooked<'A'>>();
    // Naming the implemented interfaces is what exposes the component's Initialize to the
    // container.
    builder.RegisterComponent(component).AsImplementedInterfaces();
    builder.RegisterBuildCallback([](Resolver&) { journal.push_back("callback 2"); });
    builder.RegisterEntryPoint<Hooked<'B'>>();
    auto resolver = builder.Build();

    // Entry points are handled as one step: all are made, then all are initialised. The step runs
    // after callback 1 and before callback 2, even though B was registered after callback 2. The
    // component already existed, so it has no "make" entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"callback 1", "make A", "make B", "init A", "init component",
                                                 "init B", "callback 2"}));
    journal.clear();
    FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "start B"})) << "start hooks: next frame";
    journal.clear();
    FrameLoop::Tick(1.0 / 60.0);
    EXPECT_TRUE(journal.empty()) << "start hooks run once";

    // Makes L last although it was registered first, so that registration order and creation order
    // differ and the disposal check below can tell them apart.
    resolver->Resolve<Hooked<'L'>>();
    // Drops the "make L" entry just written.
    journal.clear();
    resolver->Dispose();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"dispose L", "dispose A", "dispose B", "free L", "free B", "free A"}))
        << "dispose hooks in registration order, then the newest made is freed first";
    EXPECT_EQ(resolver->Resolve<Hooked<'L'>>(), nullptr) << "nothing resolves after disposal";
}

TEST_F(ContainerTest, DisposingBeforeTheNextFrameCancelsTheStartHooks) {
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Hooked<'A'>>();
    auto resolver = builder.Build();
    // Destroys the container while the start hook of A is still waiting for a frame. If the hook
    // were not cancelled, the tick below would call Start on a freed object.
    resolver.reset();
    // Removes the entries for making, initialising and disposing, so that only a late start could
    // appear.
    journal.clear();
    FrameLoop::Tick(1.0 / 60.0);
    EXPECT_TRUE(journal.empty());
}

class CountingInstaller : public IInstaller {
public:
    void Install(ContainerBuilder& builder) override {
        ++installs;
        builder.Register<Greeter>().As<IGreeter>();
    }
    int installs = 0;
};

TEST_F(ContainerTest, AnInstallerAddsItsRegistrations) {
    CountingInstaller installer;
    ContainerBuilder builder;
    builder.Install(installer);
    auto resolver = builder.Build();
    // Checked after Build, so it also shows that building does not run the installer again.
    EXPECT_EQ(installer.installs, 1);
    EXPECT_NE(resolver->Resolve<IGreeter>(), nullptr);
}

TEST_F(ContainerTest, InjectsAWholeHierarchyInactivePartsIncluded) {
    ContainerBuilder builder;
    builder.Register<Greeter>().As<IGreeter>();
    auto resolver = builder.Build();

    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    auto* grandchild = GameObject::Create("Grandchild", child->transform());
    // Makes the grandchild inactive through its parent, so the walk has to pass an inactive object
    // to reach it.
    child->SetActive(false);
    auto* a = root->AddComponent<Receiver>();
    auto* b = grandchild->AddComponent<Receiver>();
    // Drops anything Awake wrote while the components were added; what follows is injection alone.
    Receiver::order.clear();

    resolver->InjectGameObject(root);
    EXPECT_EQ(a->greeter, resolver->Resolve<IGreeter>());
    EXPECT_EQ(b->greeter, resolver->Resolve<IGreeter>());
    // A parent comes before its descendants. Child carries no Receiver and leaves no entry, but
    // the walk still goes on below it.
    EXPECT_EQ(Receiver::order, (std::vector<std::string>{"inject Root", "inject Grandchild"}));
}

TEST_F(ContainerTest, InjectionFollowsEachComponentsOwnTypeOnEveryPass) {
    ContainerBuilder builder;
    auto resolver = builder.Build();
    auto* root = GameObject::Create("Root");
    // Base is met on the root before InjectableDerived is met on the child. A "not injectable"
    // answer remembered for Base must not be applied to the class derived from it.
    root->AddComponent<Base>();
    root->AddComponent<Plain>();
    auto* child = GameObject::Create("Child", root->transform());
    child->AddComponent<InjectableDerived>();
    child->AddComponent<Base>();
    GameObject::Create("Leaf", child->transform())->AddComponent<InjectableDerived>();
    GameObject::Create("Other", root->transform())->AddComponent<Base>();
    const std::vector<std::string> once{"inject Child", "inject Leaf"};
    // The second pass meets only types already seen.
    for (int pass = 0; pass < 2; ++pass) {
        Receiver::order.clear();
        resolver->InjectGameObject(root);
        EXPECT_EQ(Receiver::order, once) << "pass " << pass;
    }
}

TEST_F(ContainerTest, InstantiatedTemplatesAreInjectedBeforeTheyWake) {
    // Registers a function that builds the template. The exact list checked below has no "awake
    // ReceiverTemplate", so building the template does not wake its components; only the copy's
    // wake.
    Templates::Register("ReceiverTemplate", [] {
        auto* go = GameObject::Create("ReceiverTemplate");
        go->AddComponent<Receiver>();
        GameObject::Create("Inner", go->transform())->AddComponent<Receiver>();
        return go;
    });
    ContainerBuilder builder;
    builder.Register<Greeter>().As<IGreeter>();
    auto resolver = builder.Build();
    auto* parent = GameObject::Create("Parent");

    GameObject* copy = resolver->Instantiate(Templates::Get("ReceiverTemplate"), parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->GetComponent<Receiver>()->greeter, resolver->Resolve<IGreeter>());
    // The whole copy is injected before any part of it wakes, so Awake can use services anywhere
    // in the hierarchy. Only the top object gets the "(Clone)" suffix.
    EXPECT_EQ(Receiver::order, (std::vector<std::string>{"inject ReceiverTemplate(Clone)", "inject Inner",
                                                         "awake ReceiverTemplate(Clone)", "awake Inner"}));

    Receiver::order.clear();
    // Passing a component copies the object it sits on and returns the matching component of the
    // new copy. The source here is a live object that has already woken.
    Receiver* cloned = resolver->Instantiate(copy->GetComponent<Receiver>(), parent->transform());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, copy->GetComponent<Receiver>());
    EXPECT_EQ(cloned->greeter, resolver->Resolve<IGreeter>());
    ASSERT_GE(Receiver::order.size(), 1u);
    // With position 0, rfind can match only at the start of the string, so this is a "starts with"
    // test.
    EXPECT_EQ(Receiver::order.front().rfind("inject", 0), 0u);
}

class TestScope : public LifetimeScope {
public:
    // Called by Build. The counter shows that a second Build returns the existing container
    // without configuring again.
    void Configure(ContainerBuilder& builder) override {
        ++configures;
        builder.RegisterEntryPoint<Hooked<'S'>>();
    }
    int configures = 0;
};

TEST_F(ContainerTest, AScopeBuildsOnceAndDisposesWithItsObject) {
    Debug::SetConsoleEnabled(false);
    auto* go = GameObject::Create("Scope");
    auto* scope = go->AddComponent<TestScope>();
    EXPECT_EQ(scope->Container(), nullptr) << "a scope does not build by itself";
    Resolver* built = scope->Build();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(scope->Build(), built);
    EXPECT_EQ(scope->configures, 1);
    Debug::SetConsoleEnabled(true);
    // Drops the entries written while building, which leaves only those caused by destroying the
    // object.
    journal.clear();
    Object::DestroyImmediate(go);
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose S", "free S"}));
}

}  // namespace
