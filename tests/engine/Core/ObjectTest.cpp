/*
 * Checks object lifetime, cloning, templates and component lookup. The tests build small
 * hierarchies with GameObject::Create, act on them, and read the outcome from pointers, captured
 * log output or the journal j that probes write their callbacks to. Object::Destroy is deferred,
 * so a test has to call Tick before it can expect the object to be gone. Link carries the cloning
 * tests: it holds one reference and one plain value, which take different paths into a clone.
 */
#include "EngineFixture.h"
#include "engine/Core/Templates.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class ObjectTest : public EngineFixture {};

/// Points at another object of its hierarchy; a clone points into the clone.
class Link : public Clonable<Link, Behaviour> {
public:
    Ref<Transform> target;
    int value = 0;
    // Runs on the clone with the map from originals to their copies. A target found in the map is
    // swapped for its copy; one outside the cloned hierarchy stays as it was.
    void OnCloned(const CloneMap& map) override { map.Remap(target); }
};

// Lacks the Clonable base, so Instantiate logs an error and leaves this component out of the
// clone.
class NotClonable : public Behaviour {};

// Lets the query tests check that asking for a base type also finds a derived one.
class Special : public Link {};

}  // namespace

TEST_F(ObjectTest, RefsReadAsNullOnceTheObjectIsDestroyed) {
    GameObject* go = GameObject::Create("A");
    Link* link = go->AddComponent<Link>();
    Ref<GameObject> refGo = go;
    Ref<Link> refLink = link;
    Ref<Behaviour> asBase = refLink;  // Ref<Derived> to Ref<Base>
    Ref<Link> copy = refLink;
    EXPECT_TRUE(refLink);
    EXPECT_EQ(asBase, refLink);
    EXPECT_EQ(refLink.get(), link);
    EXPECT_EQ(refLink->value, 0);
    EXPECT_NE(refLink, nullptr);

    Object::Destroy(go);
    EXPECT_TRUE(refGo);  // until the end of the frame
    // The end of this frame carries out the destruction. Refs to the object and to its component
    // turn null together, copies and base-typed refs included.
    Tick();
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(copy);
    EXPECT_EQ(asBase, nullptr);
    EXPECT_EQ(refLink.get(), nullptr);
    EXPECT_EQ(asBase, refLink);  // both null

    // A new object in the same slot does not revive old refs.
    GameObject* other = GameObject::Create("B");
    EXPECT_FALSE(refGo);
    EXPECT_NE(other->GetInstanceID(), 0);
}

TEST_F(ObjectTest, InstantiateClonesTheHierarchyAndRemapsInnerReferences) {
    GameObject* original = GameObject::Create("Plane");
    original->transform()->SetPosition({1, 2, 3});
    original->SetTag("Player");
    original->SetLayer(8);
    GameObject* wing = GameObject::Create("Wing", original->transform());
    wing->transform()->SetLocalPosition({0, 0, 1});
    GameObject* hidden = GameObject::Create("Hidden", original->transform());
    hidden->SetActive(false);
    Link* link = original->AddComponent<Link>();
    link->target = wing->transform();
    link->value = 42;
    Ref<Transform> outside = GameObject::Create("Outside")->transform();
    wing->AddComponent<Link>()->target = outside;
    wing->AddComponent<NotClonable>();

    // Must be in place before Instantiate, which logs the error about NotClonable while it copies.
    LogCapture log;
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({10, 0, 0});
    // With false the clone takes over the local pose, not the world pose: local (1,2,3) under a
    // parent at (10,0,0) gives world (11,2,3).
    GameObject* clone = Object::Instantiate(original, parent, false);
    EXPECT_TRUE(log.Contains(LogType::Error, "does not support cloning"));
    EXPECT_EQ(clone->name(), "Plane(Clone)");
    EXPECT_EQ(clone->tag(), "Player");
    EXPECT_EQ(clone->layer(), 8);
    EXPECT_EQ(clone->transform()->parent(), parent);
    EXPECT_EQ(clone->transform()->position(), (Vector3{11, 2, 3}));  // local pose kept
    ASSERT_EQ(clone->transform()->childCount(), 2);
    Transform* clonedWing = clone->transform()->Find("Wing");
    ASSERT_NE(clonedWing, nullptr);
    EXPECT_FALSE(clone->transform()->Find("Hidden")->gameObject()->activeSelf());

    Link* clonedLink = clone->GetComponent<Link>();
    ASSERT_NE(clonedLink, nullptr);
    EXPECT_EQ(clonedLink->value, 42);
    EXPECT_EQ(clonedLink->target.get(), clonedWing);               // inside the clone: remapped
    EXPECT_EQ(clonedWing->GetComponent<Link>()->target, outside);  // outside: kept
    // The failed copy costs just that component; the wing and its Link are still there.
    EXPECT_EQ(clonedWing->GetComponent<NotClonable>(), nullptr);

    // Instantiate<T> returns the matching component of the clone.
    Link* third = Object::Instantiate(link);
    // Cloning from a component copies its whole object. No parent is given, so the position is the
    // original's.
    EXPECT_NE(third, link);
    EXPECT_EQ(third->gameObject()->transform()->position(), (Vector3{1, 2, 3}));
}

