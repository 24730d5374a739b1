/*
 * Holds a local pose and derives the world pose from it on demand. Setters, the world-space ones
 * included, end in a change of the local pose and call Invalidate, which marks the subtree stale;
 * the next world read runs UpdateWorld, which refreshes stale ancestors first. Parent and child
 * links live in the game objects, and moves between parents go through ObjectLifetime. Transforms
 * marked as mirrored also enter one shared list when their change version moves, and
 * TakeChangedMirrors hands that list out.
 */
#include "engine/Core/Transform.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/ObjectLifetime.h"

namespace Engine {

// Only the local pose is carried over here. The caches start stale and the mirror count, list flag
// and change version start from their defaults, so a copy is not mirrored until AddMirror is
// called on it.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

namespace {
std::vector<Transform*>& ChangedMirrors() {
    static std::vector<Transform*> list;
    return list;
}
}  // namespace

// The entry is nulled rather than erased, so whoever takes the list must skip null pointers. The
// list flag is tested instead of the mirror count because RemoveMirror leaves an existing entry in
// place.
Transform::~Transform() {
    if (!_mirrorListed) return;
    for (Transform*& t : ChangedMirrors()) {
        if (t == this) t = nullptr;
    }
}

// ---- mirrors ----------------------------------------------------------------------------------

void Transform::AddMirror() {
    ++_mirrors;
    ListMirror();
}

void Transform::RemoveMirror() {
    if (_mirrors > 0) --_mirrors;
}

void Transform::ListMirror() {
    if (_mirrors == 0 || _mirrorListed) return;
    _mirrorListed = true;
    ChangedMirrors().push_back(this);
}

void Transform::TakeChangedMirrors(std::vector<Transform*>& out) {
    out.clear();
    out.swap(ChangedMirrors());
    for (Transform* t : out) {
        // Cleared so that the next change can list the transform again; from here on its
        // destructor no longer nulls the entry in out.
        if (t != nullptr) t->_mirrorListed = false;
    }
}

void Transform::BumpChangeVersion() {
    ++_changeVersion;
    if (_mirrors > 0) ListMirror();
}

// ---- hierarchy --------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go != nullptr && go->parentObject() != nullptr ? go->parentObject()->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    ObjectLifetime::Reparent(gameObject(), parent != nullptr ? parent->gameObject() : nullptr,
                             worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    auto& list = ObjectLifetime::Siblings(gameObject());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = ObjectLifetime::Siblings(gameObject());
    int from = GetSiblingIndex();
    // The index is a place in the finished order, since the insert follows the erase: in A, B, C,
    // moving A to 2 first leaves B, C and then gives B, C, A. Larger indexes clamp to the last
    // place.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // Moved out first, so that erasing the emptied slot does not destroy the object.
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    if (Transform* p = parent()) p->OnChildrenChanged();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(ObjectLifetime::Siblings(gameObject()).size()));
}

// Empty parts are skipped, so "Body//Wing" equals "Body/Wing", and an empty path returns this
// transform. At each level the first child with the name is taken; later namesakes are not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& child : current->gameObject()->children()) {
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

// ---- pose -------------------------------------------------------------------------------------

void Transform::Invalidate() {
    // Set before the early return, so a change to an already stale transform still shows after a
    // reader cleared the flag.
    _hasChanged = true;
    if (_worldDirty) return;  // its subtree is dirty already
    _worldDirty = true;
    _inverseDirty = true;
    BumpChangeVersion();
    if (GameObject* go = gameObject())
        for (auto& child : go->children()) child->transform()->Invalidate();
}

// Stale ancestors are refreshed before this transform turns clean, so nothing clean is left below
// a stale node; Invalidate relies on that when it stops early.
void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (Transform* p = parent()) {
        p->UpdateWorld();
        _localToWorld = p->_localToWorld * local;
        _worldRotation = p->_worldRotation * _localRotation;
        // Multiplied per axis: a parent at (2, 2, 2) and a local scale of (1, 3, 1) give (2, 6,
        // 2).
        _lossyScale = Vector3::Scale(p->_lossyScale, _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldDirty = false;
    _inverseDirty = true;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    _localPosition = p;
    _localRotation = q.normalized();
    Invalidate();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return {_localToWorld(0, 3), _localToWorld(1, 3), _localToWorld(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
    Transform* parentT = parent();
    SetLocalPosition(parentT != nullptr ? parentT->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    Transform* parentT = parent();
    // World rotation is parent times local, so the parent's part is undone on the left: with the
    // parent at yaw 30, a wanted yaw of 90 is stored as 60.
    SetLocalRotation(parentT != nullptr ? Quaternion::Inverse(parentT->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

void Transform::SetForward(Vector3 v) {
    SetRotation(Quaternion::LookRotation(v));
}
void Transform::SetRight(Vector3 v) {
    SetRotation(Quaternion::FromToRotation(Vector3::right(), v));
}
void Transform::SetUp(Vector3 v) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), v));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (_inverseDirty) {
        _worldToLocal = _localToWorld.inverse();
        _inverseDirty = false;
    }
    return _worldToLocal;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    if (relativeTo != nullptr)
        SetPosition(position() + relativeTo->TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back: around the origin, (1, 0, 0) turned 180
    // degrees about up lands at (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than a millionth of a metre there is no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

}  // namespace Engine
