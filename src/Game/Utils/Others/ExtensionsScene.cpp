/*
 * Gathers what scene objects hold (colliders by concrete type, the boxes of descendant renderers)
 * and reads or edits interface rectangles one value at a time. The single-coordinate setters share
 * SetOne, a read, change and write-back step, while the four edge getters derive their answer from
 * GetWorldRect, computed anew at each call. The rectangle functions dereference their pointer
 * directly, so callers must pass a live element; a null object is accepted by the collider list,
 * which then stays empty.
 */
#include "Game/Utils/Others/ExtensionsScene.h"

#include "Game/Utils/Others/Extensions.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Game::Utils::Others::Extensions {

namespace {
using Engine::UI::RectTransform;

// Replaces one coordinate (0 = x, 1 = y) of a rectangle's vector and keeps the other.
void SetOne(RectTransform* rect, Engine::Vector2 (RectTransform::*get)() const,
            void (RectTransform::*set)(Engine::Vector2), int axis, float value) {
    // The getter returns a copy, so the edit reaches the rectangle only through the setter: (10,
    // 20) with axis 1 and value 5 is written back as (10, 5).
    Engine::Vector2 v = (rect->*get)();
    (axis == 0 ? v.x : v.y) = value;
    (rect->*set)(v);
}

template <class T>
void AppendColliders(const Engine::GameObject* object, std::vector<Engine::Collider*>& out) {
    for (T* c : object->GetComponents<T>()) out.push_back(c);
}

}  // namespace

float ToNormalizedScreenDistance(float unnormalizedScreenDistance, const Engine::UI::Canvas* canvas) {
    return unnormalizedScreenDistance * canvas->scaleFactor();
}

// Only the sign matters, so the direction need not be of unit length; a ray grazing the surface
// gives 0 and counts as a front hit.
bool HitFrontFace(const Engine::RaycastHit& raycastHit, const Engine::Ray& ray) {
    return Engine::Vector3::Dot(raycastHit.normal, ray.direction) <= 0.0f;
}

// A collider class that none of these calls matches is left out, so a new kind needs its own line.
std::vector<Engine::Collider*> GetAllColliderComponents(const Engine::GameObject* object) {
    std::vector<Engine::Collider*> colliders;
    if (object == nullptr) return colliders;
    AppendColliders<Engine::BoxCollider>(object, colliders);
    AppendColliders<Engine::SphereCollider>(object, colliders);
    AppendColliders<Engine::CapsuleCollider>(object, colliders);
    AppendColliders<Engine::MeshCollider>(object, colliders);
    AppendColliders<Engine::TerrainCollider>(object, colliders);
    return colliders;
}

// The collider ends enabled even if it was disabled before the call.
void DeactivateAndActivate(Engine::Collider* collider) {
    collider->SetEnabled(false);
    collider->SetEnabled(true);
}

Engine::Bounds GetAllChildrenRenderersCombinedBounds(Engine::GameObject* object) {
    std::vector<Engine::Renderer*> renderers;
    for (Engine::GameObject* child : GetAllChildren(object, true, false))
        for (Engine::Renderer* r : child->GetComponents<Engine::Renderer>()) renderers.push_back(r);
    return GetCombinedBounds(renderers);
}

void SetLeft(Engine::UI::RectTransform* rect, float left) {
    SetOne(rect, &RectTransform::offsetMin, &RectTransform::SetOffsetMin, 0, left);
}

// The sign flips because callers give an inset: right = 10 stores -10.
void SetRight(Engine::UI::RectTransform* rect, float right) {
    SetOne(rect, &RectTransform::offsetMax, &RectTransform::SetOffsetMax, 0, -right);
}

void SetBottom(Engine::UI::RectTransform* rect, float bottom) {
    SetOne(rect, &RectTransform::offsetMin, &RectTransform::SetOffsetMin, 1, bottom);
}

void SetTop(Engine::UI::RectTransform* rect, float top) {
    SetOne(rect, &RectTransform::offsetMax, &RectTransform::SetOffsetMax, 1, -top);
}

void AnchorToCorners(Engine::UI::RectTransform* rect) {
    rect->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
    rect->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
}

// The value is measured against the anchors, so after AnchorToCorners a width of 0 still spans the
// parent.
void SetWidth(Engine::UI::RectTransform* rect, float width) {
    SetOne(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, 0, width);
}

void SetHeight(Engine::UI::RectTransform* rect, float height) {
    SetOne(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, 1, height);
}

void SetAnchoredPositionX(Engine::UI::RectTransform* rect, float x) {
    SetOne(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0, x);
}

void SetAnchoredPositionY(Engine::UI::RectTransform* rect, float y) {
    SetOne(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1, y);
}

// Local coordinates start at the pivot: with width 100, pivot x 0 puts the centre at +50, pivot x
// 1 at -50.
Engine::Vector3 GetCenterPosition(const Engine::UI::RectTransform* rect) {
    const Engine::Rect r = rect->rect();
    const Engine::Vector2 pivot = rect->pivot();
    return rect->TransformPoint(
        Engine::Vector3(r.width * (0.5f - pivot.x), r.height * (0.5f - pivot.y), 0.0f));
}

// Only the corner goes through the full transform; the size is just scaled, so width 100 at scale
// 2 becomes 200. The edges therefore describe an unrotated element.
Engine::Rect GetWorldRect(const Engine::UI::RectTransform* rect) {
    const Engine::Rect r = rect->rect();
    const Engine::Vector3 corner = rect->TransformPoint(Engine::Vector3(r.x, r.y, 0.0f));
    const Engine::Vector3 scale = rect->lossyScale();
    return Engine::Rect(corner.x, corner.y, r.width * scale.x, r.height * scale.y);
}

float GetLeftPositionX(const Engine::UI::RectTransform* rect) {
    return GetWorldRect(rect).x;
}

float GetRightPositionX(const Engine::UI::RectTransform* rect) {
    const Engine::Rect r = GetWorldRect(rect);
    return r.x + r.width;
}

float GetBottomPositionY(const Engine::UI::RectTransform* rect) {
    return GetWorldRect(rect).y;
}

float GetTopPositionY(const Engine::UI::RectTransform* rect) {
    const Engine::Rect r = GetWorldRect(rect);
    return r.y + r.height;
}

}  // namespace Game::Utils::Others::Extensions
