#pragma once
// PlaneShopPreviewSpawner: the pilot shop's 3D preview of the current engine tier's plane: a
// frozen copy (no physics, no game scripts, no effects) under a turning holder, centred, scaled
// to a fixed size and moved to a layer of its own. Equipped, the pilot sits in the plane;
// unequipped, the pilot inside is hidden and a standing character waits beside it. Every enable
// starts from a fresh layout; every equip change rebuilds the copy, keeping the player's turn.

#include <functional>
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Shop {

class CharacterPreviewRotator;
class PreviewCameraFitter;

class PlaneShopPreviewSpawner : public Engine::Behaviour {
public:
    /// The plane template of the current engine tier (empty: none); the builder supplies it.
    std::function<std::string()> currentPlaneTemplate;
    /// Its own transform when not set.
    Engine::Ref<Engine::Transform> previewRoot;
    Engine::Ref<PreviewCameraFitter> fitter;
    Engine::Ref<CharacterPreviewRotator> rotator;
    float targetMaxSize = 1.0f;
    float padding = 1.02f;
    float minScale = 0.02f;
    float maxScale = 0.35f;
    Engine::Template outsideCharacterTemplate;
    Engine::Vector3 outsideLocalOffset{1.2f, 0.0f, 0.0f};
    Engine::Vector3 outsideLocalEuler{0.0f, 0.0f, 0.0f};
    float outsideScaleMul = 1.0f;
    std::string outsideAnimState;
    std::string forceLayerName = "Poster";
    Engine::Vector3 initialPivotEuler{0.0f, -25.0f, 0.0f};
    Engine::Vector3 initialPlaneEuler{0.0f, 0.0f, 0.0f};
    bool resetRotationOnSpawn = true;

    /// Rebuilds the preview for that wingman state.
    void SetEquipped(bool equipped);

    /// padding × targetMaxSize ÷ max(height, √(width² + depth²)), within minScale … maxScale.
    static float ContentScaleFor(Engine::Vector3 size, float padding, float targetMaxSize, float minScale,
                                 float maxScale);

    Engine::GameObject* plane() const { return _plane.get(); }
    Engine::GameObject* inPlaneCharacter() const { return _inPlaneCharacter.get(); }
    Engine::GameObject* outsideCharacter() const { return _outsideChar.get(); }
    Engine::Transform* content() const { return _content.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureContent();
    bool SpawnPlane();
    void Freeze(Engine::GameObject* copy);
    void MakeOutsideCharacter();
    void MoveToForcedLayer(Engine::GameObject* go) const;
    void RefreshCamera();
    void ClearContent();

    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<Engine::GameObject> _plane;
    Engine::Ref<Engine::GameObject> _inPlaneCharacter;
    bool _hasBuiltInChar = false;
    Engine::Ref<Engine::GameObject> _outsideChar;
    Engine::Ref<Engine::Transform> _centerAnchor;
    Engine::Vector3 _cachedCenterLocal;
    bool _hasCachedCenter = false;
    float _baseMax2D = -1.0f;
    bool _pendingFirstBuild = false;
    Engine::Subscription _subscription;
};

}  // namespace Game::Shop
