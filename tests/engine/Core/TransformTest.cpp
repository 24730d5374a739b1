/*
 * Checks the transform hierarchy: how local poses combine into world poses, how parents and
 * sibling order change, and how a watcher learns what moved. The tests build small trees with Make
 * or GameObject::Create and change a node. A child's world pose depends on its ancestors, so a
 * change at the root must show below it even after the child was read. The later tests cover two
 * ways to hear of changes: a callback for a new parent, and a version number with a shared list of
 * changed transforms.
 */
#include <algorithm>
#include <vector>

#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class TransformTest : public EngineFixture {};

// Compares with a tolerance, since rotations in floating point leave tiny remainders where the
// exact result is 0.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Transform* Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
}

}  // namespace

TEST_F(TransformTest, WorldPoseComposesDownTheHierarchyAndFollowsParentChanges) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    root->SetPosition({10, 0, 0});
    root->SetRotation(Quaternion::Euler(0, 90, 0));
    root->SetLocalScale({2, 2, 2});
    // Local (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by the root's position to
    // (12,0,0).
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->position(), {12, 0, 0});  // forward of a 90° yaw is +x, scaled by 2
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    root->SetPosition({0, 5, 0});  // the cached child pose follows
    ExpectNear(child->position(), {2, 5, 0});
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
    // Undoes the steps in reverse: (2,5,0) minus (0,5,0) is (2,0,0), turned back (0,0,2), and
    // divided by the scale (0,0,1).
    ExpectNear(root->InverseTransformPoint({2, 5, 0}), {0, 0, 1});
    // A direction is just rotated, while a vector is scaled too, so the same input has length 1
    // here and 2 below.
    ExpectNear(root->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(root->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(root->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(
        root->worldToLocalMatrix().MultiplyPoint3x4(root->localToWorldMatrix().MultiplyPoint3x4({1, 2, 3})),
        {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform* parent = Make("parent");
    parent->SetPosition({5, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 1, 1});

    Transform* keepsWorld = Make("a");
    keepsWorld->SetPosition({1, 2, 3});
    keepsWorld->SetSiblingIndex(0);
    // With true the local pose is recomputed to cancel the parent's offset and turn, so world
    // position and angles read as before.
    keepsWorld->SetParent(parent, true);
    ExpectNear(keepsWorld->position(), {1, 2, 3});
    ExpectNear(keepsWorld->eulerAngles(), {0, 0, 0});
    EXPECT_EQ(keepsWorld->parent(), parent);

    Transform* keepsLocal = Make("b");
    keepsLocal->SetPosition({1, 0, 0});
    // With false the local values stay and the world pose jumps: (1,0,0) is scaled to (2,0,0),
    // turned to (0,0,-2) and moved to (5,0,-2).
    keepsLocal->SetParent(parent, false);
    ExpectNear(keepsLocal->localPosition(), {1, 0, 0});
    ExpectNear(keepsLocal->position(), parent->TransformPoint({1, 0, 0}));

    // Without the second argument the world pose is kept, so the object stays at (5,0,-2) after it
    // leaves the parent.
    keepsLocal->SetParent(nullptr);
    EXPECT_EQ(keepsLocal->parent(), nullptr);
    ExpectNear(keepsLocal->position(), parent->TransformPoint({1, 0, 0}));

    LogCapture log;
    // Accepting this would make a cycle, and a walk up to the root would have no end.
    parent->SetParent(keepsWorld);  // its own child: refused
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "descendant"));
}

TEST_F(TransformTest, SiblingOrderFindAndChildQueries) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", root);
    Make("leaf", b);
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // The order goes from a, b, c to c, a, b here, then to c, b, a and at last to b, c, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    // An index past the last child gives null, so callers must check the result.
    EXPECT_EQ(root->GetChild(3), nullptr);
    // A slash steps down one level: leaf is looked for among the children of b.
    EXPECT_EQ(root->Find("b/leaf")->name(), "leaf");
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_TRUE(root->Find("b/leaf")->IsChildOf(root));
    EXPECT_EQ(root->Find("b/leaf")->root(), root);
}

TEST_F(TransformTest, MovementHelpers) {
    Transform* t = Make("t");
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Translate({0, 0, 1});  // along its own forward
    ExpectNear(t->position(), {1, 0, 0});
    // World space ignores the object's yaw, so this adds to z.
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});

    t->SetPosition({0, 0, 0});
    // Takes a point, not a direction: from the origin to (0,0,-5) the unit forward is (0,0,-1).
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    t->SetForward({1, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetUp({0, 0, 1});
    ExpectNear(t->up(), {0, 0, 1});

    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->Rotate(Vector3{1, 0, 0}, 90, Space::World);  // forward (+x) is on the axis
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 0, 1});  // positive about x turns z towards -y, so y towards z

    t->SetRotation(Quaternion::identity());
    t->SetPosition({1, 0, 0});
    // Moves the object on a circle about the point: the turn that takes +z to +x takes +x to -z.
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->position(), {0, 0, -1});

    t->SetHasChanged(false);
    // The scale is already 1, so setting an equal value counts as a change too.
    t->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(t->hasChanged());
}

