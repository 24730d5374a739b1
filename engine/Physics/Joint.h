#pragma once
// Joint: the base of the constraints that hold a body to another body or to the world. A joint
// sits on an object with a Rigidbody (the joint body); connectedBody is the other body, or null
// for a fixed point in the world. Its frame is anchor (a point in the joint body's local space)
// and axis (the main axis, local); by default the connected anchor is taken where the anchor is
// when the joint is created, so the joint starts at rest.
//
// A joint breaks when, in one step, it carries more than breakForce (newtons) or breakTorque
// (newton-metres about its anchor): it is removed after that step, OnJointBreak(force) is sent to
// the behaviours of its object, and the component is destroyed at the end of the frame.
// The constraint is (re)created at the next step once both bodies are simulated.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

class Rigidbody;
struct JointRecord;

class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Local point on the joint body (its Transform's space, scale applied).
    Vector3 anchor() const { return _settings.anchor; }
    void SetAnchor(Vector3 anchor);
    /// Main axis in the joint body's local space.
    Vector3 axis() const { return _settings.axis; }
    void SetAxis(Vector3 axis);
    /// The anchor in the connected body's local space (world space without one).
    Vector3 connectedAnchor() const { return _settings.connectedAnchor; }
    void SetConnectedAnchor(Vector3 anchor);
    bool autoConfigureConnectedAnchor() const { return _settings.autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    float breakForce() const { return _settings.breakForce; }
    /// Newtons; infinity (the default) never breaks.
    void SetBreakForce(float force);
    float breakTorque() const { return _settings.breakTorque; }
    void SetBreakTorque(float torque);
    /// Whether the two bodies' colliders touch each other (default false).
    bool enableCollision() const { return _settings.enableCollision; }
    void SetEnableCollision(bool enable);
    /// Scales the joint body's mass as this joint sees it (default 1).
    float massScale() const { return _settings.massScale; }
    void SetMassScale(float scale);
    /// Scales the connected body's mass as this joint sees it (default 1).
    float connectedMassScale() const { return _settings.connectedMassScale; }
    void SetConnectedMassScale(float scale);

    /// Force and torque (about the anchor) the joint applied to its body in the last step.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    /// The body the joint sits on (its object's Rigidbody), or null.
    Rigidbody* body() const;

    JointRecord* record() const { return _record.get(); }

protected:
    explicit Joint(JointSettings::Type type);
    Joint(const Joint& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    /// Applies the current settings; reframe: the anchor, axes or bodies changed, so the joint
    /// is created anew where the bodies are now.
    void SettingsChanged(bool reframe = false);
    const JointSettings& settings() const { return _settings; }
    JointSettings& settings() { return _settings; }

private:
    friend class PhysicsWorld;
    /// Builds the frames and creates the constraint; false when a body is not simulated yet.
    bool TryCreate();

    JointSettings _settings;
    std::unique_ptr<JointRecord> _record;
    Ref<Rigidbody> _connectedBody;
    bool _created = false;
    bool _registered = false;
};

}  // namespace Engine
