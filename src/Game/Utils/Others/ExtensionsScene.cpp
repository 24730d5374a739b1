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
template <class T>
void AppendColliders(const Engine::GameObject* object, std::vector<Engine::Collider*>& out) {
    for (T* c : object->GetComponents<T>()) out.push_back(c);
}

}  // namespace

float ToNormalizedScreenDistance(float unnormalizedScreenDistance, const Engine::UI::Canvas* canvas) {
    return unnormalizedScreenDistance * canvas->scaleFactor();
}

bool HitFrontFace(const Engine::RaycastHit& raycastHit, const Engine::Ray& ray) {
    return Engine::Vector3::Dot(raycastHit.normal, ray.direction) <= 0.0f;
}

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
    Engine::Vector2 offset = rect->offsetMin();
    offset.x = left;
    rect->SetOffsetMin(offset);
}

void SetRight(Engine::UI::RectTransform* rect, float right) {
    Engine::Vector2 offset = rect->offsetMax();
    offset.x = -right;
    rect->SetOffsetMax(offset);
}

void SetBottom(Engine::UI::RectTransform* rect, float bottom) {
    Engine::Vector2 offset = rect->offsetMin();
    offset.y = bottom;
    rect->SetOffsetMin(offset);
}

void SetTop(Engine::UI::RectTransform* rect, float top) {
    Engine::Vector2 offset = rect->offsetMax();
    offset.y = -top;
    rect->SetOffsetMax(offset);
}

void AnchorToCorners(Engine::UI::RectTransform* rect) {
    rect->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
    rect->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
}

void SetWidth(Engine::UI::RectTransform* rect, float width) {
    Engine::Vector2 size = rect->sizeDelta();
    size.x = width;
    rect->SetSizeDelta(size);
}

void SetHeight(Engine::UI::RectTransform* rect, float height) {
    Engine::Vector2 size = rect->sizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
}

void SetAnchoredPositionX(Engine::UI::RectTransform* rect, float x) {
    Engine::Vector2 position = rect->anchoredPosition();
    position.x = x;
    rect->SetAnchoredPosition(position);
}

void SetAnchoredPositionY(Engine::UI::RectTransform* rect, float y) {
    Engine::Vector2 position = rect->anchoredPosition();
    position.y = y;
    rect->SetAnchoredPosition(position);
}

Engine::Vector3 GetCenterPosition(const Engine::UI::RectTransform* rect) {
    const Engine::Rect r = rect->rect();
    const Engine::Vector2 pivot = rect->pivot();
    return rect->TransformPoint(
        Engine::Vector3(r.width * (0.5f - pivot.x), r.height * (0.5f - pivot.y), 0.0f));
}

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