namespace {

class ParentWatcher : public Engine::Behaviour {
public:
    // A count, not a flag, so a callback sent twice is caught as well as a missing one.
    int heard = 0;

protected:
    void OnTransformParentChanged() override { ++heard; }
};

}  // namespace

TEST_F(TransformTest, ParentChangeReachesTheWholeMovedSubtree) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    auto* onChild = child->AddComponent<ParentWatcher>();
    auto* onGrandchild = grandchild->AddComponent<ParentWatcher>();
    auto* onOldParent = a->AddComponent<ParentWatcher>();

    // Moves child with grandchild below it. grandchild keeps its direct parent, but its chain of
    // ancestors changed, so it is told as well; A itself is not moved and hears nothing.
    child->transform()->SetParent(b->transform());

    EXPECT_EQ(onChild->heard, 1);
    EXPECT_EQ(onGrandchild->heard, 1);
    EXPECT_EQ(onOldParent->heard, 0);
}

TEST_F(TransformTest, ChangeVersionMovesForEveryChangeAWatcherHasNotSeen) {
    // A watcher (the physics world) keeps the version it saw after reading the matrix and skips
    // the object while the version stays: every change below must move it, down the subtree.
    struct Case {
        const char* name;
        std::function<void(Transform* root, Transform* child)> change;
        bool rootMoves;  // the root's own version moves too (the child's always does)
    };
    // Layer and parent count as changes along with the pose, so a watcher needs no second signal
    // for them.
    const Case cases[] = {
        {"root position",
         [](Transform* r, Transform*) {
             r->SetPosition({1, 2, 3});
         },
         true},
        {"root rotation", [](Transform* r, Transform*) { r->SetRotation(Quaternion::Euler(0, 30, 0)); },
         true},
        {"root scale",
         [](Transform* r, Transform*) {
             r->SetLocalScale({2, 2, 2});
         },
         true},
        {"child position",
         [](Transform*, Transform* c) {
             c->SetLocalPosition({0, 1, 0});
         },
         false},
        {"child layer", [](Transform*, Transform* c) { c->gameObject()->SetLayer(5); }, false},
        {"child re-parented", [](Transform*, Transform* c) { c->SetParent(nullptr); }, false},
        {"two changes before any read",
         [](Transform* r, Transform*) {
             r->SetPosition({5, 0, 0});
             r->SetPosition({6, 0, 0});
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Transform* root = Make("root");
        Transform* child = Make("child", root);
        // The watcher marks what it mirrors and takes the changed ones from one list.
        std::vector<Transform*> listed;
        child->AddMirror();
        // Taking empties the shared list and replaces what listed held. The entry from marking has
        // to be gone before the change below, or the child would be counted twice.
        Transform::TakeChangedMirrors(listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), child), 1) << "marking lists it";
        (void)child->localToWorldMatrix();  // as a watcher reads it
        // Taken after the read, since a watcher compares against the version it saw when it read
        // the matrix.
        const uint32_t rootSeen = root->changeVersion();
        const uint32_t childSeen = child->changeVersion();
        (void)child->localToWorldMatrix();
        EXPECT_EQ(child->changeVersion(), childSeen) << "reading changes nothing";
        k.change(root, child);
        EXPECT_NE(child->changeVersion(), childSeen);
        // A change travels down but not up: the root's version stays in the cases that touch the
        // child alone.
        EXPECT_EQ(root->changeVersion() != rootSeen, k.rootMoves);
        Transform::TakeChangedMirrors(listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), child), 1) << "listed once";
        EXPECT_EQ(std::count(listed.begin(), listed.end(), root), 0) << "unmarked: never listed";
        // Read, then change again: seen anew, moved anew.
        (void)child->localToWorldMatrix();
        const uint32_t again = child->changeVersion();
        // The child was read and taken from the list once already; it must be listed anew, or a
        // watcher would see just the first change.
        child->SetLocalPosition(child->localPosition() + Vector3(0, 0, 1));
        EXPECT_NE(child->changeVersion(), again);
        Transform::TakeChangedMirrors(listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), child), 1) << "listed again";
        // Undoes AddMirror, so the change that follows must not reach the list.
        child->RemoveMirror();
        (void)child->localToWorldMatrix();
        child->SetLocalPosition(Vector3(0, 0, 9));
        Transform::TakeChangedMirrors(listed);
        EXPECT_TRUE(listed.empty()) << "no longer marked";
    }
}

TEST_F(TransformTest, AListedTransformThatIsDestroyedLeavesTheChangedList) {
    Transform* gone = Make("gone");
    Transform* kept = Make("kept");
    gone->AddMirror();
    kept->AddMirror();
    // Destroys at once, with no Tick, while gone is still listed from its marking. The entry has
    // to go with the object, or the list would hand out a freed pointer.
    Object::DestroyImmediate(gone->gameObject());
    std::vector<Transform*> listed;
    Transform::TakeChangedMirrors(listed);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), kept), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), gone), 0) << "no dangling entry";
    kept->RemoveMirror();
}
