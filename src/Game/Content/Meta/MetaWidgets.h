#pragma once
// Small shorthands the meta-screen builders share: a stretched layout element and a lit shape.

#include "Game/Content/ContentMeshes.h"
#include "Game/Content/Screens/ScreenLayout.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Content::Meta {

class MetaWidgets {
public:
    /// An element stretched over its parent, in a colour.
    static Screens::LayoutElement StretchElement(Engine::Color color) {
        Screens::LayoutElement e;
        e.anchorMin = {0.0f, 0.0f};
        e.anchorMax = {1.0f, 1.0f};
        e.size = {0.0f, 0.0f};
        e.color = color;
        return e;
    }

    /// A lit unit shape at a local pose and size (the meta scenes share one set of materials).
    static Engine::GameObject* Shape(const char* name, ContentShape shape, Engine::Transform* parent,
                                     Engine::Vector3 position, Engine::Vector3 size, Engine::Color color,
                                     Engine::Vector3 euler = Engine::Vector3::zero());
};

}  // namespace Game::Content::Meta
