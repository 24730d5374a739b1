#pragma once
// The members of Extensions that read scene objects as a whole: their colliders and the boxes of
// their renderers, ray hits, screen distances, and the rectangles of interface elements (offsets,
// sizes, anchored positions and the element's rectangle in world space).

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/Math/Bounds.h"
#include "engine/Math/Ray.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Collider;
class GameObject;
class Renderer;
struct RaycastHit;
namespace UI {
class Canvas;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Game::Utils::Others::Extensions {

Engine::Bounds GetCombinedBounds(const std::vector<Engine::Bounds>& boxes);
Engine::Vector3 GetCenterPosition(const std::vector<Engine::Vector3>* positionsList);
/// No list: the zero vector (keeps a null list apart from a null rectangle).
inline Engine::Vector3 GetCenterPosition(std::nullptr_t) {
    return Engine::Vector3::zero();
}

// ---- numbers of the scene ------------------------------------------------------------------

/// The distance multiplied by the canvas's scale factor.
float ToNormalizedScreenDistance(float unnormalizedScreenDistance, const Engine::UI::Canvas* canvas);
/// The hit surface faces the ray: its normal and the ray's direction make a dot product of 0 or less.
bool HitFrontFace(const Engine::RaycastHit& raycastHit, const Engine::Ray& ray);

// ---- colliders and boxes -------------------------------------------------------------------

/// The object's own colliders (not its children's): boxes, then spheres, capsules, meshes and
/// terrains.
std::vector<Engine::Collider*> GetAllColliderComponents(const Engine::GameObject* object);
/// Disables the collider and enables it again at once (its contacts start over).
void DeactivateAndActivate(Engine::Collider* collider);
/// The smallest box enclosing the world boxes of every renderer (or collider) of the list; the
/// zero box for none.
template <class T>
requires(std::derived_from<T, Engine::Renderer> || std::derived_from<T, Engine::Collider>) Engine::Bounds
    GetCombinedBounds(const std::vector<T*>& items) {
    std::vector<Engine::Bounds> boxes;
    boxes.reserve(items.size());
    for (const T* item : items)
        if (item != nullptr) boxes.push_back(item->bounds());
    return GetCombinedBounds(boxes);
}
/// The combined box of the renderers of every descendant, inactive ones included; the object's
/// own renderers do not count.
Engine::Bounds GetAllChildrenRenderersCombinedBounds(Engine::GameObject* object);

// ---- interface rectangles ------------------------------------------------------------------

/// Lower-left offset x.
void SetLeft(Engine::UI::RectTransform* rect, float left);
/// Upper-right offset x = -right.
void SetRight(Engine::UI::RectTransform* rect, float right);
/// Lower-left offset y.
void SetBottom(Engine::UI::RectTransform* rect, float bottom);
/// Upper-right offset y = -top.
void SetTop(Engine::UI::RectTransform* rect, float top);
/// Fills the parent: anchors (0, 0) and (1, 1), anchored position and size difference zero.
void AnchorToCorners(Engine::UI::RectTransform* rect);
/// The x (or y) of the size difference.
void SetWidth(Engine::UI::RectTransform* rect, float width);
void SetHeight(Engine::UI::RectTransform* rect, float height);
void SetAnchoredPositionX(Engine::UI::RectTransform* rect, float x);
void SetAnchoredPositionY(Engine::UI::RectTransform* rect, float y);
/// World position of the rectangle's centre, whatever its pivot.
Engine::Vector3 GetCenterPosition(const Engine::UI::RectTransform* rect);
/// Corner at the world position of the lower-left corner, size the element's size times its total
/// world scale.
Engine::Rect GetWorldRect(const Engine::UI::RectTransform* rect);
float GetLeftPositionX(const Engine::UI::RectTransform* rect);
float GetRightPositionX(const Engine::UI::RectTransform* rect);
float GetBottomPositionY(const Engine::UI::RectTransform* rect);
float GetTopPositionY(const Engine::UI::RectTransform* rect);

}  // namespace Game::Utils::Others::Extensions