// Guards the order inside Instantiate: the hierarchy is copied first and woken afterwards. A clone
// woken too early would find no child in its Awake.
TEST_F(ObjectTest, ClonedBehavioursAwakeAfterTheCloneIsComplete) {
    GameObject* original = GameObject::Create("O");
    Probe* p = AddProbe(original, j, "p");
    // Set after AddProbe, so the original's own Awake has already run without it. The clone takes
    // the hook over.
    p->hooks["Awake"] = [this](Probe& self) {
        j.push_back(self.transform()->childCount() == 1 ? "sees child" : "no child");
    };
    GameObject::Create("Kid", original->transform());
    j.clear();
    Object::Instantiate(original);
    EXPECT_EQ(j, (Journal{"p:Awake", "sees child", "p:OnEnable"}));
}

TEST_F(ObjectTest, TemplatesBuildNamedHierarchies) {
    int built = 0;
    // The builder runs anew for each instance, so built is 2 after the two calls below.
    Templates::Register("Coin", [&built, this] {
        ++built;
        GameObject* root = GameObject::Create("Coin");
        AddProbe(GameObject::Create("Mesh", root->transform()), j, "coin");
        return root;
    });
    Transform* parent = GameObject::Create("Level")->transform();
    parent->SetPosition({0, 0, 5});
    GameObject* a = Templates::Instantiate("Coin", parent);
    GameObject* b = Object::Instantiate(Templates::Get("Coin"), Vector3{1, 0, 0}, Quaternion::identity());
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a->name(), "Coin(Clone)");
    EXPECT_EQ(a->transform()->parent(), parent);
    EXPECT_EQ(a->transform()->position(), (Vector3{0, 0, 5}));
    EXPECT_EQ(b->transform()->position(), (Vector3{1, 0, 0}));
    // Two callbacks per instance: what the builder makes is not woken once as a source and again
    // as a copy.
    EXPECT_EQ(Only(j, "coin"), (Journal{"Awake", "OnEnable", "Awake", "OnEnable"}));

    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_FALSE(Templates::Get("Missing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Missing"));
}

TEST_F(ObjectTest, ComponentQueriesAndFinds) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* inactive = GameObject::Create("Off", child->transform());
    inactive->SetActive(false);
    Special* s = inactive->AddComponent<Special>();
    Link* l = child->AddComponent<Link>();
    root->SetTag("Boss");

    EXPECT_EQ(root->GetComponentInChildren<Link>(), l);
    EXPECT_EQ(root->GetComponentsInChildren<Link>().size(), 1u);
    // Counts l and s, because s is a Link through its base class.
    EXPECT_EQ(root->GetComponentsInChildren<Link>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Special>(true), s);
    // The upward search begins at the component's own object, so s finds itself before the Link on
    // Child.
    EXPECT_EQ(s->GetComponentInParent<Link>(true), s);
    EXPECT_EQ(l->GetComponentInParent<Transform>(), child->transform());
    Link* found = nullptr;
    EXPECT_TRUE(child->TryGetComponent(found));
    EXPECT_EQ(found, l);
    EXPECT_TRUE(l->CompareTag("Untagged"));

    EXPECT_EQ(GameObject::FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Special>(true), s);
    EXPECT_EQ(GameObject::FindObjectsOfType<Link>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Boss"), root);
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), child);

    LogCapture log;
    // An out-of-range layer is refused, neither clamped nor wrapped, and the old value 0 stays.
    root->SetLayer(32);
    EXPECT_EQ(root->layer(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "layer"));
}
