/*
 * Drives the engine's frame loop from a test and turns physics callbacks into strings that can be
 * counted. A test builds bodies, attaches a Recorder through Record, advances time with Step and
 * reads the shared log back through Only. Recorders with different labels write to the same log,
 * so its entries keep the order in which the callbacks arrived. A fixture that overrides SetUp has
 * to call this one before it creates objects, since the reset starts the engine afresh.
 */
#pragma once
// Shared fixture of the physics tests: a clean engine and physics settings per test, one fixed
// step per frame, builders for common bodies and a behaviour that records the physics reports.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace PhysicsTest {

using Log = std::vector<std::string>;

/// Writes "label:Event:other" for every physics report; hooks let a test act inside one.
class Recorder : public Engine::Clonable<Recorder, Engine::Behaviour> {
public:
    // Not owned. While it is null no text is written, but the hooks and the two vectors below
    // still work.
    Log* log = nullptr;
    std::string label;
    // Runs after the entry is logged, so a hook that destroys objects cannot lose the report; an
    // empty hook is skipped.
    std::function<void(Engine::Collider*)> onTriggerEnter;
    std::function<void(const Engine::Collision&)> onCollisionEnter;
    std::vector<Engine::Collision> collisionEnters;  // copies (contacts span not kept)
    std::vector<float> jointBreaks;

    void OnTriggerEnter(Engine::Collider* other) override {
        Write("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Engine::Collider* other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Engine::Collider* other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override {
        Write("CollisionEnter", c.collider);
        Engine::Collision copy = c;
        // The span points at storage the copy does not own, so it is emptied before the copy is
        // kept. The hook below still gets the original with its contacts.
        copy.contacts = {};
        collisionEnters.push_back(copy);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Engine::Collision& c) override { Write("CollisionStay", c.collider); }
    void OnCollisionExit(const Engine::Collision& c) override { Write("CollisionExit", c.collider); }
    void OnJointBreak(float force) override {
        jointBreaks.push_back(force);
        if (log != nullptr) log->push_back(label + ":JointBreak");
    }

private:
    // Copies the other object's name at the time of the event, as in "Zone:TriggerEnter:Box", so
    // entries stay readable after that object is gone. A null collider gives "?".
    void Write(const char* what, Engine::Collider* other) {
        if (log == nullptr) return;
        log->push_back(label + ":" + what + ":" + (other != nullptr ? other->gameObject()->name() : "?"));
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        // Has to follow ResetSettings, which would otherwise undo it.
        Engine::Physics::SetGravity({0.0f, -10.0f, 0.0f});
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        // Tests that expect errors switch the console off and leave it off; this restores it for
        // the next one.
        Engine::Debug::SetConsoleEnabled(true);
    }

    /// Runs n frames of one fixed step each.
    static void Step(int n = 1) {
        // Each tick is 0.02 s, so Step(150) simulates 3 s.
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(0.02);
    }

    // The position is the box's centre and the size its full edge lengths. There is no Rigidbody,
    // so hits on it report a null body.
    static Engine::GameObject* StaticBox(const std::string& name, Engine::Vector3 position,
                                         Engine::Vector3 size, int layer = 0) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<Engine::BoxCollider>(Engine::Vector3::zero(), size);
        return go;
    }
    /// A 20 x 1 x 20 floor whose top is at y = 0.
    static Engine::GameObject* Ground(int layer = 0) {
        return StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, layer);
    }

    static Engine::Rigidbody* DynamicBox(const std::string& name, Engine::Vector3 position,
                                         Engine::Vector3 size = Engine::Vector3::one(), float mass = 1.0f,
                                         int layer = 0) {
        // Holds activation back until the function returns, so the body wakes with its layer, mass
        // and collider already set.
        Engine::ActivationBatch batch;
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetMass(mass);
        go->AddComponent<Engine::BoxCollider>(Engine::Vector3::zero(), size);
        return rb;
    }

    static Engine::Rigidbody* DynamicSphere(const std::string& name, Engine::Vector3 position,
                                            float radius = 0.5f, float mass = 1.0f, int layer = 0) {
        Engine::ActivationBatch batch;
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetMass(mass);
        go->AddComponent<Engine::SphereCollider>(radius);
        return rb;
    }

    Recorder* Record(Engine::GameObject* go, const std::string& label) {
        // The log and label are in place before the recorder wakes.
        Engine::ActivationBatch batch;
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->label = label;
        return r;
    }

    /// Entries of the log with the given prefix ("label:" or "label:Event").
    Log Only(const std::string& prefix) const {
        Log out;
        // Matches only at the start of an entry. Keep the colon in the prefix: "A" alone would
        // also match entries labelled "AB".
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    /// Outlives the objects (TearDown destroys them, and they may still write to it).
    Log log;
};

}  // namespace PhysicsTest
