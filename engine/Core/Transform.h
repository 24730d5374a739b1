#pragma once
// Transform: position, rotation and scale of a game object relative to its parent, and the
// hierarchy (parent, children in sibling order). World matrices are cached and recomputed on
// demand; a change invalidates the object's subtree. Positions are metres, angles degrees, in the
// left-handed world frame (x right, y up, z forward).
//
// A RectTransform (UI) derives from this; it hears about parent and child changes through the
// protected hooks and may adjust the local pose there.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    /// Copies the local pose; the copy has no parent until placed.
    Transform(const Transform& other);
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    /// Moves under parent (nullptr: a root of the object's scene). With worldPositionStays the
    /// world pose is kept, otherwise the local pose. Refuses cycles.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// Descendant by path of child names ("Body/Wing"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Local pose.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale, exact without skew (parents rotated against scaled children skew).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 v);
    void SetRight(Vector3 v);
    void SetUp(Vector3 v);

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    /// Rotation only.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    /// Rotation and scale.
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    /// Moves by translation, along the object's own axes (Self, rotation only) or the world's.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform* relativeTo);
    /// Euler degrees z, x, y about the object's own axes (Self) or the world's.
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

    /// Set whenever this transform or an ancestor changed; the reader clears it.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool value) { _hasChanged = value; }
    /// Moves on whenever the world pose may have changed since it was last read (this transform's
    /// or an ancestor's change) and when the object's layer changes. A system mirroring many
    /// objects (the physics world) keeps the value it saw and skips what still has it.
    uint32_t changeVersion() const { return _changeVersion; }

    /// A system mirroring many objects marks the transforms it mirrors (counted, so several may).
    /// Whenever a marked transform's changeVersion moves, it goes once onto one list, so the
    /// system looks at what changed instead of walking everything it mirrors. Marking lists it.
    void AddMirror();
    void RemoveMirror();
    /// Lists a marked transform again (its mirror skipped it and must look next time).
    void ListMirror();
    /// Moves the marked transforms listed since the last take into out (cleared first; the
    /// list keeps out's old buffer, so taking allocates nothing once both have room).
    static void TakeChangedMirrors(std::vector<Transform*>& out);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }

protected:
    /// After this transform got a new parent (world matrices already invalidated).
    virtual void OnParentChanged() {}
    /// After a child was added, removed or reordered.
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend struct ObjectLifetime;
    void Invalidate();
    void UpdateWorld() const;
    /// The world pose or layer changed for whoever saw the last value.
    void BumpChangeVersion();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();

    mutable Matrix4x4 _localToWorld;
    mutable Matrix4x4 _worldToLocal;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale = Vector3::one();
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
    bool _hasChanged = true;
    // Bumped when the world matrix turns stale (a clean-to-dirty change, once per subtree node):
    // whoever saw a value read a clean matrix then, so any later change bumps it again.
    uint32_t _changeVersion = 0;
    uint16_t _mirrors = 0;
    bool _mirrorListed = false;
};

}  // namespace Engine
